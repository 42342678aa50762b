// The simulator on the database files it serves: codes agree with what a terminal downloads.
#include "CommandSupport.h"
#include <QFileInfo>
#include <sqlite3.h>

using namespace command_test;

namespace {

// Runs one query and returns the first column of its rows as text, in the query's order. A failed
// open, a failed prepare and a query without rows all give an empty list, so a caller that needs
// data has to check for that itself.
QStringList column(const QString& file, const char* sql)
{
    QStringList out;
    sqlite3* db = nullptr;
    // Read-only mode keeps the test from changing the served file, and a wrong path fails instead
    // of creating an empty database.
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
            // A NULL value still adds an entry, as an empty string, so the list keeps one entry
            // per row and stays comparable with a reply list.
            while (sqlite3_step(st) == SQLITE_ROW)
                out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            // The statement must be finalized before the connection is closed; sqlite3_close
            // refuses to close while a statement is still open.
            sqlite3_finalize(st);
        }
    }
    // Closing stands outside the success branch because SQLite usually hands out a connection even
    // when opening fails. A null handle is accepted too.
    sqlite3_close(db);
    return out;
}

// Picks one attribute from each element of a reply list and keeps the reply's order, so the result
// can be compared entry by entry with what column() reads from the file.
QStringList codes(const ParsedReply& r, const char* list, const char* attr)
{
    QStringList out;
    for (const auto& e : r.list(list))
        out << e.value(QString::fromLatin1(attr));
    return out;
}

} // namespace

// The steps build on each other in one state: the table opened and the dish created here are what
// the snapshot is searched for at the end. The expected values are read from the file itself, so
// the test holds for other demo data too.
TEST(CommandDemoData, ServedDataFileAndServerStateAgree)
{
    auto state = possim::PosState::open(QString()); // the bundle's served files
    ASSERT_TRUE(state);
    const QString file = state->servedFile(QStringLiteral("KOVAData.db"));
    // Without a served file there is nothing to compare with, so the test is skipped rather than
    // failed.
    if (file.isEmpty())
        GTEST_SKIP() << "no served data file in " << state->dataDir().toStdString();
    possim::CommandProcessor p(*state);
    auto send = [&](const QString& d) { return parseReply(p.process(d)); };

    const ParsedReply tables = send(doc(QStringLiteral("<Request DevCode=\"07\" CMD=\"CTCX\"/>")));
    // Lists are compared in order, so a missing, extra or misplaced table fails the check. The
    // reply has to be sorted by code like the query.
    EXPECT_EQ(codes(tables, "PointList", "Code"), column(file, "SELECT cCode FROM KVB_Point ORDER BY cCode"));
    // Both sides are sorted by code again, so each state flag is compared with the flag of the
    // same table.
    EXPECT_EQ(codes(tables, "PointList", "CurrStateFlg"), column(file, "SELECT iCurrStateFlg FROM KVB_Point ORDER BY cCode"));
    const ParsedReply dishes = send(standard("ITEM", QString()));
    EXPECT_EQ(codes(dishes, "ItemList", "cCode"), column(file, "SELECT cCode FROM KVB_Item ORDER BY cCode"));
    // Temporary dishes are expected in the order they were inserted, unlike the ITEM list, which
    // is sorted by code.
    EXPECT_EQ(codes(send(standard("TEMPITEM", QString())), "ItemList", "cCode"),
              column(file, "SELECT cCode FROM KVB_Item WHERE iTempItemFlg=1 ORDER BY rowid"));
    // Every reservation names a table of the file.
    const QStringList pointIds = column(file, "SELECT cPointID FROM KVB_Point");
    // Reservations refer to a table by its cPointID, not by the cCode that the other commands
    // take.
    const QStringList rvTables = codes(send(doc(QStringLiteral("<Request DevCode=\"07\" CMD=\"RVBill\"/>"))), "BillList", "PointID");
    EXPECT_EQ(rvTables.size(), 3);
    for (const QString& id : rvTables)
        EXPECT_TRUE(pointIds.contains(id)) << id.toStdString();

    // Every table in use has a bill; a free table opens, takes an order of the file's first set
    // meal with its default parts, and shows it.
    const QStringList inUse = column(file, "SELECT cCode FROM KVB_Point WHERE iCurrStateFlg IN (3,5)");
    for (const QString& t : inUse)
        EXPECT_TRUE(send(standard("CXZD", QStringLiteral("<PointCode>%1</PointCode><BillType>0</BillType>").arg(t))).ok()) << t.toStdString();
    // On an empty list value(0) gives an empty string, so a file without a free table is caught by
    // the assertion below instead of crashing here.
    const QString freeTable = column(file, "SELECT cCode FROM KVB_Point WHERE iCurrStateFlg=1 ORDER BY cCode").value(0);
    // COALESCE lets a set meal with an unset price type count as type 0; a plain comparison would
    // drop the NULL rows.
    const QString setMeal = column(file, "SELECT cCode FROM KVB_Item WHERE iSetMealFlg=1 AND COALESCE(iSetMealPrType,0)=0 "
                                         "ORDER BY cCode").value(0);
    // The parts are linked to the set meal's cItemID, so the code used in orders is first turned
    // into that id.
    const QString setMealId = column(file, "SELECT cItemID FROM KVB_Item WHERE cCode='" + setMeal.toLatin1() + "'").value(0);
    const QStringList parts = column(file, "SELECT cCode FROM SetMeal_Def WHERE cSetMealID='" + setMealId.toLatin1() + "'");
    ASSERT_FALSE(freeTable.isEmpty());
    ASSERT_FALSE(parts.isEmpty());
    ASSERT_TRUE(send(standard("KT", QStringLiteral("<PointCode>%1</PointCode><PeopQty>2</PeopQty><UserCode>001</UserCode>"
                                                   "<SellEmpCode>(null)</SellEmpCode><CustomerID>(null)</CustomerID>")
                                        .arg(freeTable)))
                    .ok());
    // The head line of a set meal carries its own code in both ItemCode and SetMealCode; the
    // single argument fills both markers.
    QString items = QStringLiteral("<Item LineIndex=\"0\" ItemCode=\"%1\" Quantity=\"1\" Quantity_1=\"1\" SgQuantity=\"0\" "
                                   "SetMealCode=\"%1\" ChangeFlg=\"0\" ReplacedItemCode=\"\" ServeWay=\"\" MakeMeth=\"\" "
                                   "TastText=\"\" RequText=\"\"/>").arg(setMeal);
    // Each part names the set meal in SetMealCode. ChangeFlg 0 and an empty ReplacedItemCode mean
    // that nothing is swapped.
    for (const QString& part : parts)
        items += QStringLiteral("<Item LineIndex=\"0\" ItemCode=\"%1\" Quantity=\"1\" Quantity_1=\"1\" SgQuantity=\"0\" "
                                "SetMealCode=\"%2\" ChangeFlg=\"0\" ReplacedItemCode=\"\" ServeWay=\"01\" MakeMeth=\"\" "
                                "TastText=\"\" RequText=\"\"/>").arg(part, setMeal);
    const ParsedReply placed = send(standard("DC", QStringLiteral("<IsPresent>0</IsPresent><PointCode>%1</PointCode><UserCode>001</UserCode>"
                                                                  "<AuthNO>(null)</AuthNO><RemarkContent>(null)</RemarkContent>"
                                                                  "<PDAIndex>20240301-010101</PDAIndex><ItemList>%2</ItemList>")
                                                   .arg(freeTable, items)));
    ASSERT_TRUE(placed.ok()) << placed.text.toStdString();
    const ParsedReply billReply = send(standard("CXZD", QStringLiteral("<PointCode>%1</PointCode><BillType>1</BillType>").arg(freeTable)));
    // The by-order bill shows the head and every part on its own line: four parts would give five
    // lines.
    EXPECT_EQ(billReply.list("ItemList").size(), parts.size() + 1);
    // The total is the price of the head alone, which shows that default parts add nothing. The
    // file's number goes through formatMoney so that both sides have the same text form.
    EXPECT_EQ(billReply.value("AllMoney"),
              possim::formatMoney(column(file, "SELECT mStdPr FROM KVB_Item WHERE cCode='" + setMeal.toLatin1() + "'").value(0).toDouble()));

    // A published snapshot carries the state: the opened table, the new temporary dish.
    ASSERT_TRUE(send(standard("NEWTEMPITEM", QStringLiteral("<cItemName>农家蛋</cItemName><cUnitName>份</cUnitName>"
                                                           "<cItemClassCode>1002</cItemClassCode><mPrice>16</mPrice>")))
                    .ok());
    ASSERT_TRUE(state->publishSnapshot(true, false));
    // The same file name now leads to another path, while the first path still points to the file
    // as it was before.
    const QString copy = state->servedFile(QStringLiteral("KOVAData.db"));
    EXPECT_NE(copy, file);
    // This table was picked because its flag was 1 in the first file; the 3 comes from the KT
    // command above.
    EXPECT_EQ(column(copy, "SELECT iCurrStateFlg FROM KVB_Point WHERE cCode='" + freeTable.toLatin1() + "'"), QStringList{"3"});
    EXPECT_EQ(column(copy, "SELECT cName FROM KVB_Item WHERE cCode='90001' AND iTempItemFlg=1"), QStringList{"农家蛋"});
    // count(*) returns a row even when nothing matches, so "0" proves that the query ran. An empty
    // list could also mean that the file failed to open.
    EXPECT_EQ(column(file, "SELECT count(*) FROM KVB_Item WHERE cCode='90001'"), QStringList{"0"});
    // The flags true and false of the snapshot call give 0 here; the state tests get 1 for false
    // and true, and 2 when both downloads are offered.
    EXPECT_EQ(send(standard("CXGX", QString())).rootAttrs.value(QStringLiteral("UpdateFlg")), QStringLiteral("0"));
    // Asking for the update does not use it up; it stays pending after the poll.
    EXPECT_TRUE(state->pendingUpdate());
}
