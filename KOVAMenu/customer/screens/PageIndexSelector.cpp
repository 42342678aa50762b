/*
 * Shows a numbered page list in a popover and hands the index of the touched row to a delegate.
 * present() builds the list through the screen factory, shows it and then tells it which popover
 * it sits in. The table asks for the row count and the cells, and a touch ends in
 * didSelectRowAtIndexPath, which makes the report.
 */
#include "customer/screens/PageIndexSelector.h"
#include "customer/screens/PageSelectorDelegate.h"
#include "ui_PageIndexSelector.h"
#include "ui/base/LauncherScreenFactory.h"
#include <QLabel>

namespace {
const char* const kRowProperty = "pageRow";
} // namespace

PageIndexSelector::PageIndexSelector(QObject* parent)
    : BaseViewController(parent), ui(std::make_unique<Ui::PageIndexSelector>())
{
    setContentSizeForViewInPopover(QSize(160, 400));
}

PageIndexSelector::~PageIndexSelector() = default;

void PageIndexSelector::present(BaseViewController* screen, int pageCount, QWidget* anchor)
{
    LauncherScreenRequest r;
    r.opener = screen;
    r.inputs.insert(QStringLiteral("pageCount"), pageCount);
    kova::ViewController* list = LauncherScreenFactory::make(QStringLiteral("PageIndexSelector"), r);
    // When the factory makes no list, nothing is opened and the opener is not told.
    if (!list)
        return;
    kova::PopoverController* popover = screen->presentInPopover(list, QSize(160, 400), QRect(80, 0, 80, 50), anchor);
    // The popover exists only after the presentation, so it is handed over here and not with the
    // inputs.
    if (auto* selector = qobject_cast<PageIndexSelector*>(list))
        selector->setContainer(popover);
}

void PageIndexSelector::setupLayout(QWidget* view) { ui->setupUi(view); }

kova::TableView* PageIndexSelector::tabView() const { return ui->tabView; }

bool PageIndexSelector::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    Q_UNUSED(orientation);
    return true;
}

kova::PopoverController* PageIndexSelector::container() const
{
    // The stored pointer is a QPointer: it turns null when that popover is destroyed, and the
    // fallback then takes over.
    return m_container ? m_container.data() : popoverController();
}

void PageIndexSelector::setPageCount(int count)
{
    // A negative count becomes an empty list. Before the view is loaded there is no table to
    // reload, so the number is just kept.
    m_pageCount = qMax(count, 0);
    if (isViewLoaded())
        ui->tabView->reloadData();
}

void PageIndexSelector::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    ui->tabView->setRowHeight(44);
    ui->tabView->setDataSource(this);
    ui->tabView->setTableDelegate(this);
}

int PageIndexSelector::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return m_pageCount;
}

kova::TableViewCell* PageIndexSelector::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = tableView->dequeueOrMake<kova::TableViewCell>(QStringLiteral("SimpleTableIdentifier"), [](const QString& id) {
        auto* c = new kova::TableViewCell(kova::TableViewCell::StyleDefault, id);
        c->textLabel()->setStyleSheet(QStringLiteral("font-size: 17px; color: #303030;"));
        return c;
    });
    // People count from 1 and the report from 0: row 0 reads "第 1 页" but is reported as 0.
    cell->textLabel()->setText(QStringLiteral("第 %1 页").arg(indexPath.row + 1));
    // The cell carries its row, which is what a choice reports.
    cell->textLabel()->setProperty(kRowProperty, indexPath.row);
    return cell;
}

void PageIndexSelector::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    kova::TableViewCell* cell = tableView->cellForRowAtIndexPath(indexPath);
    const int row = cell && cell->hasTextLabel() ? cell->textLabel()->property(kRowProperty).toInt() : indexPath.row;
    if (m_delegate)
        m_delegate->PageAtIndex(row, container());
}
