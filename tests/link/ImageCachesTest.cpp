// The picture cache on small fixture databases: the three steps, clearing and compacting,
// a second run, failed writes, and safe file names.
#include "support/UpdateTestSupport.h"
#include "link/transfer/ImageCaches.h"
#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QImage>
#include <QPointer>

using namespace kova::test;

namespace {

// Keeps the reports in order and counts the ends instead of setting a flag, so a run that ended
// twice would be noticed.
struct Receiver : InitImageCachesDelegate {
    void ImageCaches(const QString& text, float Progress) override { reports << qMakePair(text, Progress); }
    void ImageCachesFinish() override { ++finishes; }
    QList<QPair<QString, float>> reports;
    int finishes = 0;
};

// Digits for an SQLite blob literal, so the byte 0xFF becomes ff inside x'...'.
QString hexOf(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex()); }

// JPEG is lossy, so a colour read back from such a picture can be compared only roughly, not for
// equality.
QByteArray jpegOf(int w, int h, Qt::GlobalColor color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return out;
}

// The view renames bPic1 to bSmallPic and bPic2 to bBigPic. Through the left join a dish without a
// picture row still appears, with nulls for both.
const char* kDataSchema =
    "create table KVB_Item (cItemID text, cCode text);"
    "create table KVB_ItemPic (cItemID text, bPic1 blob, bPic2 blob);"
    "create view ItemView as select i.cItemID, i.cCode, p.bPic1 as bSmallPic, p.bPic2 as bBigPic "
    "from KVB_Item i left join KVB_ItemPic p on p.cItemID = i.cItemID;";

class ImageCachesTest : public UpdateTest {
protected:
    // Fills the documents folder with both databases. Tests that need other contents change them
    // by SQL before they call run().
    void prepareDocuments() override
    {
        QDir().mkpath(kova::Paths::documents());
        QString data = QString::fromLatin1(kDataSchema);
        data += QStringLiteral("insert into KVB_Item values ('i1','A01'),('i2','A02'),('i3','A03'),('i4','NOPIC');");
        // A01 and A02 have both pictures, A03 only a big one and NOPIC neither. Three dishes
        // therefore have something to write, which is the 3 in the expected progress texts.
        data += QStringLiteral("insert into KVB_ItemPic values ('i1', x'%1', x'%2'), ('i2', x'%1', x'%2'), ('i3', null, x'%2'), ('i4', null, null);")
                    .arg(QStringLiteral("0102030405"), QStringLiteral("A1A2A3A4A5A6"));
        ASSERT_TRUE(execSql(doc(QStringLiteral("KOVAData.db")), data));
        QString menu = QStringLiteral("create table KMK_Page (cGuid text, bgPic blob, bgPicComplete blob, iType int);"
                                      "create table KMK_ConfInfo (CName text, CValue text);"
                                      "insert into KMK_ConfInfo values ('数据库版本号', '2');");
        // P1 holds a real JPEG, P2 bytes that are no picture, and P3 no background at all. P3 is
        // left out of the count, so the page step runs to 2.
        menu += QStringLiteral("insert into KMK_Page values ('P1', x'%1', x'01', 2), ('P2', x'6E6F7420616E20696D616765', x'02', 2), ('P3', null, x'03', 2);")
                    .arg(hexOf(jpegOf(800, 600, Qt::red)));
        ASSERT_TRUE(execSql(doc(QStringLiteral("KOVAMenu.db")), menu));
    }

    // Runs one whole pass and returns its Receiver, which the fixture owns until the test ends.
    // The ImageCaches object is not deleted here because it deletes itself when done.
    Receiver* run()
    {
        auto* receiver = new Receiver;
        receivers.emplace_back(receiver);
        (new ImageCaches(receiver, sys()))->initImageCaches();
        // EXPECT rather than ASSERT, since ASSERT can only be used in functions that return
        // nothing.
        EXPECT_TRUE(spinUntil([&] { return receiver->finishes > 0; }, 20000));
        // Keeps the loop turning a little after the end, so a second end or a late report would
        // still be recorded.
        spinBriefly(20);
        return receiver;
    }
    // Joins text and fraction with two decimals, so 1/3 becomes "0.33" and the tests need not
    // compare floats exactly.
    static QStringList texts(const Receiver* r)
    {
        QStringList out;
        for (const auto& [text, fraction] : r->reports)
            out << QStringLiteral("%1 %2").arg(text).arg(double(fraction), 0, 'f', 2);
        return out;
    }
    QString small(const QString& code) const { return ImageCaches::smallImagePath(code); }
    QString big(const QString& code) const { return ImageCaches::bigImagePath(code); }
    std::vector<std::unique_ptr<Receiver>> receivers;
};

TEST_F(ImageCachesTest, FirstRunWritesEveryPictureThenClearsAndCompacts)
{
    Receiver* r = run();
    EXPECT_EQ(r->finishes, 1);
    // Each step counts from 1 and has its own fraction: 1/3, 2/3, 3/3 for dishes, then 1/2, 2/2
    // for pages. No library lines appear, as this menu database has no library table. The waiting
    // text closes the list.
    EXPECT_EQ(texts(r), (QStringList{
                            QStringLiteral("菜品档案处理中(1/3 ) 0.33"),
                            QStringLiteral("菜品档案处理中(2/3 ) 0.67"),
                            QStringLiteral("菜品档案处理中(3/3 ) 1.00"),
                            QStringLiteral("菜谱档案处理中(1/2 ) 0.50"),
                            QStringLiteral("菜谱档案处理中(2/2 ) 1.00"),
                            QStringLiteral("等待完成... 1.00"),
                        }));
    // Dish pictures are copied as they are. These five bytes are no image and still arrive
    // unchanged.
    EXPECT_EQ(fileBytes(small(QStringLiteral("A01"))), QByteArray::fromHex("0102030405"));
    EXPECT_EQ(fileBytes(big(QStringLiteral("A02"))), QByteArray::fromHex("A1A2A3A4A5A6"));
    // Only a big picture: no small file.
    EXPECT_TRUE(QFileInfo::exists(big(QStringLiteral("A03"))));
    EXPECT_FALSE(QFileInfo::exists(small(QStringLiteral("A03"))));
    EXPECT_FALSE(QFileInfo::exists(big(QStringLiteral("NOPIC"))));
    // Page backgrounds are redrawn at 1024 x 748; one that is no picture gives a blank page.
    for (const QString& page : {QStringLiteral("P1"), QStringLiteral("P2")}) {
        const QImage written(ImageCaches::menuImagePath(page));
        EXPECT_EQ(written.size(), QSize(1024, 748)) << page.toStdString();
    }
    // Compression shifts the colour slightly, so a strong red is enough. It also tells P1 from a
    // blank dark page; the size check alone would not.
    EXPECT_GT(QImage(ImageCaches::menuImagePath(QStringLiteral("P1"))).pixelColor(500, 300).red(), 200);
    // A null background writes no file, unlike unreadable bytes, which give a blank page.
    EXPECT_FALSE(QFileInfo::exists(ImageCaches::menuImagePath(QStringLiteral("P3"))));
    // Columns emptied; menu version 2 also empties bgPicComplete; no library table touched.
    EXPECT_EQ(scalar(sys()->DataDB(), QStringLiteral("select count(*) from KVB_ItemPic where bPic1 is not null or bPic2 is not null")),
              QStringLiteral("0"));
    EXPECT_EQ(scalar(sys()->MenuDB(), QStringLiteral("select count(*) from KMK_Page where bgPic is not null or bgPicComplete is not null")),
              QStringLiteral("0"));
    EXPECT_FALSE(logs->contains(QStringLiteral("KMK_ImgLibrary")));
}

TEST_F(ImageCachesTest, SecondRunOnlyReportsItsEndAndLeavesTheFiles)
{
    run();
    // An unchanged time stamp shows that the second run did not write the file again, which
    // comparing its contents could not show.
    const QDateTime written = QFileInfo(small(QStringLiteral("A01"))).lastModified();
    Receiver* second = run();
    EXPECT_EQ(second->finishes, 1);
    // The first run emptied the columns, so no picture is left to count. Even the waiting text is
    // not sent.
    EXPECT_TRUE(second->reports.isEmpty());
    EXPECT_EQ(QFileInfo(small(QStringLiteral("A01"))).lastModified(), written);
    EXPECT_TRUE(QFileInfo::exists(ImageCaches::menuImagePath(QStringLiteral("P1"))));
}

TEST_F(ImageCachesTest, FailedWritesKeepThePicturesInTheDatabase)
{
    // A file where the dish folder should be: no dish picture can be written.
    QDir().mkpath(kova::Paths::caches());
    // A plain file under this name makes it impossible to create a folder there, so every dish
    // write fails.
    QFile blocker(kova::Paths::caches() + QStringLiteral("/ItemImages"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Receiver* r = run();
    EXPECT_EQ(r->finishes, 1);
    // All three big pictures are still stored. A column may be emptied only once its pictures are
    // on disk, because the database holds the only copy until then.
    EXPECT_EQ(scalar(sys()->DataDB(), QStringLiteral("select count(*) from KVB_ItemPic where bPic2 is not null")), QStringLiteral("3"));
    EXPECT_TRUE(logs->contains(QStringLiteral("图片写入失败")));
    // The page step wrote everything, so its column is emptied all the same.
    EXPECT_EQ(scalar(sys()->MenuDB(), QStringLiteral("select count(*) from KMK_Page where bgPic is not null")), QStringLiteral("0"));

    // Once the folder can be made, the next run writes them and empties the column.
    QFile::remove(kova::Paths::caches() + QStringLiteral("/ItemImages"));
    // The same data serves for the retry: the pictures kept by the failed run are written now, and
    // only then is the column emptied.
    run();
    EXPECT_TRUE(QFileInfo::exists(big(QStringLiteral("A03"))));
    EXPECT_EQ(scalar(sys()->DataDB(), QStringLiteral("select count(*) from KVB_ItemPic where bPic2 is not null")), QStringLiteral("0"));
}

TEST_F(ImageCachesTest, LibraryPicturesWithoutPageBackgroundsCreateTheFolder)
{
    // With every page background null the page step writes nothing, so the library step cannot
    // rely on it for the folder. L2 has no picture and is not counted, hence 1/1.
    ASSERT_TRUE(execSql(sys()->MenuDB(), QStringLiteral("update KMK_Page set bgPic=null;"
                                                        "update KMK_ConfInfo set CValue='1';"
                                                        "create table KMK_ImgLibrary (cGuid text, ImgLibPic blob);"
                                                        "insert into KMK_ImgLibrary values ('L1', x'89504E47'), ('L2', null);")));
    Receiver* r = run();
    EXPECT_TRUE(texts(r).contains(QStringLiteral("菜谱素材处理中(1/1 ) 1.00")));
    // Library pictures are stored byte for byte, not redrawn like page backgrounds.
    EXPECT_EQ(fileBytes(ImageCaches::menuResPath(QStringLiteral("L1"))), QByteArray::fromHex("89504E47"));
    EXPECT_EQ(scalar(sys()->MenuDB(), QStringLiteral("select count(*) from KMK_ImgLibrary where ImgLibPic is not null")), QStringLiteral("0"));
    // Version 1: bgPicComplete stays.
    EXPECT_EQ(scalar(sys()->MenuDB(), QStringLiteral("select count(*) from KMK_Page where bgPicComplete is not null")), QStringLiteral("3"));
}

TEST_F(ImageCachesTest, CodesFromTheDatabaseCannotLeaveTheCacheFolder)
{
    // The codes hold a path up to the documents folder, a separator, a parent folder and a line
    // break. SQLite's char(10) gives the same character as \n in the list below.
    ASSERT_TRUE(execSql(sys()->DataDB(), QStringLiteral("insert into KVB_Item values ('e1', '../../Documents/KOVAData'), ('e2', 'a/b'),"
                                                        "('e3', '..'), ('e4', 'x' || char(10) || 'y');"
                                                        "insert into KVB_ItemPic values ('e1', x'EE', x'EE'), ('e2', x'EE', null),"
                                                        "('e3', x'EE', null), ('e4', x'EE', null);")));
    run();
    const QDir smallDir(kova::Paths::caches() + QStringLiteral("/ItemImages/SmallImages"));
    for (const QString& code : {QStringLiteral("../../Documents/KOVAData"), QStringLiteral("a/b"), QStringLiteral(".."),
                               QStringLiteral("x\ny")}) {
        const QString path = ImageCaches::smallImagePath(code);
        // The folder part of the path must be the small picture folder itself. A separator or ".."
        // that took effect would change it.
        EXPECT_EQ(QFileInfo(path).absolutePath(), smallDir.absolutePath()) << path.toStdString();
        EXPECT_EQ(fileBytes(path), QByteArray::fromHex("EE")) << path.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(kova::Paths::caches() + QStringLiteral("/ItemImages/a")));
    // Four dishes from the fixture and four added here. That the table can still be read shows
    // that the first code did not overwrite the database.
    EXPECT_EQ(scalar(sys()->DataDB(), QStringLiteral("select count(*) from KVB_Item")), QStringLiteral("8"));
}

TEST(ImageCachesNames, SafeFileNames)
{
    struct Case {
        QString value, name;
    };
    // Escapes are a percent sign and two hex digits, so a slash (0x2F) becomes %2F. The percent
    // sign is escaped as %25, which keeps escapes apart from values that look like them. An empty
    // value becomes a lone percent sign, which no escape can produce. Dots change only when they
    // make up the whole name as "." or "..".
    const QList<Case> cases = {
        {QStringLiteral("100101"), QStringLiteral("100101")},
        {QStringLiteral("A-01_b"), QStringLiteral("A-01_b")},
        {QStringLiteral("红烧肉"), QStringLiteral("红烧肉")},
        {QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"), QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}")},
        {QStringLiteral(".."), QStringLiteral("%2E%2E")},
        {QStringLiteral("1.5"), QStringLiteral("1.5")},
        {QStringLiteral("a/b"), QStringLiteral("a%2Fb")},
        {QStringLiteral("a\\b"), QStringLiteral("a%5Cb")},
        {QStringLiteral("x\ny"), QStringLiteral("x%0Ay")},
        {QStringLiteral("50%"), QStringLiteral("50%25")},
        {QString(), QStringLiteral("%")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageCaches::safeFileName(c.value), c.name) << c.value.toStdString();
    // Distinct values stay distinct, long ones stay within a file name's limit.
    EXPECT_NE(ImageCaches::safeFileName(QStringLiteral("a/b")), ImageCaches::safeFileName(QStringLiteral("a%2Fb")));
    const QString longA = QString(300, QLatin1Char('a'));
    // Agrees with longA in its first 300 characters, so names shortened by cutting alone would be
    // equal.
    const QString longB = longA + QLatin1Char('b');
    // Measured in encoded bytes, not characters. With the four of ".jpg" a name of 247 comes to
    // 251, below the limit of 255.
    EXPECT_LE(QFile::encodeName(ImageCaches::safeFileName(longA)).size(), 247);
    EXPECT_NE(ImageCaches::safeFileName(longA), ImageCaches::safeFileName(longB));
}

// Values drawn from the characters that matter to the mapping: plain ones, its own markers,
// separators, control characters, dots, wide characters and lone surrogates.
QString generatedValue(QRandomGenerator& random)
{
    static const QString alphabet = QStringLiteral("aZ09-_ .%~/\\:红烧肉{}") + QChar(0) + QChar(0x1f) + QChar(0x7f) + QChar(0x85);
    // About one value in four may have up to 259 characters, the others up to 11. Both shortened
    // and short names are covered, and a length of 0 gives the empty value.
    const int length = int(random.bounded(random.bounded(4) == 0 ? 260 : 12));
    QString out;
    for (int i = 0; i < length; ++i) {
        // Of twelve equal draws one gives a surrogate, one a wide character from 0x4E00 to 0x9DFF,
        // and ten a character of the alphabet.
        switch (random.bounded(12)) {
        case 0:
            // Two of these in a row can happen to form a valid pair, which is why the check in the
            // test below steps over pairs.
            out += QChar(char16_t(0xd800 + random.bounded(0x800))); // lone surrogate
            break;
        case 1:
            out += QChar(char16_t(0x4e00 + random.bounded(0x5000)));
            break;
        default:
            out += alphabet.at(int(random.bounded(alphabet.size())));
        }
    }
    return out;
}

TEST(ImageCachesNames, TheMappingIsInjectiveAndEveryNameFitsTheFileSystem)
{
    // A fixed seed draws the same values in every run, so a failure can be repeated.
    QRandomGenerator random(7);
    QHash<QString, QString> valueOf;
    QList<QString> values;
    for (int i = 0; i < 20000; ++i)
        values << generatedValue(random);
    // Crafted: a long value's shortened name written out as a short value of its own.
    const QString longValue = QString(101, QLatin1Char('x'));
    // The shortened name is itself used as a value. It must map to something else, or two values
    // would share one file.
    values << longValue << ImageCaches::safeFileName(longValue) << QStringLiteral(".") << QStringLiteral("..")
           << QStringLiteral("%2E") << QStringLiteral("~") << QString();
    for (const QString& value : values) {
        const QString name = ImageCaches::safeFileName(value);
        const auto seen = valueOf.constFind(name);
        // Short values repeat among 20000 draws. That is allowed, as the same value gives the same
        // name; only a different value behind a known name is a failure.
        ASSERT_TRUE(seen == valueOf.constEnd() || *seen == value)
            << "two values share " << name.toStdString();
        valueOf.insert(name, value);
        ASSERT_FALSE(name.isEmpty());
        ASSERT_NE(name, QStringLiteral("."));
        ASSERT_NE(name, QStringLiteral(".."));
        for (qsizetype i = 0; i < name.size(); ++i) {
            const QChar c = name.at(i);
            // A high surrogate followed by a low one is a single valid character, so both halves
            // are passed over. A surrogate that reaches the check below stands alone.
            if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
                ++i;
                continue;
            }
            // Rules out both separators, control characters below 0x20, 0x7F, the range 0x80 to
            // 0x9F and lone surrogates.
            ASSERT_FALSE(c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f
                         || (c.unicode() >= 0x80 && c.unicode() < 0xa0) || c.isSurrogate())
                << name.toStdString();
        }
        // With the picture suffix, within the 255 bytes of a name as the file system writes it.
        ASSERT_LE(QFile::encodeName(name + QStringLiteral(".jpg")).size(), 255) << value.size();
        // The name survives the file system's encoding unchanged.
        ASSERT_EQ(QFile::decodeName(QFile::encodeName(name)), name);
    }
}

TEST(ImageCachesNames, WhatAFileNameCanHoldStaysAsItIs)
{
    // Dots, colons and other characters a name can hold are not escaped: the demo pictures
    // are written under the same names that the readers look for.
    for (const char* plain : {"1.5", "A:01", "a b", "{6F9619FF-8B86-D011-B42D-00C04FC964FF}", "红烧肉.大", "..a", ".hidden"})
        EXPECT_EQ(ImageCaches::safeFileName(QString::fromUtf8(plain)), QString::fromUtf8(plain)) << plain;
    // A tilde at the start does not stay as it is; its code 0x7E gives %7E.
    EXPECT_EQ(ImageCaches::safeFileName(QStringLiteral("~1")), QStringLiteral("%7E1"));
    EXPECT_EQ(ImageCaches::safeFileName(QStringLiteral(".")), QStringLiteral("%2E"));
}

TEST_F(ImageCachesTest, DetachedReceiverHearsNothing)
{
    Receiver receiver;
    // Becomes null when the object deletes itself, which is the only sign of the end once no
    // delegate is set.
    QPointer<ImageCaches> caches = new ImageCaches(&receiver, sys());
    caches->initImageCaches();
    // Detached after the start and before the loop turns. The empty lists below therefore also
    // show that the starting call itself reports nothing.
    caches->setDelegate(nullptr);
    ASSERT_TRUE(spinUntil([&] { return caches.isNull(); }, 20000));
    EXPECT_EQ(receiver.finishes, 0);
    EXPECT_TRUE(receiver.reports.isEmpty());
    // Losing the receiver does not stop the work; the pictures are written all the same.
    EXPECT_TRUE(QFileInfo::exists(small(QStringLiteral("A01"))));
}

} // namespace
