/*
 * Lets the waiter mark dishes of the current bill and sends the marked codes as one command, which
 * of two depends on the kind given at construction. The base screen loads the lines and hands them
 * to billArrived(). Marks are kept as codes in m_arrayList, not in the buttons; each change
 * reloads the table, and cellForRowAtIndexPath() draws the marks from that list.
 */
#include "tables/screens/Server_RushUp_Food.h"
#include "tables/cells/BillLineColumns.h"
#include "tables/cells/Server_RushUp_Food_Cell.h"
#include "ui_Server_RushUp_Food.h"
#include "link/commands/BusinessRequest.h"
#include <QLabel>
#include <QPushButton>
#include <QSet>

namespace {
const QString kCode = QStringLiteral("Code");
} // namespace

Server_RushUp_Food::Server_RushUp_Food(Kind kind, QObject* parent)
    : BillLinesScreen(parent), ui(std::make_unique<Ui::Server_RushUp_Food>()), m_kind(kind)
{
}

Server_RushUp_Food::~Server_RushUp_Food() = default;

QString Server_RushUp_Food::screenName(Kind kind)
{
    return kind == RushFood ? QStringLiteral("Server_Rush_Food") : QStringLiteral("Server_Up_Food");
}

void Server_RushUp_Food::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    connect(ui->btnBack, &QPushButton::clicked, this, [this] { CloseView(); });
    connect(ui->btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    onTap(ui->btnSelected, this, [this] { btnSelectClicked(ui->btnSelected); });
}

QPushButton* Server_RushUp_Food::btnSelected() const { return ui->btnSelected; }

void Server_RushUp_Food::viewDidLoad()
{
    BillLinesScreen::viewDidLoad();
    // Starts without marks, before the lines are requested.
    m_arrayList.clear();
    loadLines(ui->tvfoodList, Server_RushUp_Food_Cell::Height, ui->naItemTitle, m_kind == RushFood ? QStringLiteral("催菜") : QStringLiteral("起菜"));
}

// Counts distinct codes, not lines: lines coded A, A, B and one without a code give 2.
void Server_RushUp_Food::billArrived(const QList<Line>& lines)
{
    m_foodList = lines;
    QSet<QString> codes;
    for (const Line& line : lines)
        if (!line.value(kCode).isEmpty())
            codes.insert(line.value(kCode));
    // Only coded lines can be marked, so only their codes count towards select-all.
    m_tmpCount = codes.size();
}

void Server_RushUp_Food::btnCellSelectClicked(QPushButton* sender)
{
    if (!sender)
        return;
    // The button's text carries the dish code; cellForRowAtIndexPath() puts it there.
    const QString code = sender->text();
    if (code.isEmpty())
        return;
    if (m_arrayList.contains(code))
        m_arrayList.removeAll(code);
    else
        m_arrayList.append(code);
    sender->setChecked(!sender->isChecked());
    // Works because the list holds a code at most once. With two codes on the bill, marking A
    // compares 1 with 2 and leaves select-all off; marking B as well turns it on.
    ui->btnSelected->setChecked(m_arrayList.size() == m_tmpCount);
    // Other lines of the same dish have to show the new mark too.
    ui->tvfoodList->reloadData();
}

void Server_RushUp_Food::btnSelectClicked(QPushButton* sender)
{
    // A null sender counts as not selected and therefore marks everything.
    const bool nowSelected = !(sender && sender->isChecked());
    if (sender)
        sender->setChecked(nowSelected);
    if (nowSelected) {
        for (const Line& line : m_foodList) {
            const QString code = line.value(kCode);
            // Skipping codes already marked keeps the list free of duplicates, on which the count
            // comparison in btnCellSelectClicked() relies.
            if (!code.isEmpty() && !m_arrayList.contains(code))
                m_arrayList.append(code);
        }
    } else {
        m_arrayList.clear();
    }
    ui->tvfoodList->reloadData();
}

void Server_RushUp_Food::btnOkClick()
{
    if (m_arrayList.isEmpty())
        return;
    setBusType(BusCommand);
    const QString table = tableCode();
    // Copied, so marks changed after sending do not alter the command.
    const QStringList codes = m_arrayList;
    const Kind kind = m_kind;
    request(
        [=](BusinessRequest& r) {
            if (kind == RushFood)
                r.SpeedUpOrder(table, codes);
            else
                r.RiseOrdeer(table, codes);
        },
        [this](BusinessRequest& r) { showCommandAnswer(r); });
}

// Whichever button was pressed, an alert with tag 1 closes the screen; others leave it open.
void Server_RushUp_Food::alertView(kova::AlertView* alertView, int clickedButtonAtIndex)
{
    Q_UNUSED(clickedButtonAtIndex);
    if (alertView && alertView->tag() == 1)
        CloseView();
}

kova::TableViewCell* Server_RushUp_Food::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = tableView->dequeueOrMake<Server_RushUp_Food_Cell>(QStringLiteral("CellIdentifier"), [this](const QString& id) {
        auto* made = new Server_RushUp_Food_Cell(id);
        QPushButton* mark = made->btnSelected();
        // Connected once, when the cell is made. The handler reads the code from the button at the
        // tap, so a reused cell acts for the row it shows now.
        onTap(mark, this, [this, mark] { btnCellSelectClicked(mark); });
        return made;
    });
    if (indexPath.row < 0 || indexPath.row >= m_foodList.size())
        return cell;
    const Line& line = m_foodList[indexPath.row];
    cell->code = line.value(kCode);
    showBillLineColumns(cell, line);
    cell->btnSelected()->setText(cell->code);
    cell->btnSelected()->setEnabled(!cell->code.isEmpty());
    // Set for marked and unmarked rows alike, because a reused cell still has the state of its
    // former row.
    cell->btnSelected()->setChecked(!cell->code.isEmpty() && m_arrayList.contains(cell->code));
    return cell;
}
