/*
 * Builds the cancellation request: table, authorisation and index first, then one "Item" per line,
 * with the single reason code repeated on each.
 */
#include "link/commands/Business_CancelOrder.h"
#include "platform/Clock.h"

Business_CancelOrder::Business_CancelOrder(const QString& TableCode, const QString& ReasCode, const QString& AuthNo, const QList<QVariantMap>& ItemList)
    : m_TableCode(TableCode), m_ReasCode(ReasCode), m_AuthNo(AuthNo), m_ItemList(ItemList)
{
    // DevCode works here because the base constructor has already fetched the system object.
    m_PDAIndex = makePDAIndex(DevCode(), kova::Clock::now());
}

QString Business_CancelOrder::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    addValue(root, QStringLiteral("PointCode"), m_TableCode);
    addValue(root, QStringLiteral("AuthNO"), m_AuthNo);
    addValue(root, QStringLiteral("PDAIndex"), m_PDAIndex);
    kova::XmlElement& list = addNoValue(root, QStringLiteral("ItemList"));
    for (const QVariantMap& line : m_ItemList) {
        kova::XmlElement& item = addNoValue(list, QStringLiteral("Item"));
        // A key missing from the record yields an empty attribute, and the line is still sent.
        item.setAttribute(QStringLiteral("ItemCode"), line.value(QStringLiteral("ItemCode")).toString());
        item.setAttribute(QStringLiteral("Quantity"), line.value(QStringLiteral("Quantity")).toString());
        item.setAttribute(QStringLiteral("SgQuantity"), line.value(QStringLiteral("SgQuantity")).toString());
        item.setAttribute(QStringLiteral("CancReasCode"), m_ReasCode);
    }
    return documentText(root);
}

QString Business_CancelOrder::makePDAIndex(const QString& devCode, const QDateTime& when)
{
    // Terminal "07" at 14:07:09 on 5 March 2024 gives "0720240305140709".
    return devCode + when.toString(QStringLiteral("yyyyMMddHHmmss"));
}
