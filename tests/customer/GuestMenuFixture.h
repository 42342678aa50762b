#pragma once
// The set-up of the guest menu tests: a guest menu screen on the demo data in demo mode, the
// screens it opens from other subsystems stood in by empty screens that record how they were
// opened, the databases and their one-value reads, the guest's order sent from its details,
// and the test class and template and the class picker of the template menus.
#include "support/SettingsFixture.h"
#include "customer/CustomerScreens.h"
#include "customer/cells/ItemClass_Cell.h"
#include "customer/panes/ItemClass_SmallClass.h"
#include "customer/screens/ItemClass_View.h"
#include "ordering/OrderingScreens.h"
#include "system/DBHelper.h"
#include "tables/TablesScreens.h"
#include "ui/base/BaseViewController.h"
#include "ui/base/LauncherScreenFactory.h"
#include <QPushButton>
#include <QStringList>

namespace kova::test {

// The class of the template tests.
inline const QString kTestClass = QStringLiteral("CTPL");

template <class Screen> class GuestMenuTest : public SettingsUiTest {
protected:
    // faked: the screen names stood in while a test runs.
    explicit GuestMenuTest(QStringList faked) : m_faked(std::move(faked)) {}

    void SetUp() override
    {
        SettingsUiTest::SetUp();
        OrderingScreens::registerScreens();
        CustomerScreens::registerScreens();
        sys()->setLoginMode(KOVASystem::LoginDemo);
        for (const QString& screenName : m_faked) {
            LauncherScreenFactory::registerScreen(screenName, [this, screenName](const LauncherScreenRequest& r) {
                opened << screenName;
                request = r;
                auto* vc = new BaseViewController(r.requestCode, r.controllerReturnDelegate);
                vc->setView(new QWidget());
                return vc;
            });
        }
    }
    void TearDown() override
    {
        dropStandIns();
        TablesScreens::registerScreens();
        OrderingScreens::registerScreens();
        CustomerScreens::registerScreens();
        SettingsUiTest::TearDown();
    }

    // No stand-ins any more: the names yield nothing until their makers are registered again.
    void dropStandIns()
    {
        for (const QString& screenName : m_faked)
            LauncherScreenFactory::unregisterScreen(screenName);
    }

    // The screen as the launcher makes it by its class name, presented full screen.
    Screen* open() { return show(qobject_cast<Screen*>(LauncherScreenFactory::make(QString::fromLatin1(Screen::staticMetaObject.className())))); }
    Screen* show(Screen* vc)
    {
        EXPECT_NE(vc, nullptr);
        present(vc, ViewController::FullScreen);
        settle();
        screen = vc;
        return vc;
    }
    // Dismisses what stands over the screen.
    void closeTop()
    {
        ViewController* top = root();
        while (top->presentedViewController())
            top = top->presentedViewController();
        if (top != screen && top != root())
            top->dismissViewControllerAnimated(false);
        settle();
    }

    // The guest's order goes to a table while its details stand open; they close and return,
    // and a new order begins.
    void returnFromSentOrder()
    {
        const QString orderNO = screen->itemOrder()->OrderNO();
        ASSERT_TRUE(data()->execSql("UPDATE KVB_Order SET cPointCode = 'P001' WHERE cOrderNO = ?", {orderNO}));
        screen->presentedViewController()->dismissViewControllerAnimated(false);
        screen->controllerReturn(Screen::ReqMyOrder, 0, {});
        settle();
        EXPECT_NE(screen->itemOrder()->OrderNO(), orderNO);
    }

    DBHelper* menu() const { return sys()->getMenuHelper(); }
    DBHelper* data() const { return sys()->getDataHelper(); }
    QString scalar(DBHelper* db, const QString& sql, const QVariantList& args = {}) const
    {
        DBResultSet rs = db->queryData(sql, args);
        return rs.next() ? rs.stringValue(0) : QStringLiteral("<none>");
    }
    QStringList column(DBHelper* db, const QString& sql, const QVariantList& args = {}) const
    {
        QStringList values;
        DBResultSet rs = db->queryData(sql, args);
        while (rs.next())
            values << rs.stringValue(0);
        return values;
    }

    // A template "TT3" of a slot per mark group (three by default), each with a name and a
    // price label, on the test class.
    void makeTestTemplate(const QList<int>& groups = {1, 2, 3})
    {
        QList<DBStatement> sql{{"DELETE FROM KMK_MenuTemplateInfo WHERE TPID = 'TT3'"},
                               {"INSERT OR REPLACE INTO KMK_MenuTemplate (TPID) VALUES ('TT3')"},
                               {"INSERT INTO KMK_AT (cITEMCLASSID, TPID) VALUES (?, 'TT3')", {kTestClass}}};
        int x = 40;
        for (int g : groups) {
            sql << DBStatement("INSERT INTO KMK_MenuTemplateInfo (TPID, iActionOrLabel, iOpeType, iPosX, iPosY, iPosW, iPosH, cTouch, "
                               "iImgPosX, iImgPosY, iImgPosW, iImgPosH, iFontSize, iFontColor, iMarkGroup) "
                               "VALUES ('TT3', 0, 1, ?, 100, 300, 200, 'IMG_TplOrdered', 250, 4, 44, 44, 0, '', ?)",
                               {x, g})
                << DBStatement("INSERT INTO KMK_MenuTemplateInfo (TPID, iActionOrLabel, iOpeType, iPosX, iPosY, iPosW, iPosH, cTouch, "
                               "iImgPosX, iImgPosY, iImgPosW, iImgPosH, iFontSize, iFontColor, iMarkGroup) "
                               "VALUES ('TT3', 1, 1, ?, 310, 300, 30, '', 0, 0, 0, 0, 20, 'FFFFFF', ?)",
                               {x, g});
            x += 320;
        }
        ASSERT_TRUE(menu()->execSqls(sql));
    }
    // The test class with n dishes "T01".. (price 10 + k).
    void makeTestDishes(int n)
    {
        QList<DBStatement> sql{{"DELETE FROM KVB_Item WHERE cItemClasID = ?", {kTestClass}}};
        for (int k = 1; k <= n; ++k)
            sql << DBStatement("INSERT INTO KVB_Item (cItemID, cCode, cName, cUnitName, cItemClasID, mStdPr, cDesp) "
                               "VALUES (?, ?, ?, '份', ?, ?, '')",
                               {QStringLiteral("T%1").arg(k, 2, 10, QLatin1Char('0')), QStringLiteral("9900%1").arg(k, 2, 10, QLatin1Char('0')),
                                QStringLiteral("测试菜%1").arg(k), kTestClass, 10 + k});
        ASSERT_TRUE(data()->execSqls(sql));
    }

    // Taps the bar's class button: the kept picker shows.
    void tapClassButton()
    {
        ASSERT_TRUE(ui.tap("btnItemClass"));
        settle();
        ASSERT_TRUE(screen->itemClass_View()->view()->isVisible());
    }
    // Taps the big class of the row in the picker (its small classes come in).
    void tapBigClass(ItemClass_View* picker, int row)
    {
        auto* big = qobject_cast<ItemClass_Cell*>(picker->tabView()->cellForRowAtIndexPath(IndexPath{0, row}));
        ASSERT_NE(big, nullptr);
        ASSERT_TRUE(ui.tapWidget(big->btnClassName()));
        settle();
    }
    // Taps the small class of the row in the picker's small list; chosen: its id.
    void tapSmallClass(ItemClass_View* picker, int row, QString* chosen)
    {
        auto* small = qobject_cast<ItemClass_Cell*>(picker->itemClass_SmallClass()->tabView()->cellForRowAtIndexPath(IndexPath{0, row}));
        ASSERT_NE(small, nullptr);
        *chosen = picker->itemClass_SmallClass()->smallClassAray().at(row).cBigClassID;
        ASSERT_TRUE(ui.tapWidget(small->btnClassName()));
        settle();
    }

    Screen* screen = nullptr;
    QStringList opened;
    LauncherScreenRequest request;

private:
    QStringList m_faked;
};

} // namespace kova::test
