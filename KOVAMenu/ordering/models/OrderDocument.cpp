/*
 * Turns an order into the text of the order command in two separate steps. linesOfOrder reads the
 * stored rows of one order into Line values, resolving the unit's dish code and the joined detail
 * texts on the way, and wholeOrderRemark gathers the remark text kept for the order as a whole.
 * build then writes whatever header and lines it is handed and queries no order table itself, so
 * lines that were never stored can go through it too. The helpers that take a database handle
 * answer an empty or unchanged value when it is null.
 */
#include "ordering/models/OrderDocument.h"
#include "link/commands/Business_AddOrder.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"

namespace {

// Lets linesOfOrder put "0" into sgQuantity and changeFlg when the stored column reads as empty;
// any other text passes unchanged.
QString orZero(const QString& text) { return text.isEmpty() ? QStringLiteral("0") : text; }

} // namespace

QString OrderDocument::build(KOVASystem* system, const Header& header, const QList<Line>& lines)
{
    Q_UNUSED(system); // the writer reads the system in force, as every command does
    Business_AddOrder writer{QString()};
    kova::XmlElement root = writer.standardRoot(writer.CMD());
    Business_Base::addValue(root, QStringLiteral("IsPresent"), header.isPresent ? QStringLiteral("1") : QStringLiteral("0"));
    Business_Base::addValue(root, QStringLiteral("PointCode"), header.pointCode);
    Business_Base::addValue(root, QStringLiteral("UserCode"), header.userCode);
    Business_Base::addValue(root, QStringLiteral("AuthNO"), header.authNO);
    // Only an unset optional leaves RvID out; one that is set to an empty string is still handed
    // to addValue.
    if (header.rvID)
        Business_Base::addValue(root, QStringLiteral("RvID"), *header.rvID);
    Business_Base::addValue(root, QStringLiteral("RemarkContent"), header.remarkContent);
    Business_Base::addValue(root, QStringLiteral("PDAIndex"), header.pdaIndex);
    kova::XmlElement list(QStringLiteral("ItemList"));
    for (const Line& line : lines) {
        kova::XmlElement item(QStringLiteral("Item"));
        item.setAttribute(QStringLiteral("LineIndex"), QString::number(line.lineIndex));
        item.setAttribute(QStringLiteral("ItemCode"), line.itemCode);
        item.setAttribute(QStringLiteral("Quantity"), line.quantity);
        if (!line.reservationLine)
            item.setAttribute(QStringLiteral("Quantity_1"), line.quantity_1);
        item.setAttribute(QStringLiteral("SgQuantity"), line.sgQuantity);
        item.setAttribute(QStringLiteral("SetMealCode"), line.setMealCode);
        if (!line.reservationLine) {
            item.setAttribute(QStringLiteral("ChangeFlg"), line.changeFlg);
            item.setAttribute(QStringLiteral("ReplacedItemCode"), line.replacedItemCode);
        }
        item.setAttribute(QStringLiteral("ServeWay"), line.serveWay);
        item.setAttribute(QStringLiteral("MakeMeth"), line.makeMeth);
        item.setAttribute(QStringLiteral("TastText"), line.tastText);
        item.setAttribute(QStringLiteral("RequText"), line.requText);
        list.appendChild(item);
    }
    // With no lines the empty list element built above is dropped, and addNoValue writes ItemList
    // instead.
    if (lines.isEmpty())
        Business_Base::addNoValue(root, QStringLiteral("ItemList"));
    else
        root.appendChild(list);
    return Business_Base::documentText(root);
}

// Works in two passes: the first copies the order's rows, the second numbers them and runs up to
// five further queries per row for the dish code and the details. A null database or an unknown
// order gives an empty list.
QList<OrderDocument::Line> OrderDocument::linesOfOrder(DBHelper* db, const QString& orderNO)
{
    QList<Line> lines;
    if (!db)
        return lines;
    // Carries the columns the second pass needs but the document line has no place for: the id for
    // the detail queries, iSno for the numbering, code and unit for the dish lookup.
    struct Row {
        qint64 soldID;
        Line line;
        QString sno, code, unit;
    };
    // Rows are gathered inside a block of their own so that this result set is gone before the
    // per-row queries below start.
    QList<Row> rows;
    {
        DBResultSet rs = db->queryData(QStringLiteral("SELECT cSOLDID, iSno, cCode, cUnitName, mQty, mQty_1, msQty, cSetMealCode, "
                                                      "iChangeFlg, cReplacedItemCode FROM KVB_SOLDItem WHERE cOrderNO = ?"),
                                       {orderNO});
        while (rs.next()) {
            Row row;
            row.soldID = rs.longLongValue(QStringLiteral("cSOLDID"));
            row.sno = rs.stringValue(QStringLiteral("iSno"));
            row.code = rs.stringValue(QStringLiteral("cCode"));
            row.unit = rs.stringValue(QStringLiteral("cUnitName"));
            row.line.quantity = rs.stringValue(QStringLiteral("mQty"));
            row.line.quantity_1 = rs.stringValue(QStringLiteral("mQty_1"));
            row.line.sgQuantity = orZero(rs.stringValue(QStringLiteral("msQty")));
            row.line.setMealCode = rs.stringValue(QStringLiteral("cSetMealCode"));
            row.line.changeFlg = orZero(rs.stringValue(QStringLiteral("iChangeFlg")));
            // Only a replaced component (iChangeFlg 1) names the dish it stands in for; plain rows
            // and chosen options (2) send an empty text whatever the column holds.
            row.line.replacedItemCode =
                rs.intValue(QStringLiteral("iChangeFlg")) == 1 ? rs.stringValue(QStringLiteral("cReplacedItemCode")) : QString();
            rows.append(row);
        }
    }
    // Starts at -1 so that the first row opens index 0: iSno 5, 5, 5, 8 gives 0, 0, 0, 1. Each row
    // is compared only with the one before it, so the rows of a group must lie next to each other
    // to share an index. `first` covers a first iSno that reads as empty and would equal the
    // initial previousSno.
    int index = -1;
    QString previousSno;
    bool first = true;
    for (Row& row : rows) {
        if (first || row.sno != previousSno)
            ++index;
        first = false;
        previousSno = row.sno;
        row.line.lineIndex = index;
        row.line.itemCode = itemCodeForUnit(db, row.code, row.unit);
        {
            // A line sends a single serve way; without such a detail the attribute stays empty.
            DBResultSet rs = db->queryData(
                QStringLiteral("SELECT cCode FROM KVB_SOLDItemDetails WHERE cSOLDID = ? AND iType = 3 LIMIT 1"), {row.soldID});
            if (rs.next())
                row.line.serveWay = rs.stringValue(0);
        }
        row.line.makeMeth = detailList(db, row.soldID, 2);
        row.line.tastText = detailList(db, row.soldID, 0);
        row.line.requText = detailList(db, row.soldID, 1);
        lines.append(row.line);
    }
    return lines;
}

// These details are found by cID, which holds the order number here, and not by a line's cSOLDID.
// Codes are joined without a separator: codes "12" and "07" with the free text "abc" give
// "1207abc".
QString OrderDocument::wholeOrderRemark(DBHelper* db, const QString& orderNO)
{
    QString codes, texts;
    if (!db)
        return codes;
    DBResultSet rs =
        db->queryData(QStringLiteral("SELECT cCode, cName FROM KVB_SOLDItemDetails WHERE iType = 4 AND cID = ?"), {orderNO});
    while (rs.next()) {
        const QString code = rs.stringValue(0);
        if (code == QLatin1String("0"))
            texts += rs.stringValue(1);
        else
            codes += code;
    }
    return codes + texts;
}

QString OrderDocument::detailList(DBHelper* db, qint64 soldID, int type)
{
    QList<QPair<QString, QString>> details;
    if (!db)
        return QString();
    DBResultSet rs =
        db->queryData(QStringLiteral("SELECT cCode, cName FROM KVB_SOLDItemDetails WHERE cSOLDID = ? AND iType = ?"), {soldID, type});
    while (rs.next())
        details.append({rs.stringValue(0), rs.stringValue(1)});
    return joinDetails(details);
}

// Free texts are held back until all codes are out, whatever their stored order: codes "A1", "0"
// (named "less salt"), "B2" give "A1,B2,@less salt".
QString OrderDocument::joinDetails(const QList<QPair<QString, QString>>& details)
{
    QString list;
    QStringList texts;
    for (const auto& [code, name] : details) {
        if (code == QLatin1String("0")) {
            texts.append(name);
            continue;
        }
        if (!list.isEmpty())
            list += QLatin1Char(',');
        list += code;
    }
    for (const QString& text : texts) {
        // A list of free texts alone must not begin with a comma, so the check is repeated here.
        if (!list.isEmpty())
            list += QLatin1Char(',');
        list += QLatin1Char('@') + text;
    }
    return list;
}

// The inner query finds the unit group of the line's code, the outer one the member of that group
// with the wanted unit; IFNULL lets an empty unit match a NULL column. A code outside ItemGroup
// makes the inner query NULL, which equals nothing, so the line keeps its own code.
QString OrderDocument::itemCodeForUnit(DBHelper* db, const QString& code, const QString& unitName)
{
    if (!db)
        return code;
    DBResultSet rs = db->queryData(
        QStringLiteral("SELECT cCode FROM ItemGroup WHERE cGroupID = (SELECT cGroupID FROM ItemGroup WHERE cCode = ? LIMIT 1) "
                       "AND IFNULL(cUnitName, '') = ? LIMIT 1"),
        {code, unitName});
    if (rs.next() && !rs.stringValue(0).isEmpty())
        return rs.stringValue(0);
    return code;
}
