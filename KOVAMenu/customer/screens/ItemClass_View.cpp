/*
 * Offers a choice in two steps: a table of big classes, and a pane with the small classes of the
 * one tapped. Loading reads the big classes and fills the pane from the first of them while the
 * table stays in view. After that, a tap on a row refills the pane and slides it in, and the back
 * button slides the table back. The pane holds the delegate and the popover and gives the answer;
 * this class passes both on to it.
 */
#include "customer/screens/ItemClass_View.h"
#include "ui_ItemClass_View.h"
#include "customer/cells/ItemClass_Cell.h"
#include "customer/panes/ItemClass_SmallClass.h"
#include "platform/NavigationBar.h"
#include "platform/ViewTransition.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include <QPushButton>

namespace {
constexpr int kPushMs = 500;
}

const QString& ItemClass_View::bigClassTitle()
{
    static const QString t = QStringLiteral("菜品大类");
    return t;
}

const QString& ItemClass_View::backTitle()
{
    static const QString t = QStringLiteral("返回大类");
    return t;
}

ItemClass_View::ItemClass_View(const QString& classTable, QObject* parent)
    : BaseViewController(parent), ui(std::make_unique<Ui::ItemClass_View>()), m_classTable(classTable)
{
    setContentSizeForViewInPopover(QSize(PopoverWidth, PopoverHeight));
}

ItemClass_View::~ItemClass_View() = default;

void ItemClass_View::setupLayout(QWidget* view) { ui->setupUi(view); }

bool ItemClass_View::shouldAutorotateToInterfaceOrientation(int orientation) const { return isLandscape(orientation); }

kova::TableView* ItemClass_View::tabView() const { return ui->tabView; }
QWidget* ItemClass_View::viewBg() const { return ui->viewBg; }
kova::NavigationBar* ItemClass_View::naBar() const { return ui->naBar; }
kova::NavigationItem* ItemClass_View::navItem() const { return ui->naBar->topItem(); }
// isHidden tells whether the pane itself was hidden, so the answer does not depend on the picker
// being on screen.
bool ItemClass_View::showsSmallClasses() const { return m_smallClass && !m_smallClass->isHidden(); }

void ItemClass_View::setDeletate(ItemClass_Delegate* delegate)
{
    // Kept as well as passed on, so the delegate can be set before or after loading. To receive
    // the report made while loading, it must be set before.
    m_deletate = delegate;
    if (m_smallClass)
        m_smallClass->setDeletate(delegate);
}

void ItemClass_View::setContainer(kova::PopoverController* container)
{
    m_container = container;
    if (m_smallClass)
        m_smallClass->setContainer(container);
}

void ItemClass_View::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    navItem()->setTitle(bigClassTitle());
    connect(ui->naBar, &kova::NavigationBar::backTapped, this, [this] { backToBigClass(); });
    ui->naBar->setBackButton(backTitle(), false);
    ui->tabView->setRowHeight(ItemClass_Cell::RowHeight);
    ui->tabView->setDataSource(this);
    ui->tabView->setTableDelegate(this);
    // The pane has to exist before initBigClass, which fills it from the first big class.
    initSmallClassView();
    initBigClass();
}

void ItemClass_View::initSmallClassView()
{
    // The subclass chooses the pane. It covers the same area as the table and stays hidden until a
    // big class is tapped.
    m_smallClass = makeSmallClassView(ui->viewBg);
    m_smallClass->setDeletate(m_deletate);
    m_smallClass->setContainer(m_container);
    m_smallClass->setGeometry(0, 0, ui->viewBg->width(), ui->viewBg->height());
    m_smallClass->hide();
}

void ItemClass_View::initBigClass()
{
    m_bigClassArray.clear();
    DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr;
    if (db) {
        // A table name cannot be bound as a query value, so it is joined into the text. It comes
        // from the subclass's constructor, not from user input.
        DBResultSet rs = db->queryData(QStringLiteral("SELECT cItemClasID, cName FROM ") + m_classTable
                                       + QStringLiteral(" WHERE iLevel = 1 ORDER BY cCode"));
        while (rs.next()) {
            ItemBigClass c;
            c.cBigClassID = rs.stringValue("cItemClasID");
            c.cBigClassName = rs.stringValue("cName");
            m_bigClassArray << c;
        }
    }
    // The first big class loads its small classes, which reports the first one.
    if (!m_bigClassArray.isEmpty())
        m_smallClass->reloadData(m_bigClassArray.first().cBigClassID);
    ui->tabView->reloadData();
}

void ItemClass_View::selectBigClass(QAbstractButton* button)
{
    // A missing button gives -1, which the range check refuses along with rows past the end of the
    // list.
    const int row = button ? button->property("tag").toInt() : -1;
    if (row < 0 || row >= m_bigClassArray.size())
        return;
    const ItemBigClass& big = m_bigClassArray.at(row);
    ui->naBar->setBackButton(backTitle(), true);
    // The pane is refilled before the transition, so that it slides in with the classes of the
    // tapped row.
    m_smallClass->reloadData(big.cBigClassID);
    kova::transitionView(ui->viewBg, kova::TransitionType::PushFromRight, kPushMs, [this] {
        ui->tabView->hide();
        m_smallClass->show();
    });
    navItem()->setTitle(big.cBigClassName);
}

void ItemClass_View::backToBigClass()
{
    // Only the views, the title and the back button change. Neither list is loaded again, so the
    // table returns as it was.
    ui->naBar->setBackButton(backTitle(), false);
    kova::transitionView(ui->viewBg, kova::TransitionType::PushFromLeft, kPushMs, [this] {
        ui->tabView->show();
        m_smallClass->hide();
    });
    navItem()->setTitle(bigClassTitle());
}

int ItemClass_View::numberOfRowsInSection(kova::TableView*, int) { return int(m_bigClassArray.size()); }

kova::TableViewCell* ItemClass_View::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    // The button is connected once, when the cell is made, although the cell may later serve other
    // rows. The handler therefore takes the button and reads its row at the tap, instead of
    // keeping a row number from here.
    auto* cell = tableView->dequeueOrMake<ItemClass_Cell>(ItemClass_Cell::reuseIdentifier(), [this](const QString& id) {
        auto* c = new ItemClass_Cell(id);
        QPushButton* button = c->btnClassName();
        connect(button, &QPushButton::clicked, this, [this, button] { selectBigClass(button); });
        return c;
    });
    if (indexPath.row < m_bigClassArray.size())
        cell->refreshView(m_bigClassArray.at(indexPath.row).cBigClassName, indexPath.row);
    return cell;
}
