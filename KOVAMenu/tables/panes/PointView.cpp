/*
 * Fills a list of tables narrowed by an area filter and by the state tab chosen below it. A tab
 * tap changes the state filter, recounts and reloads; the list then asks for its row count,
 * answered from the cached m_rowCount, and for single rows, each looked up by position under the
 * same two filters. The cached count therefore has to be refreshed before a reload, or the list
 * would work with the number of the previous filter.
 */
#include "tables/panes/PointView.h"
#include "tables/cells/PointView_Cell.h"
#include "tables/models/TableList.h"
#include "ui_PointView.h"
#include "platform/ImageButton.h"
#include "platform/ViewTransition.h"
#include "system/KOVASystem.h"
#include <QLabel>

PointView::PointView(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::PointView>())
{
    ui->setupUi(this);
    m_kvSystem = KOVASystem::shared();
    // Both filters must be in place before refreshRowCount counts with them, and that count must
    // be there before reloadData asks for it.
    m_areaFilter = TableCondition::all();
    m_stateFilter = TableCondition::all();
    ui->tabPoint->setDataSource(this);
    ui->tabPoint->setTableDelegate(this);
    ui->tabPoint->setRowHeight(PointView_Cell::Height);
    ui->tabBar->setDelegate(this);
    ui->tabBar->setSelectedItem(ui->tabBar->itemAt(0));
    TableList::setStatePictures(ui->tabBar);
    refreshRowCount();
    ui->tabPoint->reloadData();
}

PointView::~PointView() = default;

kova::TableView* PointView::tabPoint() const { return ui->tabPoint; }
kova::TabBar* PointView::tabBar() const { return ui->tabBar; }

void PointView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The bar keeps its own height and the list takes the rest: at height 600 with a bar of 50,
    // the list covers 0 to 550 and the bar starts at 550.
    const int barH = ui->tabBar->height();
    ui->tabPoint->setGeometry(0, 0, width(), height() - barH);
    ui->tabBar->setGeometry(0, height() - barH, width(), barH);
}

int PointView::count(const TableCondition& state) const
{
    return TableList::count(m_kvSystem ? m_kvSystem->getDataHelper() : nullptr, m_areaFilter, state);
}

void PointView::refreshRowCount()
{
    m_rowCount = count(m_stateFilter);
    refreshBadgeValue();
}

void PointView::refreshBadgeValue()
{
    // Only the area filter is passed on, so the badge numbers do not depend on the chosen tab.
    TableList::showStateBadges(ui->tabBar, m_kvSystem ? m_kvSystem->getDataHelper() : nullptr, m_areaFilter);
}

int PointView::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return m_rowCount;
}

kova::TableViewCell* PointView::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = tableView->dequeueOrMake<PointView_Cell>(QString::fromLatin1(PointView_Cell::Identifier),
                                                          [](const QString& id) { return new PointView_Cell(id); });
    const std::optional<TableList::Row> table =
        TableList::rowAt(m_kvSystem ? m_kvSystem->getDataHelper() : nullptr, m_areaFilter, m_stateFilter, indexPath.row);
    if (!table)
        return cell;
    cell->lblPointName()->setText(table->code + QStringLiteral("-") + table->name);
    cell->lblAreaName()->setText(table->areaName);
    cell->cPointCode = table->code;
    cell->cPointName = table->name;
    TableList::showState(cell->btnState(), table->state);
    return cell;
}

void PointView::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (QWidget* cell = tableView->cellForRowAtIndexPath(indexPath))
        kova::transitionView(cell, kova::TransitionType::FlipFromLeft, FlipMs, {});
}

void PointView::tabBarDidSelectItem(kova::TabBar* tabBar, kova::TabBarItem* item)
{
    Q_UNUSED(tabBar);
    if (!item)
        return;
    m_stateFilter = TableList::stateFilter(item->tag());
    refreshRowCount();
    ui->tabPoint->reloadData();
}
