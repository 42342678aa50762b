#pragma once
// The screens that read a table's bill (cancel, rush, serve): a table opened and ordered at
// the simulator as another terminal would, the screen shown full screen, the simulator's
// bill read back.
#include "TablesTestSupport.h"
#include "tables/TablesScreens.h"
#include "ui/base/LauncherScreenFactory.h"
#include "PosState.h"
#include "CommandProcessor.h"
#include <QList>
#include <QPair>

namespace kova::test {

// One dish of an order: code, quantity, free-given quantity (texts as a terminal sends them).
struct OrderedDish {
    const char* code;
    const char* qty;
    const char* free = "0";
};

class BillScreensTest : public TablesTest {
protected:
    void SetUp() override
    {
        TablesTest::SetUp();
        TablesScreens::registerScreens();
    }
    void TearDown() override
    {
        for (const QString& n : LauncherScreenFactory::registeredNames())
            LauncherScreenFactory::unregisterScreen(n);
        TablesTest::TearDown();
    }

    // Exchanges of that command, replaced answers included.
    int exchanges(const QString& cmd) const { return server->exchangeEntries(QStringLiteral("soap"), cmd).size(); }
    // Waits until the nth exchange of that command was answered and its reply handled.
    bool exchanged(const QString& cmd, int n)
    {
        const bool ok = spinUntil([&] { return exchanges(cmd) >= n; });
        spinBriefly();
        return ok && exchanges(cmd) == n;
    }

    // Opens the table at the simulator and places one order with these dishes; the table
    // becomes the terminal's current table.
    void openWithOrder(const QString& table, const QList<OrderedDish>& dishes)
    {
        const QString open = standard("KT", QStringLiteral("<PointCode>%1</PointCode><PeopQty>4</PeopQty><UserCode>001</UserCode>"
                                                           "<SellEmpCode>(null)</SellEmpCode><CustomerID>(null)</CustomerID>")
                                                .arg(table));
        ASSERT_TRUE(server->commands().process(open).contains(QStringLiteral("Result=\"1\""))) << open.toStdString();
        QString items;
        int line = 0;
        for (const OrderedDish& d : dishes)
            items += QStringLiteral("<Item LineIndex=\"%1\" ItemCode=\"%2\" Quantity=\"%3\" Quantity_1=\"1\" SgQuantity=\"%4\" "
                                    "SetMealCode=\"\" ChangeFlg=\"0\" ReplacedItemCode=\"\" ServeWay=\"\" MakeMeth=\"\" "
                                    "TastText=\"\" RequText=\"\"/>")
                         .arg(line++)
                         .arg(QLatin1String(d.code), QLatin1String(d.qty), QLatin1String(d.free));
        const QString order = standard("DC", QStringLiteral("<IsPresent>0</IsPresent><PointCode>%1</PointCode><UserCode>001</UserCode>"
                                                            "<AuthNO>(null)</AuthNO><RemarkContent>(null)</RemarkContent>"
                                                            "<PDAIndex>99%2</PDAIndex><ItemList>%3</ItemList>")
                                                 .arg(table)
                                                 .arg(++m_orders)
                                                 .arg(items));
        const QString reply = server->commands().process(order);
        ASSERT_TRUE(reply.contains(QStringLiteral("Result=\"1\""))) << reply.toStdString();
        server->clearLog();
        sys()->w_PointCode(table);
        DBResultSet rs = sys()->getDataHelper()->queryData(QStringLiteral("select cName from KVB_Point where cCode = ?"), {table});
        sys()->w_PointName(rs.next() ? rs.stringValue(0) : QString());
    }

    // The simulator's remaining (ordered, free-given) quantity of a dish on the table's open bill.
    QPair<double, double> remaining(const QString& table, const QString& code) const
    {
        const QString bill = server->state().openBillNo(table);
        const QString base = QStringLiteral("select coalesce(sum(%1), 0) from bill_lines where bill_no = '%2' and code = '%3'");
        return {server->state().scalar(base.arg(QStringLiteral("qty - qty_cancelled"), bill, code)).toDouble(),
                server->state().scalar(base.arg(QStringLiteral("free_qty - free_cancelled"), bill, code)).toDouble()};
    }

    template <class Screen>
    Screen* show(Screen* screen)
    {
        root()->presentViewController(screen, false);
        settle();
        return screen;
    }

    // A bill answer the simulator sends in place of its own (lines given as Item elements).
    void answerBillWith(const QString& items)
    {
        server->faults().soap = possim::Faults::Soap::ReplaceReply;
        server->faults().soapCommand = QStringLiteral("CXZD");
        server->faults().soapReply = QStringLiteral("<Response Result=\"1\"><Msg>查询成功</Msg><ItemList>%1</ItemList></Response>").arg(items);
    }
    void answerNormally() { server->faults().soap = possim::Faults::Soap::None; }

private:
    static QString standard(const char* cmd, const QString& children)
    {
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Request DevID=\"00000000-0000-0000-0000-0000000000AA\" "
                              "DevCode=\"66\" CMD=\"%1\">%2</Request>")
            .arg(QLatin1String(cmd), children);
    }
    int m_orders = 0;
};

} // namespace kova::test
