/*
 * Shows a dish's making methods in folding sections and keeps the ticked codes in one list for the
 * whole pane. refreshView() builds the sections with their row counts, then initSOLDData()
 * restores the stored choices, and the table is reloaded last. A row fetches its method by its
 * position in the section, so the counts and the row queries have to agree in their conditions. A
 * tap toggles the code the cell holds and redraws. awakeFromNib() empties the ticks and
 * refreshView() adds to them, so a loaded pane is refreshed once.
 */
#include "ordering/panes/AddOrder_MakeMeth.h"
#include "ordering/cells/AddOrder_MakeMeth_Cell.h"
#include "ordering/cells/AddOrder_MakeMeth_Header.h"
#include "ordering/models/ItemOrder.h"
#include "system/DBHelper.h"
#include <QLayout>
#include "ui_AddOrder_MakeMeth.h"
#include <QLabel>
#include <QPushButton>

namespace {
// The dish's own methods and the general ones linked to it, dish-specific first.
const char* const kItemMethods =
    "SELECT cCode, cName, iChgMode, iItemMMFlg, iRelateQtyFlg, mMakeFee FROM KVB_MO WHERE iItemMMFlg = 1 AND cParentID = ? "
    "UNION SELECT cCode, cName, iChgMode, iItemMMFlg, iRelateQtyFlg, mMakeFee FROM KVB_MO "
    "WHERE cMOID IN (SELECT cCol2 FROM KVC_CfgStore WHERE iType = 20 AND cCol1 = ?) "
    "ORDER BY iItemMMFlg DESC, cCode LIMIT 1 OFFSET ?";
// Needs a fixed order as the query above does, so that OFFSET finds one method: row 3 of a section
// skips three and takes the fourth.
const char* const kClassMethods =
    "SELECT cCode, cName, iChgMode, iItemMMFlg, iRelateQtyFlg, mMakeFee FROM KVB_MO WHERE iItemMMFlg = 0 AND cParentID = ? "
    "ORDER BY cCode LIMIT 1 OFFSET ?";
}

AddOrder_MakeMeth::AddOrder_MakeMeth(QWidget* parent) : AddOrder_SectionList(parent) {}

AddOrder_MakeMeth::~AddOrder_MakeMeth() = default;

void AddOrder_MakeMeth::setupLayout()
{
    ui = std::make_unique<Ui::AddOrder_MakeMeth>();
    ui->setupUi(this);
    attachTable(ui->tabView);
}

void AddOrder_MakeMeth::awakeFromNib()
{
    AddOrder_SectionList::awakeFromNib();
    m_clasArr.clear();
    m_makewayList.clear();
}

kova::TableView* AddOrder_MakeMeth::tabView() const { return ui ? ui->tabView : nullptr; }
QLineEdit* AddOrder_MakeMeth::texMakeText() const { return ui ? ui->texMakeText : nullptr; }

QString AddOrder_MakeMeth::feeText(double mMakeFee, int iRelateQtyFlg)
{
    const QString fee = QStringLiteral("￥%1").arg(mMakeFee, 0, 'f', 2);
    return iRelateQtyFlg == 1 ? fee + QStringLiteral("    [ x 数量]") : fee;
}

int AddOrder_MakeMeth::itemMakeMethCount() const
{
    DBHelper* helper = db();
    if (!helper)
        return 0;
    // OR counts a method that is both the dish's own and linked to it once, just as the UNION in
    // kItemMethods lists it once.
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT COUNT(*) FROM KVB_MO WHERE (iItemMMFlg = 1 AND cParentID = ?) "
                                                      "OR cMOID IN (SELECT cCol2 FROM KVC_CfgStore WHERE iType = 20 AND cCol1 = ?)"),
                                       {m_cItemID, m_cItemID});
    return rs.next() ? rs.intValue(0) : 0;
}

int AddOrder_MakeMeth::makeMethCountByClassID(const QString& classID) const
{
    DBHelper* helper = db();
    if (!helper)
        return 0;
    // The flag matters because cParentID is matched with a class id here but with a dish id where
    // iItemMMFlg is 1.
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT COUNT(*) FROM KVB_MO WHERE iItemMMFlg = 0 AND cParentID = ?"), {classID});
    return rs.next() ? rs.intValue(0) : 0;
}

int AddOrder_MakeMeth::allMakeMethCount() const
{
    DBHelper* helper = db();
    if (!helper)
        return 0;
    DBResultSet rs = helper->queryData(
        QStringLiteral("SELECT COUNT(*) FROM KVB_MO WHERE iItemMMFlg = 0 OR (iItemMMFlg = 1 AND cParentID = ?)"), {m_cItemID});
    return rs.next() ? rs.intValue(0) : 0;
}

void AddOrder_MakeMeth::refreshView()
{
    m_clasArr.clear();
    m_iMakeMethCountByItem = itemMakeMethCount();
    // The dish's own section exists only when it has rows; class sections are added even when they
    // have none.
    if (m_iMakeMethCountByItem >= 1) {
        MakeMethClass own;
        own.ID = QString::fromLatin1(MakeMethClass::OwnID);
        own.cName = QStringLiteral("<专有>");
        own.bOpen = true;
        own.rowCount = m_iMakeMethCountByItem;
        m_clasArr.append(own);
    }
    if (DBHelper* helper = db()) {
        QList<MakeMethClass> classes;
        DBResultSet rs = helper->queryData(QStringLiteral("SELECT cMOClasID, cName FROM KVB_MOClass"));
        while (rs.next()) {
            MakeMethClass c;
            c.ID = rs.stringValue(0);
            c.cName = rs.stringValue(1);
            classes.append(c);
        }
        rs.close();
        // Counted after the class rows are read and closed, so no count runs inside an open
        // result.
        for (MakeMethClass& c : classes) {
            c.rowCount = makeMethCountByClassID(c.ID);
            // Only the very first section of the list starts open.
            c.bOpen = m_clasArr.isEmpty();
            m_clasArr.append(c);
        }
    }
    initSOLDData();
    if (ui)
        ui->tabView->reloadData();
}

void AddOrder_MakeMeth::initSOLDData()
{
    for (const auto& [code, name] : storedDetails(int(ItemOrder::DetailMakingMethod))) {
        // Code 0 marks the typed method, whose text is in the name; the other codes are ticks.
        if (code == QLatin1String("0")) {
            if (ui)
                ui->texMakeText->setText(name);
        } else {
            m_makewayList.append(code);
        }
    }
}

QWidget* AddOrder_MakeMeth::viewForHeaderInSection(kova::TableView*, int section)
{
    return sectionHeader<AddOrder_MakeMeth_Header>(section, "makeMethHeader", this);
}

kova::TableViewCell* AddOrder_MakeMeth::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = reusableCell<AddOrder_MakeMeth_Cell>(tableView);
    DBHelper* helper = db();
    if (!helper)
        return cell;
    const MakeMethClass& c = m_clasArr.at(indexPath.section);
    // The own section binds the dish id twice, once for each half of the UNION, then the row; a
    // class section binds its class id and the row.
    DBResultSet rs = c.ID == QLatin1String(MakeMethClass::OwnID)
        ? helper->queryData(QString::fromLatin1(kItemMethods), {m_cItemID, m_cItemID, indexPath.row})
        : helper->queryData(QString::fromLatin1(kClassMethods), {c.ID, indexPath.row});
    if (!rs.next())
        return cell;   // keeps what it showed
    const QString code = rs.stringValue("cCode");
    cell->lblName()->setText(rs.stringValue("cName"));
    cell->setCCode(code);
    // Ticks go by code, not by section: a linked general method shows as ticked in the dish's
    // section and in its class alike.
    cell->btnSelect()->setChecked(m_makewayList.contains(code));
    cell->lblPrice()->setText(feeText(rs.doubleValue("mMakeFee"), rs.intValue("iRelateQtyFlg")));
    // Set both ways, since a reused cell may still have the fee hidden from an earlier row.
    cell->lblPrice()->setHidden(rs.intValue("iChgMode") == 1);
    // Showing or hiding the fee moves the name: lay the row out before it is drawn.
    if (QLayout* layout = cell->contentView()->layout())
        layout->activate();
    return cell;
}

void AddOrder_MakeMeth::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = static_cast<AddOrder_MakeMeth_Cell*>(tableView->cellForRowAtIndexPath(indexPath));
    if (!cell)
        return;
    // False where the request pane passes its single-choice flag: ticks here do not exclude each
    // other.
    toggleTick(m_makewayList, cell->cCode(), false);
    // Redraws the whole table, as the same code may also stand in another section.
    tableView->reloadData();
}

void AddOrder_MakeMeth::makeMethClassClosed(int section) { closeSection(section); }

void AddOrder_MakeMeth::makeMethClassOpened(int section) { openSection(section); }
