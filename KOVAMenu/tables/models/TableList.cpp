/*
 * Answers counts and single rows of the filtered table list from the database and puts states on
 * tabs and buttons. count() and rowAt() join their two filters in the same way, so a count fits
 * the rows fetched by position as long as KVB_Point does not change in between. Nothing is cached
 * here: each call with a database runs its own query.
 */
#include "tables/models/TableList.h"
#include "platform/ImageButton.h"
#include "platform/TabBar.h"
#include "system/DBHelper.h"
#include "tables/styles/TablesArt.h"

namespace TableList {

int count(DBHelper* db, const TableCondition& area, const TableCondition& state)
{
    if (!db)
        return 0;
    const TableCondition where = TableCondition::both(area, state);
    DBResultSet rs = db->queryData(QStringLiteral("SELECT Count(*) FROM KVB_Point") + where.whereClause(), where.args);
    return rs.next() ? rs.intValue(0) : 0;
}

std::optional<Row> rowAt(DBHelper* db, const TableCondition& area, const TableCondition& state, int row)
{
    if (!db)
        return std::nullopt;
    const TableCondition where = TableCondition::both(area, state);
    QVariantList args = where.args;
    // Bound last because the "?" of LIMIT comes after those of the filter. With area "A1", state 3
    // and row 4 the values are "A1", 3, 4, which fetches the fifth table in code order.
    args << row;
    // The area name comes from a sub-select, so a table without a matching area still appears,
    // with a NULL name; an inner join would drop it and the rows would no longer fit count().
    DBResultSet rs = db->queryData(
        QStringLiteral("SELECT cCode, cName, iCurrStateFlg, (SELECT KVB_Area.cName FROM KVB_Area WHERE KVB_Area.cAreaID = "
                       "KVB_Point.cAreaID LIMIT 1) AS cAreaName FROM KVB_Point")
            + where.whereClause() + QStringLiteral(" order by cCode LIMIT ?, 1"),
        args);
    if (!rs.next())
        return std::nullopt;
    return Row{rs.stringValue(QStringLiteral("cCode")), rs.stringValue(QStringLiteral("cName")),
               rs.intValue(QStringLiteral("iCurrStateFlg")), rs.stringValue(QStringLiteral("cAreaName"))};
}

void setStatePictures(kova::TabBar* tabBar)
{
    // The item's tag is taken as the state number, which is why the "all" tab with its 0 is passed
    // over.
    for (kova::TabBarItem* item : tabBar->items())
        if (item->tag() > 0)
            item->setImage(TablesArt::picture(TableState::pictureName(item->tag())).scaled(40, 22, Qt::IgnoreAspectRatio,
                                                                                            Qt::SmoothTransformation));
}

void showStateBadges(kova::TabBar* tabBar, DBHelper* db, const TableCondition& area)
{
    const QList<kova::TabBarItem*> items = tabBar->items();
    // Position, not tag, picks the state here: position 2 counts InUse, whose number is 3. The
    // limit of 6 is the length of TabStates; further items keep their badge.
    for (int i = 0; i < items.size() && i < 6; ++i) {
        const int n = count(db, area, stateFilter(TabStates[i]));
        items[i]->setBadgeValue(n > 0 ? QString::number(n) : QString());
    }
}

void showState(kova::ImageButton* button, int state)
{
    if (!button || !TableState::isKnown(state))
        return;
    button->setText(TableState::label(state));
    button->setBackgroundImage(TablesArt::picture(TableState::pictureName(state)));
}

} // namespace TableList
