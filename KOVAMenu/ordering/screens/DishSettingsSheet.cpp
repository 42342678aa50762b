/*
 * Builds the shared frame of the dish settings: navigation bar, segmented control and one
 * container in which a single pane is visible at a time. Loading the view adds the "完成" button and
 * calls initViews(), where a subclass makes its panes and passes them to showPanes(). From then on
 * a change of segment goes through refreshViews(), which switches the visible pane. The
 * chosen...() helpers turn the ticks in the panes into code and name pairs, looking each code up
 * in the data database again.
 */
#include "ordering/screens/DishSettingsSheet.h"
#include "ordering/panes/AddOrder_Info_Base.h"
#include "ordering/panes/AddOrder_MakeMeth.h"
#include "ordering/panes/AddOrder_Request.h"
#include "ordering/panes/AddOrder_Serveway.h"
#include "platform/Controls.h"
#include "platform/NavigationBar.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include "ui_DishSettingsSheet.h"
#include <QGridLayout>
#include <QLineEdit>

namespace {
const QStringList& segmentTitles()
{
    // The order must follow the Segment enum, because a title's position is also the index of its
    // pane.
    static const QStringList titles = {QStringLiteral("数量"), QStringLiteral("做法"), QStringLiteral("上菜方式"),
                                       QStringLiteral("口味"), QStringLiteral("要求")};
    return titles;
}
}

DishSettingsSheet::DishSettingsSheet(QObject* parent) : BaseViewController(parent) {}

DishSettingsSheet::DishSettingsSheet(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : BaseViewController(requestCode, controllerReturnDelegate, parent)
{
}

DishSettingsSheet::~DishSettingsSheet() = default;

void DishSettingsSheet::setupLayout(QWidget* view)
{
    ui = std::make_unique<Ui::DishSettingsSheet>();
    ui->setupUi(view);
    for (int i = 0; i < segmentTitles().size(); ++i)
        ui->segControl->insertSegmentWithTitle(segmentTitles().at(i), i);
    ui->segControl->setSelectedSegmentIndex(SegCount);
    // Connected only after the first segment is selected, so that setup step cannot call
    // segControlAction() before there are panes.
    connect(ui->segControl, &kova::SegmentedControl::valueChanged, this, [this](int index) { segControlAction(index); });
    auto* close = new kova::BarButtonItem(QStringLiteral("关闭"), kova::BarButtonItem::Bordered);
    connect(close, &kova::BarButtonItem::triggered, this, [this] { back(); });
    navItem()->setLeftBarButtonItem(close);
}

QWidget* DishSettingsSheet::viewContainer() const { return ui ? ui->viewContainer : nullptr; }
kova::NavigationItem* DishSettingsSheet::navItem() const { return ui ? ui->navigationBar->topItem() : nullptr; }
DBHelper* DishSettingsSheet::db() const { return kvSystem() ? kvSystem()->getDataHelper() : nullptr; }

void DishSettingsSheet::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    auto* done = new kova::BarButtonItem(QStringLiteral("完成"), kova::BarButtonItem::Plain);
    connect(done, &kova::BarButtonItem::triggered, this, [this] { complete(); });
    navItem()->setRightBarButtonItem(done);
    initViews();
}

void DishSettingsSheet::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // The standard sheet, made smaller and moved so that it stays centred.
    if (m_sheetPlaced || modalPresentationStyle() != FormSheet)
        return;
    if (QWidget* sheet = presentationContainer()) {
        // The shift below is relative to the current position, so a second appearance would move
        // the sheet again without this flag. It stays false while there is no container, and the
        // next appearance tries once more.
        m_sheetPlaced = true;
        // The offsets keep the centre of a 540 x 620 sheet: (540 - 460) / 2 = 40 and (620 - 500) /
        // 2 = 60. A change to SheetWidth or SheetHeight needs new offsets.
        sheet->setGeometry(sheet->x() + 40, sheet->y() + 60, SheetWidth, SheetHeight);
    }
}

bool DishSettingsSheet::shouldAutorotateToInterfaceOrientation(int) const { return true; }

// Call this once per sheet, after setupLayout(): it needs the ui, and a Qt widget takes only one
// layout. The panes must be non-null here, although refreshViews() tolerates null entries.
void DishSettingsSheet::showPanes(const QList<AddOrder_Info_Base*>& panes)
{
    m_panes = panes;
    QWidget* container = ui->viewContainer;
    // All five in one cell, so each fills the container whatever size the sheet takes.
    auto* layout = new QGridLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    for (AddOrder_Info_Base* pane : panes) {
        layout->addWidget(pane, 0, 0);
        // The layout assigns sizes only when it is activated, so the pane gets the container's
        // size now and refreshView() already sees it.
        pane->setGeometry(0, 0, container->width(), container->height());
        pane->refreshView();
    }
    refreshViews(SegCount);
}

void DishSettingsSheet::refreshViews(int index)
{
    // Returning before anything is hidden keeps the present pane in view. With five panes, 0 to 4
    // pass, while -1 and 5 change nothing.
    if (index < 0 || index >= m_panes.size() || !m_panes.at(index))
        return;
    for (int i = 0; i < m_panes.size(); ++i)
        if (m_panes.at(i))
            m_panes.at(i)->setVisible(i == index);
    m_panes.at(index)->raise();
    m_shownPane = index;
    // The control follows when code switches the pane; after a user's tap it already has this
    // index and is not set again.
    if (ui && ui->segControl->selectedSegmentIndex() != index)
        ui->segControl->setSelectedSegmentIndex(index);
}

void DishSettingsSheet::segControlAction(int index) { refreshViews(index); }

QList<DishSettingsSheet::DetailChoice> DishSettingsSheet::chosenMakingMethods(const AddOrder_MakeMeth* pane) const
{
    QList<DetailChoice> out;
    DBHelper* helper = db();
    if (!helper || !pane)
        return out;
    for (const QString& code : pane->makewayList()) {
        // One query per code keeps the order of ticking, which a single IN query would not
        // promise. A code no longer in the table gives no row and drops out.
        DBResultSet rs = helper->queryData(QStringLiteral("SELECT cCode, cName FROM KVB_MO WHERE cCode = ? LIMIT 1"), {code});
        if (rs.next())
            out.append({rs.stringValue(0), rs.stringValue(1)});
    }
    const QString freeText = pane->texMakeText() ? pane->texMakeText()->text() : QString();
    // Only a completely empty text is left out; nothing is trimmed, so blanks alone still make an
    // entry.
    if (!freeText.isEmpty())
        out.append({QStringLiteral("0"), freeText});
    return out;
}

// Writes *way only when it returns true; on false the caller's value is untouched.
bool DishSettingsSheet::chosenServeWay(const AddOrder_Serveway* pane, DetailChoice* way) const
{
    DBHelper* helper = db();
    if (!helper || !pane || pane->cCode().isEmpty())
        return false;
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT cCode, cName FROM KVB_ServeWay WHERE cCode = ? LIMIT 1"), {pane->cCode()});
    if (!rs.next())
        return false;
    *way = {rs.stringValue(0), rs.stringValue(1)};
    return true;
}

QList<DishSettingsSheet::DetailChoice> DishSettingsSheet::chosenRequests(const AddOrder_Request* pane, int trType) const
{
    QList<DetailChoice> out;
    DBHelper* helper = db();
    if (!helper || !pane)
        return out;
    const QString sql = trType == 0
        ? QStringLiteral("SELECT cCode, cName FROM KVB_TasteRequest WHERE cCode = ? LIMIT 1")
        : QStringLiteral("SELECT cCode, cName FROM KVB_TasteRequest WHERE cCode = ? AND cRequClasID IN "
                         "(SELECT cRequClasID FROM KVB_RequestClass WHERE iTRType = ?) LIMIT 1");
    for (const RequestClass& c : pane->requestClassList())
        for (const QString& code : c.selectedList) {
            // The bound values must match the placeholders chosen above: the code alone for trType
            // 0, the code and then the type otherwise.
            DBResultSet rs = helper->queryData(sql, trType == 0 ? QVariantList{code} : QVariantList{code, trType});
            if (rs.next())
                out.append({rs.stringValue(0), rs.stringValue(1)});
        }
    return out;
}
