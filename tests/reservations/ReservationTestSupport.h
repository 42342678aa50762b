#pragma once
// Reservation screen tests: the table fixture with the reservation screens registered, the
// terminal's database, and the reservation screen opened as the function list opens it.
#include "tables/TablesTestSupport.h"
#include "reservations/ReservationScreens.h"
#include "reservations/panes/Server_RVItem_PointList.h"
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

    QPointer<Server_RVItem> screen;
};

} // namespace kova::test
