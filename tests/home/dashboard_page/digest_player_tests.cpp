// The digest player over libmpv (without audio output): a WAV from the loopback server played to
// its end with its position, duration and playing reports; addresses that are not http or https
// are refused before libmpv sees them; audio it cannot open fails its playing state.

#include "support/loopback_server.h"
#include "support/test_main.h"

#include "services/speech/digest_audio_player.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {

QByteArray wav(int ms)
{
    const int rate = 8000;
    const int samples = rate * ms / 1000;
    QByteArray pcm(samples * 2, '\0');
    for (int i = 0; i < samples; ++i) {
        const qint16 v = qint16(5000 * std::sin(2 * M_PI * 440.0 * i / rate));
        pcm[2 * i] = char(v & 0xff);
        pcm[2 * i + 1] = char((v >> 8) & 0xff);
    }
    const auto le = [](quint32 v, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i) out.append(char((v >> (8 * i)) & 0xff));
        return out;
    };
    const auto le32 = [&le](quint32 v) { return le(v, 4); };
    const auto le16 = [&le](quint16 v) { return le(v, 2); };
    return "RIFF" + le32(36 + pcm.size()) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(rate) + le32(rate * 2) + le16(2)
         + le16(16) + "data" + le32(pcm.size()) + pcm;
}

} // namespace

class DigestPlayerTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusesWhatIsNotAWebAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("bare path") << "/tmp/a.wav";
        QTest::newRow("other scheme") << "smb://host/a.wav";
        QTest::newRow("no host") << "http:///a.wav";
    }
    void refusesWhatIsNotAWebAddress()
    {
        QFETCH(QString, address);
        MpvDigestAudioPlayer player({QStringLiteral("ao=null")});
        QVERIFY(!player.setUrl(QUrl(address)));
    }

    void playsTheLoopbackWavToItsEnd()
    {
        loopback::Server server;
        QVERIFY(server.listen());
        server.route(QStringLiteral("GET"), QStringLiteral("/a.wav"), loopback::Reply::text(200, wav(400), "audio/wav"));
        MpvDigestAudioPlayer player({QStringLiteral("ao=null")});
        QSignalSpy playing(&player, &DigestAudioPlayer::playingChanged);
        QSignalSpy duration(&player, &DigestAudioPlayer::durationChanged);
        QSignalSpy completed(&player, &DigestAudioPlayer::completed);
        QVERIFY(player.setUrl(QUrl(server.origin() + QStringLiteral("/a.wav"))));
        player.play();
        QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 1, 15000);
        // libmpv does not always know the length of audio read over HTTP; when it tells it, it
        // is the file's.
        if (!duration.isEmpty()) {
            const auto length = duration.last().at(0).value<std::chrono::milliseconds>();
            QVERIFY2(std::abs(length.count() - 400) <= 30, qPrintable(QString::number(length.count())));
        }
        QVERIFY(!playing.isEmpty());
        QCOMPARE(playing.first().at(0).toBool(), true);
        QCOMPARE(playing.last().at(0).toBool(), false);
        QCOMPARE(server.count(QStringLiteral("GET"), QStringLiteral("/a.wav")), 1);
    }

    // Audio libmpv cannot open is a failure of the playing state, with libmpv's reason.
    void unreadableAudioFailsThePlayingState()
    {
        loopback::Server server;
        QVERIFY(server.listen());
        server.route(QStringLiteral("GET"), QStringLiteral("/gone.wav"), loopback::Reply::text(404, "gone", "text/plain"));
        MpvDigestAudioPlayer player({QStringLiteral("ao=null")});
        QSignalSpy failed(&player, &DigestAudioPlayer::streamFailed);
        QVERIFY(player.setUrl(QUrl(server.origin() + QStringLiteral("/gone.wav"))));
        player.play();
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 15000);
        QCOMPARE(failed.first().at(0).value<DigestAudioPlayer::Stream>(), DigestAudioPlayer::Stream::state);
        QVERIFY(!failed.first().at(1).toString().isEmpty());
    }
};

MORVANE_TEST(DigestPlayerTests)
#include "digest_player_tests.moc"
