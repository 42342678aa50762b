#pragma once
// Screen tests on the demo data: the application delegate and its system object in demo
// login, and a shown window (UiTest).
#include "app/KOVAMenuAppDelegate.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include "support/UiTest.h"
#include <memory>

namespace kova::test {

class DemoAppTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        app = std::make_unique<KOVAMenuAppDelegate>();
        app->createSystem();
        sys()->setLoginMode(KOVASystem::LoginDemo);
    }
    void TearDown() override
    {
        UiTest::TearDown();
        dropBeforeSystem();
        app.reset();
        settle();
    }
    // What must go once the screens are gone and before the system object does.
    virtual void dropBeforeSystem() {}

    KOVASystem* sys() const { return app->kvSystem(); }
    DBHelper* db() const { return sys()->getDataHelper(); }
    // First column of the first row as text; "<none>" without a row.
    QString scalar(const QString& sql, const QVariantList& args = {}) const
    {
        DBResultSet rs = db()->queryData(sql, args);
        return rs.next() ? rs.stringValue(0) : QStringLiteral("<none>");
    }

    std::unique_ptr<KOVAMenuAppDelegate> app;
};

} // namespace kova::test
