// The audio player: a missing file, the play hook, and a real play where audio works.
#include "platform/AudioPlayer.h"
#include "platform/Paths.h"
#include "support/Wait.h"
#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

QString chime() { return kova::Paths::bundleFile(QStringLiteral("Sound/tips.mp3")); }

TEST(AudioPlayer, TheBundleShipsTheChime)
{
    QFileInfo f(chime());
    ASSERT_TRUE(f.isFile()) << chime().toStdString();
    // The size floor rules out an empty or stub file, which isFile() alone would accept.
    EXPECT_GT(f.size(), 1000);
    QFile file(chime());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(3);
    // An ID3 tag or an MPEG frame sync.
    EXPECT_TRUE(head.startsWith("ID3") || (uchar(head[0]) == 0xff && (uchar(head[1]) & 0xe0) == 0xe0));
}

TEST(AudioPlayer, PlayRequestsReachTheHookAndAMissingFilePlaysNothing)
{
    QStringList heard;
    // The observer is static, so it hears every player, and it holds a reference to the local
    // list.
    kova::AudioPlayer::setPlayObserver([&](const QString& path) { heard << path; });
    kova::AudioPlayer missing(QStringLiteral("/nonexistent/tips.mp3"));
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_FALSE(missing.play());
    kova::AudioPlayer player(chime());
    EXPECT_TRUE(player.isLoaded());
    // Muted: no media player is ever made.
    EXPECT_EQ(player.mediaPlayer(), nullptr);
    // With the observer set, play() returns true although there is no media player: the request
    // counts as taken.
    EXPECT_TRUE(player.play());
    EXPECT_TRUE(player.play());
    // Two requests give two entries. The refused play() of the missing file is neither heard nor
    // counted.
    EXPECT_EQ(heard, (QStringList{chime(), chime()}));
    EXPECT_EQ(player.playRequests(), 2);
    EXPECT_EQ(missing.playRequests(), 0);
    // Cleared before heard goes out of scope, since later tests call play() too and would reach a
    // dead list.
    kova::AudioPlayer::setPlayObserver({});
}

TEST(AudioPlayer, TheMediaBackendDecodesTheChimeWithoutAnOutput)
{
    // Comes before the first QMediaPlayer, because Qt Multimedia settles on its backend when it is
    // first used.
    kova::selectMediaBackend();
    QMediaPlayer media;
    if (!media.isAvailable())
        GTEST_SKIP() << "no media backend on this machine";
    // No audio output: the file is decoded to nowhere.
    media.setSource(QUrl::fromLocalFile(chime()));
    // Loading is asynchronous. The wait also ends on an error, so a failure shows up in the next
    // check without using the full 10 seconds.
    EXPECT_TRUE(kova::test::waitUntil(
        [&] { return media.mediaStatus() == QMediaPlayer::LoadedMedia || media.error() != QMediaPlayer::NoError; }, 10000));
    EXPECT_EQ(media.error(), QMediaPlayer::NoError) << media.errorString().toStdString();
    // Durations are in milliseconds, so the chime must last between 0.3 and 3 seconds.
    EXPECT_GT(media.duration(), 300);
    EXPECT_LT(media.duration(), 3000);
}

TEST(AudioPlayer, WithoutASoundDeviceItStaysSilent)
{
    // The skip condition is the reverse of the next test's, so a machine runs one of the two.
    if (!QMediaDevices::audioOutputs().isEmpty())
        GTEST_SKIP() << "this machine has a sound device";
    kova::AudioPlayer player(chime());
    // Being loaded depends on the file and not on a device.
    EXPECT_TRUE(player.isLoaded());
    EXPECT_FALSE(player.play());
    EXPECT_EQ(player.mediaPlayer(), nullptr);
    EXPECT_FALSE(player.isPlaying());
}

TEST(AudioPlayer, PlaysTheRealFileWhereTheMachineHasASoundDevice)
{
    if (QMediaDevices::audioOutputs().isEmpty())
        GTEST_SKIP() << "no sound device on this machine";
    kova::AudioPlayer player(chime());
    ASSERT_NE(player.mediaPlayer(), nullptr);
    ASSERT_TRUE(player.play());
    QMediaPlayer* media = player.mediaPlayer();
    EXPECT_TRUE(kova::test::waitUntil(
        [&] { return media->mediaStatus() == QMediaPlayer::EndOfMedia || media->error() != QMediaPlayer::NoError; }, 10000))
        << int(media->mediaStatus()) << " " << QMediaDevices::audioOutputs().size();
    EXPECT_EQ(media->error(), QMediaPlayer::NoError) << media->errorString().toStdString();
}

} // namespace
