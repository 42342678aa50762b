// The movie player: a missing file, the play hook with the embedded controls, and the demo film
// decoded by the media backend where one works.
#include "platform/MoviePlayer.h"
#include "platform/Paths.h"
#include "support/Wait.h"
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMediaPlayer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QString film() { return kova::Paths::bundleFile(QStringLiteral("DemoData/Films/100101.mp4")); }

class MoviePlayerTest : public ::testing::Test {
protected:
    // With an observer set, playing is reported to it and no media player is created. The observer
    // is static and captures this fixture, so TearDown must remove it before the fixture goes.
    void SetUp() override { kova::MoviePlayer::setPlayObserver([this](const QString& path) { played << path; }); }
    void TearDown() override { kova::MoviePlayer::setPlayObserver({}); }
    QStringList played;
};

TEST_F(MoviePlayerTest, AMissingFileLeavesTheLayerEmpty)
{
    kova::MoviePlayer player;
    EXPECT_FALSE(player.setContentFile(QStringLiteral("/nonexistent/100101.mp4")));
    EXPECT_FALSE(player.hasContent());
    // Without content the request is dropped: it is neither counted nor passed to the observer.
    player.play();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.playRequests(), 0);
    EXPECT_TRUE(played.isEmpty());
    // A folder is no film either.
    EXPECT_FALSE(player.setContentFile(QFileInfo(film()).absolutePath()));
}

TEST_F(MoviePlayerTest, EmbeddedControlsPlayAndPause)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dish.mp4"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One byte will do, since the file has to exist but is not decoded in this test.
    f.write("x");
    f.close();

    kova::MoviePlayer player;
    QWidget host;
    // The host is declared after the player and destroyed before it, taking the view along as its
    // child.
    player.view()->setParent(&host);
    auto* button = player.view()->findChild<QPushButton*>(QStringLiteral("moviePlayerPlay"));
    ASSERT_NE(button, nullptr);
    // The host is never shown, so the test asks for the widget's own hidden flag; isVisible()
    // would be false either way.
    EXPECT_TRUE(button->parentWidget()->isHidden()) << "no controls until asked";
    player.setControlStyle(kova::MoviePlayer::ControlStyleEmbedded);
    EXPECT_FALSE(button->parentWidget()->isHidden());
    EXPECT_FALSE(button->isEnabled());

    ASSERT_TRUE(player.setContentFile(path));
    EXPECT_EQ(player.mediaPlayer(), nullptr) << "muted by the observer: nothing decoded";
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->text(), "播放");
    button->click();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(button->text(), "暂停");
    button->click();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(button->text(), "播放");
    // Two clicks, one entry: pausing is not reported.
    EXPECT_EQ(played, QStringList{path});
}

TEST(MoviePlayer, TheBundleShipsADemoFilmThatDecodes)
{
    if (!QFileInfo(film()).isFile())
        GTEST_SKIP() << "built without ffmpeg: no demo film";
    // A plain test without the fixture, so no observer is set and a real media player is made.
    kova::MoviePlayer player;
    ASSERT_TRUE(player.setContentFile(film()));
    QMediaPlayer* media = player.mediaPlayer();
    ASSERT_NE(media, nullptr);
    if (!media->isAvailable())
        GTEST_SKIP() << "no media backend on this machine";
    // An error ends the wait too, so a film that fails to decode does not use up the 10 seconds.
    EXPECT_TRUE(kova::test::waitUntil(
        [&] { return media->mediaStatus() == QMediaPlayer::LoadedMedia || media->error() != QMediaPlayer::NoError; }, 10000));
    EXPECT_EQ(media->error(), QMediaPlayer::NoError) << media->errorString().toStdString();
    EXPECT_TRUE(media->hasVideo());
    // In milliseconds: 5700 to 6300 passes.
    EXPECT_NEAR(media->duration(), 6000, 300);
    auto* time = player.view()->findChild<QLabel*>(QStringLiteral("moviePlayerTime"));
    ASSERT_NE(time, nullptr);
    // A film slightly under 6 seconds may show as 0:05 when the label cuts off the fraction.
    EXPECT_TRUE(time->text().endsWith(QStringLiteral("0:06")) || time->text().endsWith(QStringLiteral("0:05"))) << time->text().toStdString();
}

} // namespace
