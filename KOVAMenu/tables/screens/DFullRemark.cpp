/*
 * Builds a remark for the whole bill from ticked standard remarks and typed text, and sends it for
 * the current table. The ticks live in m_arrayCode, not in the cells, and the rows are read one at
 * a time from KVB_FullBillRemark. OK either sends the remark and waits for the answer alert to be
 * dismissed, or goes straight to reportDone, which hands the popover to the delegate.
 */
#include "tables/screens/DFullRemark.h"
#include "tables/cells/DFullRemarkCell.h"
#include "tables/screens/DFullRemarkDelegate.h"
#include "ui_DFullRemark.h"
#include "link/commands/BusinessRequest.h"
#include "system/KOVASystem.h"
#include <QLabel>
#include <QPointer>

namespace {
// The server's separators: a remark must not carry them, typed or pasted.
const QString kRefused = QStringLiteral("@|,*~^ ");
} // namespace

DFullRemark::DFullRemark(QObject* parent) : BaseViewController(parent), ui(std::make_unique<Ui::DFullRemark>()) {}

DFullRemark::~DFullRemark() = default;

void DFullRemark::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    connect(ui->btnOK, &QPushButton::clicked, this, [this] { btnOKClicked(); });
    kova::TextField::setDelegate(ui->tfRemark, this);
}

kova::TableView* DFullRemark::tvRemark() const { return ui->tvRemark; }
QLineEdit* DFullRemark::tfRemark() const { return ui->tfRemark; }
QPushButton* DFullRemark::btnOK() const { return ui->btnOK; }

void DFullRemark::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_arrayCode.clear();
    ui->tvRemark->setDataSource(this);
    ui->tvRemark->setTableDelegate(this);
    ui->tvRemark->setRowHeight(DFullRemarkCell::Height);
}

int DFullRemark::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr;
    if (!db)
        return 0;
    DBResultSet rs = db->queryData(QStringLiteral("SELECT Count(*) FROM KVB_FullBillRemark"));
    return rs.next() ? rs.intValue(0) : 0;
}

int DFullRemark::heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    Q_UNUSED(indexPath);
    return DFullRemarkCell::Height;
}

kova::TableViewCell* DFullRemark::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = tableView->dequeueOrMake<DFullRemarkCell>(QString::fromLatin1(DFullRemarkCell::Identifier),
                                                           [](const QString& id) { return new DFullRemarkCell(id); });
    if (DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr) {
        // The row number is the offset: row 3 skips three records and reads the fourth.
        DBResultSet rs = db->queryData(QStringLiteral("SELECT cCode, cRemark FROM KVB_FullBillRemark LIMIT ?, 1"), {indexPath.row});
        if (rs.next()) {
            cell->cCode = rs.stringValue(0);
            cell->textLabel()->setText(rs.stringValue(1));
        }
    }
    // The mark is set afresh from the ticked codes each time, because a reused cell may still
    // carry the mark of another row.
    cell->setAccessoryType(m_arrayCode.contains(cell->cCode) ? kova::TableViewCell::AccessoryCheckmark
                                                             : kova::TableViewCell::AccessoryNone);
    return cell;
}

void DFullRemark::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = static_cast<DFullRemarkCell*>(tableView->cellForRowAtIndexPath(indexPath));
    if (!cell)
        return;
    // Remembered before the list changes, since the accessory below is chosen from the state
    // before the tap: a ticked row loses its mark, an unticked one gains it.
    const bool ticked = m_arrayCode.contains(cell->cCode);
    if (ticked)
        m_arrayCode.removeAll(cell->cCode);
    else
        m_arrayCode.append(cell->cCode);
    cell->setAccessoryType(ticked ? kova::TableViewCell::AccessoryNone : kova::TableViewCell::AccessoryCheckmark);
}

bool DFullRemark::shouldChangeCharactersInRange(QLineEdit* textField, int location, int length, const QString& replacementString)
{
    Q_UNUSED(location);
    // An empty replacement is a deletion, which can neither add a refused character nor lengthen
    // the text.
    if (replacementString.isEmpty())
        return true;
    // One refused character rejects the whole replacement, so a pasted text is taken completely or
    // not at all. The space is among the refused ones.
    for (QChar c : replacementString)
        if (kRefused.contains(c))
            return false;
    // Length the field would have after the edit: 18 characters with 2 selected and 4 pasted give
    // 18 - 2 + 4 = 20, which still fits; pasting 5 gives 21 and is refused. The ticked codes do
    // not count towards this limit.
    const int after = textField->text().length() - length + replacementString.length();
    return after <= MaxTextLength;
}

// Codes are joined without a separator: "01" and "03" ticked in that order with the text "abc"
// give "0103abc".
QString DFullRemark::remarkContent() const { return m_arrayCode.join(QString()) + ui->tfRemark->text(); }

void DFullRemark::btnOKClicked()
{
    const QString content = remarkContent();
    KOVASystem* sys = kvSystem();
    if (content.isEmpty() || !sys || sys->LoginMode() != KOVASystem::LoginWaiter) {
        reportDone();
        return;
    }
    const QString table = sys->r_PointCode();
    request([=](BusinessRequest& r) { r.FullRemark(table, content); },
            [this](BusinessRequest& reply) {
                auto* alert = new kova::AlertView(QStringLiteral("提示"), reply.Msg(), this, QStringLiteral("确定"), {});
                // The tag carries the outcome to alertView: only 1 leads on to reportDone, so
                // after a failure the screen stays open with its ticks and text.
                alert->setTag(reply.Sucess() ? 1 : -1);
                alert->show();
            });
}

void DFullRemark::alertView(kova::AlertView* alertView, int clickedButtonAtIndex)
{
    Q_UNUSED(clickedButtonAtIndex);
    if (alertView && alertView->tag() == 1)
        reportDone();
}

void DFullRemark::reportDone()
{
    if (m_fullRemarkdelegate)
        m_fullRemarkdelegate->DFullRemarkSuccess(m_container);
}
