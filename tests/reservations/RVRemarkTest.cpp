// The reservation whole-bill remark popover on the demo data: the free-text filter, what OK
// stores (ticked remarks in list order, then the text), the two reports, and that the submit
// sends exactly the stored remark.
#include "app/KOVAMenuAppDelegate.h"
#include "reservations/screens/RVAddOrder_FullRemarkDelegate.h"
#include "reservations/screens/Server_RVAddOrder_FullRemark.h"
#include "reservations/screens/Server_RVAddOrder_Submit.h"
#include "platform/PopoverController.h"
#include "platform/XmlElement.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include "support/DemoAppTest.h"
#include "support/EditFilterCases.h"
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <memory>

using namespace kova;
using namespace kova::test;

namespace {

// The filter is tested as a plain function, without a screen. A separator is refused only when
// nothing but separators is put in, and the length is judged on the text as it would be after the
// edit.
TEST(RVRemarkFilter, RefusesLoneSeparatorsAndTheTwentyFirstCharacter)
{
    // A case holds the present text, the start and length of the part replaced, the new characters
    // and the expected answer. Ten characters plus a paste of 11 would make 21 and are refused; 19
    // plus 1 make 20 and pass, and so does 20 less 1 plus 1.
    expectEdits({
        {"", 0, 0, "少辣", true},
        {"少辣", 2, 0, "@", false},
        {"少辣", 2, 0, ",", false},
        {"少辣", 2, 0, "|", false},
        {"少辣", 2, 0, "*", false},
        {"少辣", 2, 0, "~", false},
        {"少辣", 2, 0, "^", false},
        {"少辣", 2, 0, " ", false},
        {"少辣", 2, 0, ", ", false},          // a paste of separators only
        {"少辣", 2, 0, "a,b", true},          // mixed with other characters
        {"12345678901234567890", 20, 0, "x", false},
        {"1234567890123456789", 19, 0, "x", true},
        {"1234567890", 10, 0, "12345678901", false}, // pasted past 20
        {"12345678901234567890", 5, 1, "x", true},   // replacing keeps 20
        {"12345678901234567890", 19, 1, "", true},   // deleting
    }, &Server_RVAddOrder_FullRemark::acceptsEdit);
}

// Writes both reports into one log, so a test can check their order as well as their content. The
// first overload also closes the popover, as the log entry "close" suggests; the second notes the
// codes, a bar and the text, as in "05+01| 靠窗".
class Reports : public RVAddOrder_FullRemarkDelegate {
public:
    void fullRemarkSuccess(PopoverController* container) override
    {
        log << "close";
        // The popover is handed over as a pointer that may be null, and then there is nothing to
        // dismiss.
        if (container)
            container->dismissPopoverAnimated(false);
    }
    void fullRemarkSuccess(const QStringList& codes, const QString& text) override { log << codes.join('+') + "|" + text; }
    QStringList log;
};

class RVRemarkTest : public DemoAppTest {
protected:
    void SetUp() override
    {
        DemoAppTest::SetUp();
        ASSERT_TRUE(db()->execSqls({"DELETE FROM Online_RV",
                                    "INSERT INTO Online_RV (cPointName, cPointID, cRvID, cRemark, iRvState, iType) "
                                    "VALUES ('A01-大厅1', 'P01', 'RV1001', '0', 1, 2)"}));
    }
    QString stored() const
    {
        DBResultSet rs = db()->queryData("SELECT cRemark FROM Online_RV WHERE cRvID = 'RV1001'");
        return rs.next() ? rs.stringValue(0) : QString("<none>");
    }
    // Shows the remark screen in a popover. The screen gets its container only after the popover
    // is presented, and hands it back through the delegate when it asks to be closed.
    Server_RVAddOrder_FullRemark* open()
    {
        auto* screen = new Server_RVAddOrder_FullRemark();
        screen->setFullRemarkDelegate(&reports);
        screen->setCRVID("RV1001");
        popover = new PopoverController(screen);
        popover->setPopoverContentSize(Server_RVAddOrder_FullRemark::ContentSize);
        popover->presentPopoverFromRect(QRect(600, 60, 10, 10), window->rootViewController()->view(), PopoverArrowDirectionUp, false);
        screen->setContainer(popover);
        settle();
        remark = screen;
        return screen;
    }

    Reports reports;
    // Both are QPointers, because closing the popover may delete it and its screen while the test
    // still holds them.
    QPointer<PopoverController> popover;
    QPointer<Server_RVAddOrder_FullRemark> remark;
};

TEST_F(RVRemarkTest, OkStoresTheTickedRemarksInListOrderThenTheText)
{
    // Rows 4 and 0 are tapped in that order. The stored remark follows the list, with row 0 first,
    // while the reported codes follow the taps, 05 before 01. In the last case row 1 is tapped
    // twice and drops out, which leaves row 2 with code 03.
    struct Case {
        const char* what;
        QList<int> ticks; // rows, in the order tapped
        const char* text;
        const char* stored;
        const char* report;
    } cases[] = {
        {"two remarks and a text", {4, 0}, "靠窗", "生日宴请,请尽快上菜,靠窗", "05+01| 靠窗"},
        {"a text alone", {}, "靠窗", "靠窗", "| 靠窗"},
        {"nothing", {}, "", "", "| "},
        {"ticked and unticked", {1, 2, 1}, "", "有老人小孩", "03| "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log outlives a case, so without clearing it the second case would also see the
        // reports of the first.
        reports.log.clear();
        open();
        for (int row : c.ticks)
            ASSERT_TRUE(ui.pickRow("tabView", IndexPath::forRow(row, 0)));
        // The result of typing counts only when there is a text to type.
        ASSERT_TRUE(ui.type("tfRemark", QString::fromUtf8(c.text)) || !*c.text);
        if (std::string(c.what) == "two remarks and a text")
            saveScreenshot("ticked");
        ASSERT_TRUE(ui.tap("btnOK"));
        settle();
        // All cases write to the same reservation. The one with nothing chosen follows a stored
        // text, so it also shows that an empty remark replaces an older one.
        EXPECT_EQ(stored(), QString::fromUtf8(c.stored));
        EXPECT_EQ(reports.log, QStringList({"close", QString::fromUtf8(c.report)}));
        EXPECT_TRUE(popover.isNull() || !popover->isPopoverVisible());
    }
}

TEST_F(RVRemarkTest, TypingIsFilteredKeyByKey)
{
    open();
    // Each key is a separate edit, so the comma and the space are refused here, although a paste
    // such as "a,b" passes. Of the seven characters 少辣快 remain.
    ASSERT_TRUE(ui.type("tfRemark", "少@辣, 快*"));
    EXPECT_EQ(remark->tfRemark()->text(), "少辣快");
    remark->tfRemark()->clear();
    // The text has 21 characters, twice the numerals one to ten and one more; the last is refused.
    ASSERT_TRUE(ui.type("tfRemark", "一二三四五六七八九十一二三四五六七八九十多"));
    EXPECT_EQ(remark->tfRemark()->text().size(), 20);
}

TEST_F(RVRemarkTest, TheSubmitSendsTheStoredRemark)
{
    open();
    ASSERT_TRUE(ui.pickRow("tabView", IndexPath::forRow(0, 0)));
    ASSERT_TRUE(ui.type("tfRemark", "1008包厢"));
    ASSERT_TRUE(ui.tap("btnOK"));
    settle();
    auto* submit = new Server_RVAddOrder_Submit();
    submit->setCrVID("RV1001");
    // The dialog is not presented here, so its view is asked for before the order data is built.
    submit->view();
    submit->initOrderData();
    auto root = XmlElement::parse(submit->xml());
    ASSERT_TRUE(root.has_value());
    // The ticked remark and the text are joined by a comma, and the "00" inside 1008 stays.
    EXPECT_EQ(root->childText("RemarkContent"), "生日宴请,1008包厢");
    // Nothing has presented this dialog, so the test deletes it itself.
    delete submit;
}

} // namespace
