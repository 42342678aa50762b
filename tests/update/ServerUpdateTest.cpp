// The dish price and state refresh: "ITEM" from the simulator written into KVB_Item.
#include "support/UpdateTestSupport.h"
#include "update/Server_Update.h"

using namespace kova::test;

namespace {

// Works on a writable copy of the simulator's dish database with two rows added, and reads the
// results straight from that file instead of from the screen.
class ServerUpdateTest : public UpdateTest {
protected:
    void prepareDocuments() override
    {
        QDir().mkpath(kova::Paths::documents());
        ASSERT_TRUE(QFile::copy(kova::Paths::bundleFile(QStringLiteral("possim/KOVAData.db")), doc(QStringLiteral("KOVAData.db"))));
        // A copy takes over the permissions of its source, which may be read-only, and the inserts
        // below need to write.
        QFile::setPermissions(doc(QStringLiteral("KOVAData.db")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // LOCAL is there to show that dishes outside the reply are left alone. The doubled
        // apostrophe is SQL's way of writing one, so the stored code is O'Brien.
        ASSERT_TRUE(execSql(doc(QStringLiteral("KOVAData.db")),
                            QStringLiteral("insert into KVB_Item (cItemID, cCode, mStdPr, iStopFlg) values ('L1', 'LOCAL', 5.5, 0);"
                                           "insert into KVB_Item (cItemID, cCode, mStdPr, iStopFlg) values ('Q1', 'O''Brien', 1, 0);")));
    }
    Server_Update* open()
    {
        auto* s = new Server_Update();
        s->setModalPresentationStyle(kova::ViewController::FormSheet);
        root()->presentViewController(s, false);
        return s;
    }
    // Looks through all visible alerts, since more than one may be open, and needs both the title
    // and the text to match.
    static bool alertWith(const QString& message)
    {
        for (kova::AlertView* a : kova::AlertView::visibleAlerts())
            if (a->message() == message && a->title() == QStringLiteral("提示"))
                return true;
        return false;
    }
    // Both arguments go into the SQL as they are. A column may therefore be an expression such as
    // typeof(mStdPr), and a caller must double any apostrophe in the code.
    QString item(const QString& code, const QString& column) const
    {
        return scalar(sys()->DataDB(), QStringLiteral("select %1 from KVB_Item where cCode='%2'").arg(column, code));
    }
};

TEST_F(ServerUpdateTest, ReplyIsWrittenIntoTheDishTable)
{
    startServer();
    // As the checks below show, the values after the price are sold out, stopped, limited and the
    // remaining quantity. The two dishes set different flags, so a mix-up of columns would be
    // noticed.
    server->state().setDish(QStringLiteral("100103"), 12.5, true, false, true, 3.5);
    server->state().setDish(QStringLiteral("100104"), 20, false, true, false, 0);
    Server_Update* s = open();
    s->btnUpdateClicked();
    ASSERT_TRUE(spinUntil([&] { return alertWith(QStringLiteral("更新完成.")); }, 30000));
    EXPECT_EQ(item(QStringLiteral("100103"), QStringLiteral("mStdPr")), QStringLiteral("12.5"));
    // SQLite keeps a type with each value, so this tells a price written as a number from the same
    // digits written as text.
    EXPECT_EQ(item(QStringLiteral("100103"), QStringLiteral("typeof(mStdPr)")), QStringLiteral("real"));
    EXPECT_EQ(item(QStringLiteral("100103"), QStringLiteral("iSelloutFlg")), QStringLiteral("1"));
    EXPECT_EQ(item(QStringLiteral("100103"), QStringLiteral("typeof(iSelloutFlg)")), QStringLiteral("integer"));
    EXPECT_EQ(item(QStringLiteral("100103"), QStringLiteral("iSaleLimitFlg")), QStringLiteral("1"));
    EXPECT_EQ(item(QStringLiteral("100103"), QStringLiteral("mCurrSaleQty")), QStringLiteral("3.5"));
    EXPECT_EQ(item(QStringLiteral("100104"), QStringLiteral("iStopFlg")), QStringLiteral("1"));
    // Compared as a number, because a whole price may be read back as 20 or as 20.0.
    EXPECT_EQ(item(QStringLiteral("100104"), QStringLiteral("mStdPr")).toDouble(), 20.0);
    // A dish the reply does not name keeps its values.
    EXPECT_EQ(item(QStringLiteral("LOCAL"), QStringLiteral("mStdPr")), QStringLiteral("5.5"));
}

TEST_F(ServerUpdateTest, RefusedReplyShowsItsMessageAndWritesNothing)
{
    startServer();
    // Gives the simulator values of its own for this dish, so that a write in spite of the refusal
    // could show up in the price.
    server->state().setDish(QStringLiteral("100103"), 12.5, true, false, false, 0);
    server->commands().refuse(QStringLiteral("ITEM"), QStringLiteral("菜品数据暂不可用"));
    const QString before = item(QStringLiteral("100103"), QStringLiteral("mStdPr"));
    Server_Update* s = open();
    s->btnUpdateClicked();
    ASSERT_TRUE(spinUntil([&] { return alertWith(QStringLiteral("菜品数据暂不可用")); }));
    // A success alert or a late write would come after the refusal message, so both get a moment
    // to appear.
    spinBriefly(50);
    EXPECT_FALSE(alertWith(QStringLiteral("更新完成.")));
    EXPECT_EQ(item(QStringLiteral("100103"), QStringLiteral("mStdPr")), before);
}

TEST_F(ServerUpdateTest, ReplyWithoutListAndIncompleteElements)
{
    startServer();
    // The first element lacks iStopFlg and the second has a price that is no number. The third is
    // complete but has another element name and comes last, so it is reached only if the bad ones
    // are skipped without ending the run.
    struct Case {
        const char* what;
        QString reply;
    };
    const QList<Case> cases = {
        {"no list", QStringLiteral("<Response Result=\"1\"><Msg></Msg></Response>")},
        {"missing value and non-number",
         QStringLiteral("<Response Result=\"1\"><Msg></Msg><ItemList>"
                        "<Item cCode=\"100101\" mStdPr=\"1\" iSaleLimitFlg=\"0\" mCurrSaleQty=\"0\" iSelloutFlg=\"1\"/>"
                        "<Item cCode=\"100102\" mStdPr=\"abc\" iSaleLimitFlg=\"0\" mCurrSaleQty=\"0\" iSelloutFlg=\"1\" iStopFlg=\"0\"/>"
                        "<Dish cCode=\"O'Brien\" mStdPr=\"7.25\" iSaleLimitFlg=\"0\" mCurrSaleQty=\"0\" iSelloutFlg=\"1\" iStopFlg=\"0\"/>"
                        "</ItemList></Response>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The simulator sends the given text in place of its own answer, which allows replies it
        // would not produce itself.
        server->faults().soap = possim::Faults::Soap::ReplaceReply;
        server->faults().soapReply = c.reply;
        Server_Update* s = open();
        s->btnUpdateClicked();
        ASSERT_TRUE(spinUntil([&] { return alertWith(QStringLiteral("更新完成.")); }, 30000));
        // An alert left over from this round would satisfy alertWith() in the next one before its
        // reply had arrived.
        for (kova::AlertView* a : kova::AlertView::visibleAlerts())
            delete a;
        // The screen is closed so that the next round can present a new one from the root.
        s->dismissViewControllerAnimated(false);
        spinBriefly(10);
    }
    // Still the price from the copied file: an element with a missing value is skipped whole, and
    // its valid price of 1 is not written either.
    EXPECT_EQ(item(QStringLiteral("100101"), QStringLiteral("mStdPr")), QStringLiteral("58.0"));
    EXPECT_EQ(item(QStringLiteral("100102"), QStringLiteral("mStdPr")), QStringLiteral("68.0"));
    // Any element name; the apostrophe is matched exactly.
    EXPECT_EQ(item(QStringLiteral("O''Brien"), QStringLiteral("mStdPr")), QStringLiteral("7.25"));
    EXPECT_EQ(item(QStringLiteral("O''Brien"), QStringLiteral("iSelloutFlg")), QStringLiteral("1"));
}

} // namespace
