/*
 * Offers requests or tastes, depending on m_iType, in folding class sections. That type picks both
 * the classes listed and the stored details read, so it must be set before refreshView(). Each
 * class keeps its own list of ticked codes, which lets one class be limited to a single choice
 * without touching the others. Rows are fetched by position in cCode order, and a tap changes the
 * list of its class and reloads the table.
 */
#include "ordering/panes/AddOrder_Request.h"
#include "ordering/cells/AddOrder_Request_Cell.h"
#include "ordering/cells/AddOrder_Request_Header.h"
#include "ordering/models/ItemOrder.h"
#include "system/DBHelper.h"
#include "ui_AddOrder_Request.h"
#include <QLabel>
#include <QPushButton>

AddOrder_Request::AddOrder_Request(QWidget* parent) : AddOrder_SectionList(parent) {}

AddOrder_Request::~AddOrder_Request() = default;

void AddOrder_Request::setupLayout()
{
    ui = std::make_unique<Ui::AddOrder_Request>();
    ui->setupUi(this);
    attachTable(ui->tabView);
}

void AddOrder_Request::awakeFromNib()
{
    AddOrder_SectionList::awakeFromNib();
    m_requestClassList.clear();
}

kova::TableView* AddOrder_Request::tabView() const { return ui ? ui->tabView : nullptr; }

int AddOrder_Request::detailType() const
{
    // Every type other than TypeRequest counts as taste.
    return m_iType == TypeRequest ? ItemOrder::DetailRequest : ItemOrder::DetailTaste;
}

int AddOrder_Request::requestCountByClassID(const QString& classID) const
{
    DBHelper* helper = db();
    if (!helper)
        return 0;
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT COUNT(*) FROM KVB_TasteRequest WHERE cRequClasID = ?"), {classID});
    return rs.next() ? rs.intValue(0) : 0;
}

void AddOrder_Request::refreshView()
{
    m_requestClassList.clear();
    DBHelper* helper = db();
    if (helper) {
        QList<RequestClass> classes;
        DBResultSet rs = helper->queryData(
            QStringLiteral("SELECT cRequClasID, cName, cCode, iSingleFlg FROM KVB_RequestClass WHERE iTRType = ?"), {m_iType});
        while (rs.next()) {
            RequestClass c;
            c.ID = rs.stringValue(0);
            c.cName = rs.stringValue(1);
            // All classes get the same start state, unlike the making methods, where only the
            // first section is open.
            c.bOpen = sectionsStartOpen();
            c.bSingleSelect = rs.intValue(3) == 1;
            classes.append(c);
        }
        rs.close();
        for (RequestClass& c : classes) {
            c.rowCount = requestCountByClassID(c.ID);
            // Only the codes of this class; a code of no class of the pane's type is not restored.
            for (const auto& detail : storedDetails(detailType())) {
                // The details are read as code and name without a class, so each code is looked up
                // in this one: with 01 and 05 stored and only 05 in the class, the list gets 05.
                DBResultSet member = helper->queryData(
                    QStringLiteral("SELECT 1 FROM KVB_TasteRequest WHERE cRequClasID = ? AND cCode = ? LIMIT 1"), {c.ID, detail.first});
                if (member.next())
                    c.selectedList.append(detail.first);
            }
            m_requestClassList.append(c);
        }
    }
    if (ui)
        ui->tabView->reloadData();
}

QWidget* AddOrder_Request::viewForHeaderInSection(kova::TableView*, int section)
{
    return sectionHeader<AddOrder_Request_Header>(section, "requestHeader", this);
}

kova::TableViewCell* AddOrder_Request::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = reusableCell<AddOrder_Request_Cell>(tableView);
    DBHelper* helper = db();
    if (!helper)
        return cell;
    const RequestClass& c = m_requestClassList.at(indexPath.section);
    // The order must be fixed because each row is a query of its own: row 0 takes the lowest code,
    // row 2 skips two.
    DBResultSet rs = helper->queryData(
        QStringLiteral("SELECT cCode, cName FROM KVB_TasteRequest WHERE cRequClasID = ? ORDER BY cCode LIMIT 1 OFFSET ?"),
        {c.ID, indexPath.row});
    if (!rs.next())
        return cell;   // keeps what it showed
    const QString code = rs.stringValue(0);
    cell->lblName()->setText(rs.stringValue(1));
    cell->setCCode(code);
    cell->btnSelect()->setChecked(c.selectedList.contains(code));
    return cell;
}

void AddOrder_Request::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = static_cast<AddOrder_Request_Cell*>(tableView->cellForRowAtIndexPath(indexPath));
    // The class is changed in place below, and indexing outside the list is not allowed, so the
    // section is checked first.
    if (!cell || indexPath.section < 0 || indexPath.section >= m_requestClassList.size())
        return;
    RequestClass& c = m_requestClassList[indexPath.section];
    // The single-choice flag is applied to this class's list alone, so a choice in another class
    // stays.
    toggleTick(c.selectedList, cell->cCode(), c.bSingleSelect);
    tableView->reloadData();
}

void AddOrder_Request::requesClassClosed(int section) { closeSection(section); }

void AddOrder_Request::requesClassOpened(int section) { openSection(section); }
