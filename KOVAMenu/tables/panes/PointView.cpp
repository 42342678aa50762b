#include "tables/panes/PointView.h"
#include "tables/cells/PointView_Cell.h"
#include "tables/styles/TablesArt.h"
#include "ui_PointView.h"
#include "platform/ImageButton.h"
#include "platform/ViewTransition.h"
#include "system/KOVASystem.h"
#include <QLabel>

PointView::PointView(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::PointView>())
{
    ui->setupUi(this);
    m_kvSystem = KOVASystem::shared();
    m_areaFilter = TableCondition::all();
    m_stateFilter = TableCondition::all();
    ui->tabPoint->setDataSource(this);
    ui->tabPoint->setTableDelegate(this);
    ui->tabPoint->setRowHeight(PointView_Cell::Height);
    ui->tabBar->setDelegate(this);
    ui->tabBar->setSelectedItem(ui->tabBar->itemAt(0));
    for (kova::TabBarItem* item : ui->tabBar->items())
        if (item->tag() > 0)
            item->setImage(TablesArt::picture(TableState::pictureName(item->tag())).scaled(40, 22, Qt::IgnoreAspectRatio,
                                                                                            Qt::SmoothTransformation));
    refreshRowCount();
    ui->tabPoint->reloadData();
}

PointView::~PointView() = default;

kova::TableView* PointView::tabPoint() const { return ui->tabPoint; }
kova::TabBar* PointView::tabBar() const { return ui->tabBar; }

void PointView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int barH = ui->tabBar->height();
    ui->tabPoint->setGeometry(0, 0, width(), height() - barH);
    ui->tabBar->setGeometry(0, height() - barH, width(), barH);
}

int PointView::count(const TableCondition& state) const
{
    DBHelper* db = m_kvSystem ? m_kvSystem->getDataHelper() : nullptr;
    if (!db)
        return 0;
    const TableCondition where = TableCondition::both(m_areaFilter, state);
    DBResultSet rs = db->queryData(QStringLiteral("SELECT Count(*) FROM KVB_Point") + where.whereClause(), where.args);
    return rs.next() ? rs.intValue(0) : 0;
}

void PointView::refreshRowCount()
{
    m_rowCount = count(m_stateFilter);
    refreshBadgeValue();
}

void PointView::refreshBadgeValue()
{
    const QList<kova::TabBarItem*> items = ui->tabBar->items();
    // By position: all, free, in use, being cleaned, booked, paying.
    static const int states[] = {0, TableState::Free, TableState::InUse, TableState::Cleaning, TableState::Booked,
                                 TableState::BuyBill};
    for (int i = 0; i < items.size() && i < 6; ++i) {
        const int n = count(states[i] == 0 ? TableCondition::all() : TableCondition::state(states[i]));
        items[i]->setBadgeValue(n > 0 ? QString::number(n) : QString());
    }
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
    DBHelper* db = m_kvSystem ? m_kvSystem->getDataHelper() : nullptr;
    if (!db)
        return cell;
    const TableCondition where = TableCondition::both(m_areaFilter, m_stateFilter);
    QVariantList args = where.args;
    args << indexPath.row;
    DBResultSet rs = db->queryData(
        QStringLiteral("SELECT cCode, cName, iCurrStateFlg, (SELECT KVB_Area.cName FROM KVB_Area WHERE KVB_Area.cAreaID = "
                       "KVB_Point.cAreaID LIMIT 1) AS cAreaName FROM KVB_Point")
            + where.whereClause() + QStringLiteral(" order by cCode LIMIT ?, 1"),
        args);
    if (!rs.next())
        return cell;
    const QString code = rs.stringValue(QStringLiteral("cCode"));
    const QString name = rs.stringValue(QStringLiteral("cName"));
    const int state = rs.intValue(QStringLiteral("iCurrStateFlg"));
    cell->lblPointName()->setText(code + QStringLiteral("-") + name);
    cell->lblAreaName()->setText(rs.stringValue(QStringLiteral("cAreaName")));
    cell->cPointCode = code;
    cell->cPointName = name;
    if (TableState::isKnown(state)) {
        cell->btnState()->setText(TableState::label(state));
        cell->btnState()->setBackgroundImage(TablesArt::picture(TableState::pictureName(state)));
    }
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
    m_stateFilter = item->tag() == 0 ? TableCondition::all() : TableCondition::state(item->tag());
    refreshRowCount();
    ui->tabPoint->reloadData();
}
