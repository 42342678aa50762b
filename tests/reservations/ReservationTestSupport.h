#pragma once
// Reservation screen tests: the table fixture with the reservation screens registered, the
// terminal's database, and the reservation screen opened as the function list opens it.
#include "tables/TablesTestSupport.h"
#include "reservations/ReservationScreens.h"
#include "reservations/panes/Server_RVItem_PointList.h"
#include "reservations/screens/Server_RVAddOrder_Submit.h"
#include "reservations/screens/Server_RVItem.h"
#include "ui/base/LauncherScreenFactory.h"
#include "platform/TableView.h"
#include <QPointer>

namespace kova::test {

class ReservationTest : public TablesTest {
protected:
    void SetUp() override
    {
        TablesTest::SetUp();
        ReservationScreens::registerScreens();
    }

    DBHelper* db() const { return sys()->getDataHelper(); }
    int count(const QString& sql, const QVariantList& args = {}) const
    {
        DBResultSet rs = db()->queryData(sql, args);
        return rs.next() ? rs.intValue(0) : -1;
    }
    // The reservation screen as the function list opens it, with its first list reply read.
    Server_RVItem* open(bool waitForList = true)
    {
        auto* vc = qobject_cast<Server_RVItem*>(LauncherScreenFactory::make(QStringLiteral("Server_RVItem"), {}));
        EXPECT_NE(vc, nullptr);
        if (!vc)
            return nullptr;
        root()->presentViewController(vc, false);
        settle();
        screen = vc;
        if (waitForList) {
            advance(Server_RVItem_PointList::AutoRefreshDelayMs);
            EXPECT_TRUE(answered(QStringLiteral("RVBill"), 1));
        }
        return vc;
    }
    Server_RVItem_PointList* list() const { return screen->server_RVItem_PointList(); }
    // Taps a reservation and waits for its dishes (the rvItemReplies-th dish reply).
    void choose(int row, int rvItemReplies)
    {
        list()->didSelectRowAtIndexPath(list()->tabView(), IndexPath::forRow(row, 0));
        ASSERT_TRUE(answered(QStringLiteral("RVItem"), rvItemReplies));
        settle();
    }

    // The downloaded dishes (of one reservation, or all) as the simulator's bill summary lists them.
    QStringList downloadedDishes(const QString& rvID = QString()) const
    {
        QStringList out;
        DBResultSet rs = db()->queryData("SELECT cItemCode, cItemName, mQty FROM Online_RVItem WHERE ? = '' OR cRVID = ? ORDER BY iRVItemID",
                                         {rvID, rvID});
        while (rs.next())
            out << QStringLiteral("%1 %2 %3/0").arg(rs.stringValue(0), rs.stringValue(1)).arg(rs.doubleValue(2));
        return out;
    }
    // The table of the first reservation (RV0001), opened afresh on the simulator; empty when
    // the reservation is not stored.
    QString openFirstReservationTable()
    {
        DBResultSet rs = db()->queryData("SELECT cPointName FROM Online_RV WHERE cRvID = 'RV0001'");
        if (!rs.next())
            return QString();
        const QString table = rs.stringValue(0).section(QLatin1Char('-'), 0, 0);
        rs.close();
        server->state().setTableState(table, 1);
        server->state().setTableState(table, 3);
        return table;
    }
    // Sends the reservation through its submit sheet, answers the reply (its text goes to
    // message) and waits to be back on the reservation screen. Wrap in ASSERT_NO_FATAL_FAILURE.
    void submitReservation(QString& message)
    {
        ASSERT_TRUE(ui.tap(QStringLiteral("btnSumbit")));
        settle();
        QPointer<ViewController> dialog = top();
        ASSERT_NE(qobject_cast<Server_RVAddOrder_Submit*>(dialog.data()), nullptr);
        ASSERT_TRUE(ui.tap(QStringLiteral("btnOK")));
        ASSERT_TRUE(answered(QStringLiteral("DC"), 1));
        ASSERT_TRUE(waitAlert());
        message = ui.alertMessage();
        ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
        ASSERT_TRUE(spinUntil([&] { return dialog.isNull() || top() == screen.data(); }));
    }

    QPointer<Server_RVItem> screen;
};

} // namespace kova::test
