#pragma once
// Table screen tests: a fresh home whose data file is the simulator's own (so table codes
// agree), the application delegate and its system object, the manual clock, a shown window
// and the point-of-sale simulator on this process's loopback address.
#include "app/KOVAMenuAppDelegate.h"
#include "system/KOVASystem.h"
#include <QWidget> // before AlertView.h, which needs it complete
#include "platform/AlertView.h"
#include "platform/AudioPlayer.h"
#include "platform/Paths.h"
#include "platform/ViewController.h"
#include "platform/ViewTransition.h"
#include "support/Simulator.h"
#include "support/SystemFixture.h"
#include "support/UiTest.h"
#include "support/Wait.h"
#include "PosSim.h"
#include <QFile>
#include <QPair>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace kova::test {

inline bool spinUntil(const std::function<bool()>& cond, int realMs = 8000)
{
    return waitUntil(cond, realMs, DeferredDeletes::Run);
}
inline void spinBriefly(int realMs = 60) { waitFor(realMs, DeferredDeletes::Run); }

class TablesTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        const QString docs = Paths::documents();
        QFile::copy(Paths::bundleFile(QStringLiteral("possim/KOVAData.db")), docs + QStringLiteral("/KOVAData.db"));
        QFile::setPermissions(docs + QStringLiteral("/KOVAData.db"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        makeDatabase(docs + QStringLiteral("/KOVAMenu.db"), QStringLiteral("create table KMK_ConfInfo (CName text, CValue text);"
                                                                           "create table KMK_Page (cGuid text, iType int);"));
        app = std::make_unique<KOVAMenuAppDelegate>();
        app->createSystem();
        server = startSimulator(0);
        sys()->w_ServerIP(server->options().address);
        sys()->w_ServerPort(QStringLiteral("8009"));
        sys()->setLoginMode(KOVASystem::LoginWaiter);
        sys()->setUserCode(QStringLiteral("001"));
        sys()->setUserName(QStringLiteral("李明"));
        AudioPlayer::setPlayObserver([this](const QString& path) { played << path; });
        setTransitionObserver([this](QWidget*, TransitionType type, int ms) { transitions << qMakePair(type, ms); });
    }

    void TearDown() override
    {
        if (HasFailure())
            saveScreenshot();
        setTransitionObserver({});
        AudioPlayer::setPlayObserver({});
        for (AlertView* a : AlertView::visibleAlerts())
            delete a;
        window.reset();
        settle();
        server.reset();
        app.reset();
        settle();
        UiTest::TearDown();
    }

    KOVASystem* sys() const { return app->kvSystem(); }
    ViewController* root() const { return window->rootViewController(); }
    ViewController* top() const { return window->topViewController(); }

    // Command documents of that code the simulator received.
    int sent(const QString& cmd) const
    {
        int n = 0;
        for (const QString& d : server->commandDocuments())
            if (d.contains(QStringLiteral("CMD=\"%1\"").arg(cmd)))
                ++n;
        return n;
    }
    QString lastDocument(const QString& cmd) const
    {
        QString last;
        for (const QString& d : server->commandDocuments())
            if (d.contains(QStringLiteral("CMD=\"%1\"").arg(cmd)))
                last = d;
        return last;
    }
    // Waits until n commands of that code were answered and the reply was handled.
    bool answered(const QString& cmd, int n)
    {
        const bool ok = spinUntil([&] { return sent(cmd) >= n; });
        spinBriefly();
        return ok && sent(cmd) == n;
    }
    bool alertShown() const { return AlertView::topAlert() && !AlertView::topAlert()->hasSpinner(); }
    bool waitAlert() { return spinUntil([&] { return alertShown(); }); }
    // Expects the plain notice ("提示", one "确定") with that message showing and answers it.
    // Wrap in ASSERT_NO_FATAL_FAILURE.
    void answerNotice(const QString& message)
    {
        ASSERT_TRUE(alertShown());
        EXPECT_EQ(ui.alertTitle(), QStringLiteral("提示"));
        EXPECT_EQ(ui.alertMessage(), message);
        EXPECT_EQ(ui.alertButtons(), QStringList{QStringLiteral("确定")});
        ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    }

    // The terminal's own state of a table (-1: no such table, 0: no value).
    int localState(const QString& code) const
    {
        DBResultSet rs = sys()->getDataHelper()->queryData(QStringLiteral("select iCurrStateFlg from KVB_Point where cCode = ?"), {code});
        return rs.next() ? rs.intValue(0) : -1;
    }
    int localCount(const QString& where = QStringLiteral("1=1")) const
    {
        DBResultSet rs = sys()->getDataHelper()->queryData(QStringLiteral("select count(*) from KVB_Point where ") + where);
        return rs.next() ? rs.intValue(0) : 0;
    }
    void setAllLocal(int state)
    {
        sys()->getDataHelper()->execSql(QStringLiteral("update KVB_Point set iCurrStateFlg = ?"), {state});
    }
    void advance(int ms) { clock->advance(ms); }

    std::unique_ptr<KOVAMenuAppDelegate> app;
    std::unique_ptr<possim::Server> server;
    QStringList played;
    QList<QPair<TransitionType, int>> transitions;
};

} // namespace kova::test
