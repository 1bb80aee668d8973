// Why a panel's audio or video did not play: what QtMultimedia's and libmpv's reports are sorted
// into, the sentence and the retry of each kind, which report a failed player keeps, and the
// byte ranges the local backend serves its media with (without them a video cannot seek).

#include "av_fixture.h"

#include "features/side_panel/av/media_failure.h"
#include "support/test_main.h"

#include "served_file.h"

#include <QTest>

using media_failure::Kind;
using VideoError = VideoPlaybackBackend::Error;

// Lets the nested enum be a test column, since Qt Test stores column values by meta-type. The
// macro has to stand at global scope, outside the namespace below.
Q_DECLARE_METATYPE(VideoError)

namespace {
// Returns the first match and ignores case, as HTTP header names do. A missing header gives an
// empty value, so a row that expects an empty one is checking that the header is absent.
QByteArray headerOf(const loopback::Reply& reply, const QByteArray& name)
{
    for (const auto& h : reply.headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
    }
    return {};
}
} // namespace

// Everything runs without a network or a real player: the reports are literal texts, the player is
// a fake and the file server's function is called directly. All but the player test are tables,
// and no state is kept between rows.
class MediaFailureTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void texts_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("reason");
        // True where a second attempt can end differently, for instance once the connection is
        // back or speakers are plugged in. A damaged file or a server that refuses ranges stays as
        // it is.
        QTest::addColumn<bool>("retry");
        QTest::newRow("none") << Kind::None << "" << false;
        QTest::newRow("unreachable") << Kind::Unreachable << "I couldn't download the file. Check your connection and try again." << true;
        QTest::newRow("unseekable") << Kind::Unseekable
                                    << "The server holding this file only sends it from the start, and I need to read it in parts to play it."
                                    << false;
        QTest::newRow("undecodable") << Kind::Undecodable << "The file is damaged, or in a format I can't play." << false;
        QTest::newRow("no audio output")
            << Kind::NoAudioOutput << "I couldn't find an audio output on this computer. Connect speakers or headphones, then try again."
            << true;
        QTest::newRow("not a web address") << Kind::NotWebAddress << "Its address isn't a web link, so I can't stream it." << false;
        QTest::newRow("no player") << Kind::NoPlayer << "I couldn't start the media player on this computer." << false;
        QTest::newRow("other") << Kind::Other << "Something went wrong while I was playing it." << true;
    }
    void texts()
    {
        QFETCH(Kind, kind);
        // QTEST compares with the named column of the current row, so the expected values need no
        // fetch of their own.
        QTEST(media_failure::reason(kind), "reason");
        QTEST(media_failure::canRetry(kind), "retry");
    }

    // The messages are those GStreamer (through QtMultimedia) and libmpv give.
    void videoReportsSorted_data()
    {
        QTest::addColumn<VideoError>("error");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Kind>("kind");
        // Rows with the Resource class end in five different kinds, so the class says little there
        // and the text has to decide.
        QTest::newRow("seek refused") << VideoError::Resource << "Server does not support seeking." << Kind::Unseekable;
        QTest::newRow("range ignored") << VideoError::Resource << "Server does not accept Range HTTP header, URL: http://h/v.mp4"
                                       << Kind::Unseekable;
        // Stays Other because it names no cause. This matters to a failed player, which lets a
        // more specific report replace Other.
        QTest::newRow("generic stream error") << VideoError::Resource << "Internal data stream error." << Kind::Other;
        QTest::newRow("damaged") << VideoError::Resource << "This file is invalid and cannot be played." << Kind::Undecodable;
        QTest::newRow("text, not video") << VideoError::Resource << "This appears to be a text file" << Kind::Undecodable;
        QTest::newRow("no streams") << VideoError::Resource << "This file contains no playable streams." << Kind::Undecodable;
        QTest::newRow("no decoder") << VideoError::Format << "Cannot play stream of type: <unknown>" << Kind::Undecodable;
        QTest::newRow("missing plug-in") << VideoError::Resource << "Your GStreamer installation is missing a plug-in." << Kind::Undecodable;
        // With no text to go by, the error class alone decides.
        QTest::newRow("format class alone") << VideoError::Format << "" << Kind::Undecodable;
        QTest::newRow("no sound device") << VideoError::Resource << "Could not open audio device for playback." << Kind::NoAudioOutput;
        QTest::newRow("not found") << VideoError::Resource << "Not Found" << Kind::Unreachable;
        QTest::newRow("no such host") << VideoError::Resource << "Could not resolve server name." << Kind::Unreachable;
        QTest::newRow("network class alone") << VideoError::Network << "" << Kind::Unreachable;
        // A refused file counts as one that could not be fetched, so the user is offered another
        // try.
        QTest::newRow("access denied") << VideoError::AccessDenied << "" << Kind::Unreachable;
        QTest::newRow("nothing said") << VideoError::Other << "" << Kind::Other;
    }
    void videoReportsSorted()
    {
        QFETCH(VideoError, error);
        QFETCH(QString, text);
        QTEST(media_failure::fromVideoError(error, text), "kind");
    }

    void mpvReportsSorted_data()
    {
        // libmpv's reports are sorted by their text alone, with no error class to fall back on.
        QTest::addColumn<QString>("text");
        QTest::addColumn<Kind>("kind");
        QTest::newRow("no sound device") << "audio output initialization failed" << Kind::NoAudioOutput;
        QTest::newRow("not audio") << "unrecognized file format" << Kind::Undecodable;
        QTest::newRow("nothing decoded") << "no audio or video data played" << Kind::Undecodable;
        QTest::newRow("unsupported") << "unsupported" << Kind::Undecodable;
        QTest::newRow("not fetched") << "loading failed" << Kind::Unreachable;
        // A text that matches no known cause falls back to Other, which still allows a retry.
        QTest::newRow("anything else") << "generic error" << Kind::Other;
    }
    void mpvReportsSorted()
    {
        QFETCH(QString, text);
        QTEST(media_failure::fromMpvError(text), "kind");
    }

    // GStreamer names the cause first and its generic stream error after it: the cause stays. A
    // generic first report gives way to a specific one; loading again forgets the failure.
    void failedPlayerKeepsTheCause()
    {
        av_test::FakeMediaPlayer player;
        player.setSource(QUrl(QStringLiteral("https://files.example/v.mp4")));
        QCOMPARE(player.failure(), Kind::None);
        player.fail(Kind::Unseekable);
        player.fail(Kind::Other);
        QCOMPARE(player.failure(), Kind::Unseekable);
        // Between two specific causes the first one stays as well, so only Other can be replaced.
        player.fail(Kind::Undecodable);
        QCOMPARE(player.failure(), Kind::Unseekable);

        // The address is the same as before, and setting it must still count as a new load, since
        // that is what a retry does.
        player.setSource(QUrl(QStringLiteral("https://files.example/v.mp4")));
        QCOMPARE(player.status(), PanelMediaPlayer::Status::Loading);
        QCOMPARE(player.failure(), Kind::None);
        player.fail(Kind::Other);
        player.fail(Kind::Undecodable);
        QCOMPARE(player.failure(), Kind::Undecodable);
    }

    // A file of ten bytes, asked for whole and in parts as media players ask.
    void localBackendServesRanges_data()
    {
        // Ranges count from zero and include both ends, so the ten bytes have offsets 0 to 9.
        QTest::addColumn<QString>("range"); // the Range header; empty: none sent
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentRange");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("whole") << "" << 200 << QByteArray() << QByteArray("0123456789");
        // Four bytes, not three, because the end is included. The 10 after the slash is the size
        // of the whole file.
        QTest::newRow("a range") << "bytes=2-5" << 206 << QByteArray("bytes 2-5/10") << QByteArray("2345");
        QTest::newRow("one byte") << "bytes=0-0" << 206 << QByteArray("bytes 0-0/10") << QByteArray("0");
        QTest::newRow("open-ended") << "bytes=7-" << 206 << QByteArray("bytes 7-9/10") << QByteArray("789");
        // The end is cut to the last offset, 9, and the reply states the range really sent, not
        // the one asked for.
        QTest::newRow("end past the file") << "bytes=8-100" << 206 << QByteArray("bytes 8-9/10") << QByteArray("89");
        // A suffix counts from the end: 10 - 3 = 7, so bytes 7 to 9 are sent.
        QTest::newRow("suffix") << "bytes=-3" << 206 << QByteArray("bytes 7-9/10") << QByteArray("789");
        // A suffix longer than the file starts at 0 instead of before it. The status is still 206
        // although the whole file is sent.
        QTest::newRow("suffix past the start") << "bytes=-30" << 206 << QByteArray("bytes 0-9/10") << QByteArray("0123456789");
        // Offset 10 is one past the last byte, so nothing can be sent. The 416 reply names the
        // size, from which a player can work out a valid range.
        QTest::newRow("starts past the end") << "bytes=10-" << 416 << QByteArray("bytes */10") << QByteArray();
        // The last zero bytes are no range at all, so this is refused like a start past the end.
        QTest::newRow("empty suffix") << "bytes=-0" << 416 << QByteArray("bytes */10") << QByteArray();
        // What may be ignored is: the whole file answers.
        QTest::newRow("reversed") << "bytes=5-2" << 200 << QByteArray() << QByteArray("0123456789");
        QTest::newRow("other unit") << "items=0-1" << 200 << QByteArray() << QByteArray("0123456789");
        // Each range is valid by itself, but the function answers with one range or the whole
        // file, so a list gets the whole file.
        QTest::newRow("several ranges") << "bytes=0-1,4-5" << 200 << QByteArray() << QByteArray("0123456789");
        QTest::newRow("not a number") << "bytes=x-3" << 200 << QByteArray() << QByteArray("0123456789");
    }
    void localBackendServesRanges()
    {
        QFETCH(QString, range);
        loopback::Request request;
        request.method = QStringLiteral("GET");
        request.path = QStringLiteral("/local-media/av/clip.mp4");
        // For the empty row no header is added at all, which differs from sending one with an
        // empty value.
        if (!range.isEmpty()) request.headers.append({QByteArray("Range"), range.toLatin1()});
        const loopback::Reply reply = local_files::servedFile(request, "0123456789", "video/mp4");
        QTEST(reply.status, "status");
        // For the 200 rows the expected value is empty, so a whole file must not claim to be a
        // part.
        QTEST(headerOf(reply, "Content-Range"), "contentRange");
        QTEST(reply.body, "body");
        // Checked in every row, also for whole files and refusals, because this header tells a
        // player that it may ask for parts and so can seek.
        QCOMPARE(headerOf(reply, "Accept-Ranges"), QByteArray("bytes"));
        QCOMPARE(headerOf(reply, "Content-Type"), QByteArray("video/mp4"));
    }
};

MORVANE_TEST(MediaFailureTests)
#include "media_failure_tests.moc"
