/*
 * Offers the standard remarks of KVB_FullBillRemark for ticking, adds a short free text, and
 * writes the joined result to the reservation. The ticks live in m_arrayCode as remark codes;
 * cells are drawn from that list and a tap changes both. Edits of the text field pass through
 * acceptsEdit before they take effect. OK builds the string with remarkText, stores it, and then
 * reports to the delegate twice, first with the popover and then with the codes and the text.
 */
#include "reservations/screens/Server_RVAddOrder_FullRemark.h"
#include "reservations/screens/RVAddOrder_FullRemarkDelegate.h"
#include "platform/PopoverController.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include "ui_Server_RVAddOrder_FullRemark.h"
#include <QLabel>

Server_RVAddOrder_FullRemark::Server_RVAddOrder_FullRemark(QObject* parent) : BaseViewController(parent)
{
    setObjectName(QStringLiteral("Server_RVAddOrder_FullRemark"));
}

// Defined here because the unique_ptr has to see the complete Ui type to delete it, and the header
// just forward-declares it.
Server_RVAddOrder_FullRemark::~Server_RVAddOrder_FullRemark() = default;

void Server_RVAddOrder_FullRemark::setupLayout(QWidget* view)
{
    // The form is made with the view, not in the constructor, so the accessors and remarkText
    // check ui for null.
    ui = std::make_unique<Ui::Server_RVAddOrder_FullRemark>();
    ui->setupUi(view);
    ui->tabView->setDataSource(this);
    ui->tabView->setTableDelegate(this);
    kova::TextField::setDelegate(ui->tfRemark, this);
    connect(ui->btnOK, &QPushButton::clicked, this, [this] { btnOKClicked(); });
}

void Server_RVAddOrder_FullRemark::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // Each load starts with no ticks; the remark already stored for the reservation is not read
    // back in.
    m_arrayCode.clear();
    ui->tabView->reloadData();
}

kova::TableView* Server_RVAddOrder_FullRemark::tabView() const { return ui ? ui->tabView : nullptr; }
QLineEdit* Server_RVAddOrder_FullRemark::tfRemark() const { return ui ? ui->tfRemark : nullptr; }
DBHelper* Server_RVAddOrder_FullRemark::db() const { return kvSystem() ? kvSystem()->getDataHelper() : nullptr; }

QPair<QString, QString> Server_RVAddOrder_FullRemark::remarkAt(int row) const
{
    DBHelper* helper = db();
    if (!helper)
        return {};
    // Finds a remark by its position: row 3 is OFFSET 3, the fourth record. A row past the end
    // gives an empty pair, which callers recognise by the empty code.
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT cCode, cRemark FROM KVB_FullBillRemark LIMIT 1 OFFSET ?"), {row});
    return rs.next() ? qMakePair(rs.stringValue(0), rs.stringValue(1)) : QPair<QString, QString>();
}

int Server_RVAddOrder_FullRemark::numberOfRowsInSection(kova::TableView*, int)
{
    DBHelper* helper = db();
    if (!helper)
        return 0;
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT COUNT(*) FROM KVB_FullBillRemark"));
    return rs.next() ? rs.intValue(0) : 0;
}

int Server_RVAddOrder_FullRemark::heightForRowAtIndexPath(kova::TableView*, const kova::IndexPath&) { return RowHeight; }

kova::TableViewCell* Server_RVAddOrder_FullRemark::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = tableView->dequeueOrMake<kova::TableViewCell>(QStringLiteral("fullRemarkCell"), [](const QString& identifier) {
        auto* made = new kova::TableViewCell(kova::TableViewCell::StyleDefault, identifier);
        made->setSelectionStyle(kova::TableViewCell::SelectionStyleNone);
        return made;
    });
    const auto [code, name] = remarkAt(indexPath.row);
    cell->textLabel()->setText(name);
    // Both states are set explicitly, so a reused cell loses the checkmark of its former row. The
    // empty code check keeps a row that could not be read from appearing ticked.
    cell->setAccessoryType(!code.isEmpty() && m_arrayCode.contains(code) ? kova::TableViewCell::AccessoryCheckmark
                                                                         : kova::TableViewCell::AccessoryNone);
    return cell;
}

// Toggles a remark by code. The list is the real state and the cell is updated directly to spare a
// reload; with no cell at hand the tick still counts, and cellForRowAtIndexPath draws it later.
void Server_RVAddOrder_FullRemark::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    const QString code = remarkAt(indexPath.row).first;
    if (code.isEmpty())
        return;
    kova::TableViewCell* cell = tableView ? tableView->cellForRowAtIndexPath(indexPath) : nullptr;
    if (m_arrayCode.contains(code)) {
        m_arrayCode.removeAll(code);
        if (cell)
            cell->setAccessoryType(kova::TableViewCell::AccessoryNone);
    } else {
        m_arrayCode.append(code);
        if (cell)
            cell->setAccessoryType(kova::TableViewCell::AccessoryCheckmark);
    }
}

bool Server_RVAddOrder_FullRemark::acceptsEdit(const QString& text, int location, int length, const QString& replacement)
{
    // Deletions must leave here: an empty replacement would pass through the loop below with
    // onlySeparators still true and be refused.
    if (replacement.isEmpty())
        return true;
    static const QString separators = QStringLiteral("@|,*~^ ");
    bool onlySeparators = true;
    // One character outside the set is enough to accept the replacement. A single "," or space is
    // refused, while a pasted "no salt" passes with its space.
    for (const QChar c : replacement)
        if (!separators.contains(c)) {
            onlySeparators = false;
            break;
        }
    if (onlySeparators)
        return false;
    QString result = text;
    // The edit is tried on a copy, with the position clamped into the text and a negative length
    // taken as 0. With 19 characters present, inserting two gives 21 and is refused; replacing the
    // last one with two gives 20 and is accepted.
    result.replace(qBound(0, location, int(text.size())), qMax(0, length), replacement);
    return result.size() <= MaxTextLength;
}

bool Server_RVAddOrder_FullRemark::shouldChangeCharactersInRange(QLineEdit* textField, int location, int length, const QString& replacementString)
{
    // The length and separator rules apply to the remark field; other fields follow the base
    // class.
    if (textField != tfRemark())
        return BaseViewController::shouldChangeCharactersInRange(textField, location, length, replacementString);
    return acceptsEdit(textField->text(), location, length, replacementString);
}

// Ticking "Fast" and then "No onion", listed the other way round, and typing "window" gives "No
// onion,Fast,window". Commas go in only between parts that exist. Without a database the result is
// the typed text alone.
QString Server_RVAddOrder_FullRemark::remarkText() const
{
    QString remark;
    if (DBHelper* helper = db()) {
        // The ticked remarks in list order, not in the order ticked.
        DBResultSet rs = helper->queryData(QStringLiteral("SELECT cCode, cRemark FROM KVB_FullBillRemark"));
        while (rs.next()) {
            if (!m_arrayCode.contains(rs.stringValue(0)))
                continue;
            if (!remark.isEmpty())
                remark += QLatin1Char(',');
            remark += rs.stringValue(1);
        }
    }
    const QString text = ui ? ui->tfRemark->text() : QString();
    if (!text.isEmpty()) {
        if (!remark.isEmpty())
            remark += QLatin1Char(',');
        remark += text;
    }
    return remark;
}

void Server_RVAddOrder_FullRemark::btnOKClicked()
{
    // The owner lets go of the popover during the first report: the second one is made from
    // copies, so it does not depend on this screen still being there.
    const QString remark = remarkText();
    const QString text = ui->tfRemark->text();
    const QStringList codes = m_arrayCode;
    // Stored before the reports, so a delegate that reads the reservation finds the new remark.
    // The whole field is replaced, and with nothing ticked or typed it becomes empty.
    if (DBHelper* helper = db())
        helper->execSql(QStringLiteral("UPDATE Online_RV SET cRemark = ? WHERE cRvID = ?"), {remark, m_cRVID});
    RVAddOrder_FullRemarkDelegate* delegate = m_delegate;
    if (delegate)
        delegate->fullRemarkSuccess(m_container.data());
    // The typed text goes out separately from the codes and with a space in front: "window"
    // arrives as " window", and an empty field as a single space.
    if (delegate)
        delegate->fullRemarkSuccess(codes, QStringLiteral(" %1").arg(text));
}
