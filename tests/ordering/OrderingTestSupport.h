#pragma once
// Ordering screen tests on the demo menu: the application delegate and its system object in
// demo login, an order book on the temporary order, and a shown window (UiTest).
#include "app/KOVAMenuAppDelegate.h"
#include "ordering/models/ItemOrder.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include "support/UiTest.h"
#include <memory>

namespace kova::test {

class DemoOrderTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        app = std::make_unique<KOVAMenuAppDelegate>();
        app->createSystem();
        sys()->setLoginMode(KOVASystem::LoginDemo);
        order = std::make_unique<ItemOrder>(sys());
    }
    void TearDown() override
    {
        UiTest::TearDown();
        order.reset();
        app.reset();
        settle();
    }

    KOVASystem* sys() const { return app->kvSystem(); }
    DBHelper* db() const { return sys()->getDataHelper(); }
    // First column of the first row as text; "<none>" without a row.
    QString scalar(const QString& sql, const QVariantList& args = {}) const
    {
        DBResultSet rs = db()->queryData(sql, args);
        return rs.next() ? rs.stringValue(0) : QStringLiteral("<none>");
    }

    std::unique_ptr<KOVAMenuAppDelegate> app;
    std::unique_ptr<ItemOrder> order;
};

} // namespace kova::test
