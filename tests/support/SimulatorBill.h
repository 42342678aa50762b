#pragma once
// The simulator's bill of a table, read the way the tests compare it.
#include "platform/XmlElement.h"
#include "support/Simulator.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace kova::test {

// The lines of a table's bill as the simulator answers "CXZD" (asked directly, read-only on its side).
inline QList<kova::XmlElement> simulatorBillItems(possim::Server& server, const QString& table, int billType = 1)
{
    const QString reply = server.commands().process(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Request DevID=\"T\" DevCode=\"07\" CMD=\"CXZD\">"
                       "<PointCode>%1</PointCode><BillType>%2</BillType></Request>")
            .arg(table)
            .arg(billType));
    QList<kova::XmlElement> items;
    auto root = kova::XmlElement::parse(reply);
    if (!root)
        return items;
    if (const kova::XmlElement* list = root->firstChild(QStringLiteral("ItemList")))
        items = list->children();
    return items;
}

// "code name count/free" of every line of the table's bill.
inline QStringList simulatorBillSummary(possim::Server& server, const QString& table)
{
    QStringList lines;
    for (const kova::XmlElement& item : simulatorBillItems(server, table))
        lines << QStringLiteral("%1 %2 %3/%4")
                     .arg(item.attribute("Code"), item.attribute("Name"))
                     .arg(item.attribute("Count").toDouble())
                     .arg(item.attribute("CSQty").toDouble());
    return lines;
}

} // namespace kova::test
