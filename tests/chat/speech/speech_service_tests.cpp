/*
 * Checks the speech service at three depths. Data-driven tests call the audio, redaction and
 * address helpers directly. Conversation tests then drive a whole service through a SpeechRig,
 * which joins it to a fake microphone, a fake player, a test server and a clock the test moves by
 * hand. The usual path is to connect or listen, feed chunks or server messages, let the event loop
 * settle, and then compare the service's state with what the fakes and the server recorded. Two
 * last tests leave part of that rig behind: one plays a file through the real player, the other
 * talks to the local backend in-process.
 */
#include "speech_fixture.h"
#include "speech_tests.h"

#include "demo_account.h"
#include "services/speech/speech_audio.h"
#include "support/local_backend_rig.h"
#include "support/test_main.h"
#include "utils/json.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTcpServer>
#include <QUuid>
#include <QUrlQuery>

#include <cmath>

namespace {
// Packs each value as a signed 16-bit sample, low byte first, whatever the byte order of the host.
// 16384 is 0x4000 and becomes the bytes 00 40. Values must lie within -32768 to 32767, or the cast
// changes them.
QByteArray samples(std::initializer_list<int> values)
{
    QByteArray pcm;
    for (int v : values) {
        const auto s = static_cast<qint16>(v);
        pcm.append(static_cast<char>(s & 0xFF));
        pcm.append(static_cast<char>((s >> 8) & 0xFF));
    }
    return pcm;
}

// Keeps the low eight bits of each value. Taking a list lets a test hold zero bytes, at which a
// QByteArray built from a plain string literal would end.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values) out.append(static_cast<char>(v));
    return out;
}

// A short PCM WAV file (16 kHz mono, a quiet tone) for the real player.
QByteArray wavFile(int milliseconds)
{
    // 16 kHz is 16 samples per millisecond, so 300 ms gives 4800 samples, or 9600 bytes of data.
    const int count = 16 * milliseconds;
    QByteArray data;
    for (int i = 0; i < count; ++i) {
        // A step of 0.2 radians per sample makes a tone of about 509 Hz (16000 * 0.2 / 2π). The
        // peak of 3000 is under a tenth of full scale.
        const auto s = static_cast<qint16>(3000 * std::sin(i * 0.2));
        data.append(static_cast<char>(s & 0xFF));
        data.append(static_cast<char>((s >> 8) & 0xFF));
    }
    // RIFF header numbers are little-endian, so both helpers write the lowest byte first by
    // shifting and do not depend on the host's byte order.
    const auto u32 = [](quint32 v) {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return b;
    };
    const auto u16 = [](quint16 v) {
        QByteArray b(2, '\0');
        b[0] = static_cast<char>(v & 0xFF);
        b[1] = static_cast<char>(v >> 8);
        return b;
    };
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the
    // data chunk's header make 36, plus the samples. The format fields are PCM, one channel, 16000
    // samples and 32000 bytes per second, 2 bytes per frame and 16 bits per sample. At 300 ms the
    // size field holds 9636 and the file has 9644 bytes.
    QByteArray wav = "RIFF" + u32(36 + data.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(16000) + u32(32000)
                     + u16(2) + u16(16) + "data" + u32(data.size()) + data;
    return wav;
}

// Global because a Qt message handler is a plain function pointer and cannot carry captured state.
// A test that reads it has to clear it first.
QStringList g_log;
void collectLog(QtMsgType, const QMessageLogContext&, const QString& message) { g_log << message; }
} // namespace

// ---- the numbers -------------------------------------------------------------------------

void SpeechAudioTest::meanSquareVolume_data()
{
    // Samples are scaled by 32768 before squaring: 16384 becomes 0.5 and counts 0.25, and with a
    // silent second sample the mean is 0.125. A root would turn the half-scale row into 0.5. An
    // odd byte at the end is neither a sample nor part of the divisor.
    QTest::addColumn<QByteArray>("pcm");
    QTest::addColumn<double>("expected");
    QTest::newRow("empty chunk") << QByteArray() << 0.0;
    QTest::newRow("a lone byte adds nothing") << bytes({0x7F}) << 0.0;
    QTest::newRow("full scale negative") << samples({-32768}) << 1.0;
    QTest::newRow("half scale, no root taken") << samples({16384, -16384}) << 0.25;
    QTest::newRow("mean over the samples") << samples({16384, 0}) << 0.125;
    QTest::newRow("little-endian byte order") << bytes({0x00, 0x40}) << 0.25;
    QTest::newRow("a trailing byte is left out") << (samples({16384}) + bytes({0x7F})) << 0.25;
}

void SpeechAudioTest::meanSquareVolume()
{
    QFETCH(QByteArray, pcm);
    QFETCH(double, expected);
    // QCOMPARE compares doubles relative to their size, so the rows that expect 0.0 pass only on
    // an exact zero. The other values are powers of two and have no rounding of their own.
    QCOMPARE(speech_audio::meanSquareVolume(pcm), expected);
}

void SpeechAudioTest::adaptiveThreshold_data()
{
    // The rows agree with 0.3 times the mean of the history, held between 0.05 and 0.12: 0.1 gives
    // 0.03 and is raised, 0.2 gives 0.06, 0.5 gives 0.15 and is cut. With two entries the result
    // is the floor, however loud they are.
    QTest::addColumn<QList<double>>("history");
    QTest::addColumn<double>("expected");
    QTest::newRow("fewer than three") << QList<double>{0.9, 0.9} << 0.05;
    QTest::newRow("0.1 is raised to the floor") << QList<double>{0.1, 0.1, 0.1} << 0.05;
    QTest::newRow("0.2 gives 0.06") << QList<double>{0.2, 0.2, 0.2, 0.2, 0.2} << 0.06;
    QTest::newRow("0.5 is cut to the ceiling") << QList<double>{0.5, 0.5, 0.5, 0.5} << 0.12;
    // The history runs from oldest to newest. Its first five entries average 0.2 and give 0.06,
    // while the last five, or all ten, would hit the ceiling of 0.12, so the row tells these
    // readings apart.
    QTest::newRow("only the oldest five count") << QList<double>{0.2, 0.2, 0.2, 0.2, 0.2, 1, 1, 1, 1, 1} << 0.06;
}

void SpeechAudioTest::adaptiveThreshold()
{
    QFETCH(QList<double>, history);
    QFETCH(double, expected);
    // Products such as 0.3 * 0.2 are not exact in binary, so a tiny absolute difference is
    // allowed.
    QVERIFY(qAbs(speech_audio::adaptiveThreshold(history) - expected) < 1e-12);
}

void SpeechAudioTest::replyFormat_data()
{
    QTest::addColumn<QByteArray>("audio");
    QTest::addColumn<bool>("mp3");
    // The same first two bytes count as MP3 once a fourth byte is there, so this row fixes the
    // minimum length at four.
    QTest::newRow("3 bytes are WAV") << bytes({0xFF, 0xFB, 0x00}) << false;
    QTest::newRow("FF FB is MP3") << bytes({0xFF, 0xFB, 0x90, 0x00}) << true;
    QTest::newRow("FF F3 is MP3") << bytes({0xFF, 0xF3, 0x90, 0x00}) << true;
    QTest::newRow("FF F2 is MP3") << bytes({0xFF, 0xF2, 0x90, 0x00}) << true;
    QTest::newRow("FF FA is not") << bytes({0xFF, 0xFA, 0x90, 0x00}) << false;
    QTest::newRow("RIFF is WAV") << QByteArray("RIFF....WAVE") << false;
    // The literal stops at its zero byte, so the array holds four bytes. That is long enough for
    // the MP3 check, which means the content decides here and not the length.
    QTest::newRow("an ID3 tag is taken as WAV") << QByteArray("ID3\x04\x00") << false;
}

void SpeechAudioTest::replyFormat()
{
    QFETCH(QByteArray, audio);
    QFETCH(bool, mp3);
    QCOMPARE(speech_audio::replyFormat(audio) == speech_audio::ReplyFormat::mp3, mp3);
}

void SpeechAudioTest::redactedForLog_data()
{
    // Only "text" and "userId" directly inside "data" are replaced, and their neighbours stay
    // readable in the log. The last row has a "text" beside "data", which must come through
    // unchanged.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("logged");
    QTest::newRow("typed text") << R"({"type":"text_input","data":{"text":"my secret plan"}})"
                                << R"({"type":"text_input","data":{"text":"[TEXT_REDACTED]"}})";
    QTest::newRow("user id, config kept")
        << R"({"type":"start_session","data":{"userId":"user-17","config":{"sampleRate":16000}}})"
        << R"({"type":"start_session","data":{"userId":"[USER_ID_REDACTED]","config":{"sampleRate":16000}}})";
    QTest::newRow("no data") << R"({"type":"end_session"})" << R"({"type":"end_session"})";
    QTest::newRow("only data's own keys") << R"({"type":"x","text":"kept","data":{"reason":"r"}})"
                                          << R"({"type":"x","text":"kept","data":{"reason":"r"}})";
}

void SpeechAudioTest::redactedForLog()
{
    QFETCH(QString, message);
    QFETCH(QString, logged);
    // Comparing the serialised text checks the order of the keys as well as their values: "type"
    // has to stay ahead of "data".
    QCOMPARE(json::dumpQ(speech_audio::redactedForLog(Json::parse(message.toStdString()))), logged);
}

void SpeechAudioTest::conversationAddress()
{
    // The token holds characters that have a meaning of their own in a query. Reading it back
    // fully decoded must return it unchanged, with the scheme turned into wss and the port kept.
    const std::optional<QUrl> url = SpeechService::endpointUrl(QStringLiteral("https://ai.example.app:8443"),
                                                               QStringLiteral("4b1c"), QStringLiteral("t+k/=n"));
    QVERIFY(url);
    QCOMPARE(url->adjusted(QUrl::RemoveQuery).toString(), QStringLiteral("wss://ai.example.app:8443/morvane/ws/4b1c"));
    QCOMPARE(QUrlQuery(*url).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded), QStringLiteral("t+k/=n"));
    // Plain http to a remote host gives no address at all, so the token is not put into an
    // unencrypted connection. The "silent" case of connectionFailures shows that http to the
    // loopback address is let through.
    QVERIFY(!SpeechService::endpointUrl(QStringLiteral("http://ai.example.app"), QStringLiteral("4b1c"), QStringLiteral("t")));
}

// ---- the conversation --------------------------------------------------------------------

void SpeechConversationTest::cleanup() {}

void SpeechConversationTest::opensWithStartSession()
{
    SpeechRig rig;
    QVERIFY(rig.connect());
    // Having a connection is not yet a conversation: the state stays at connecting until the
    // greeting has played or its wait has run out.
    QCOMPARE(rig.service->state(), SpeechState::connecting);
    QVERIFY(rig.service->isConnected());
    QCOMPARE(rig.server.m_requestUrl.path(), QStringLiteral("/morvane/ws/") + rig.service->sessionId());
    QCOMPARE(QUuid::fromString(rig.service->sessionId()).version(), QUuid::Random);
    QCOMPARE(QUrlQuery(rig.server.m_requestUrl).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded), *rig.token);
    QCOMPARE(rig.server.m_subprotocol, QStringLiteral("websocket"));
    // Keys in the order the server expects, "type" first.
    const QString first = rig.server.m_texts.first();
    // The raw text is compared in two halves because the user id between them is not known to the
    // test, and because parsing it would hide the order of the keys.
    QVERIFY2(first.startsWith(QStringLiteral(R"({"type":"start_session","data":{"userId":"user-)")), qPrintable(first));
    QVERIFY2(first.endsWith(QStringLiteral(
                 R"(,"config":{"sampleRate":16000,"channels":1,"encoding":"LINEAR16","chunkSizeMs":100,"languageCode":"en-US"}}})")),
             qPrintable(first));
}

void SpeechConversationTest::greeting_data()
{
    QTest::addColumn<bool>("greetingArrives");
    QTest::newRow("no greeting within 3 s") << false;
    QTest::newRow("a greeting is played first") << true;
}

void SpeechConversationTest::greeting()
{
    QFETCH(bool, greetingArrives);
    SpeechRig rig;
    QVERIFY(rig.connect());
    rig.server.sendType(QStringLiteral("session_started"));
    // Sent twice on purpose: a repeated "session_started" must not ask for a second greeting, as
    // the count below checks.
    rig.server.sendType(QStringLiteral("session_started"));
    QVERIFY(rig.settle());
    QCOMPARE(rig.server.types().count(QStringLiteral("ready_for_greeting")), 1);
    QCOMPARE(rig.service->state(), SpeechState::connecting);
    if (greetingArrives) {
        rig.server.sendBinary(QByteArray("RIFF") + QByteArray(40, 'x'));
        QTRY_COMPARE(rig.player->calls.count(QStringLiteral("play")), 1);
        QCOMPARE(rig.service->state(), SpeechState::speaking);
        // Moves past the moment the greeting's wait would have ended. Were that timer still
        // pending, it would open the microphone while the greeting is playing and the service
        // would hear itself.
        rig.clock->advance(SpeechService::kGreetingTimeout);
        QVERIFY(!rig.mic->capturing); // the greeting's timer was cancelled by its audio
        rig.fakePlayer->finish();
    } else {
        // One millisecond short of the limit nothing may happen yet, and the next step of a single
        // millisecond must start listening. The pair pins the exact length of the wait.
        rig.clock->advance(SpeechService::kGreetingTimeout - std::chrono::milliseconds(1));
        QVERIFY(!rig.mic->capturing);
        rig.clock->advance(std::chrono::milliseconds(1));
    }
    // Both ways out of the greeting, its end or its absence, must arrive at the same place.
    QCOMPARE(rig.service->state(), SpeechState::listening);
    QVERIFY(rig.mic->capturing);
}

void SpeechConversationTest::voiceActivity_data()
{
    // q: a quiet chunk, L: a loud one; the 1 s timer is let run at the end.
    QTest::addColumn<QString>("chunks");
    QTest::addColumn<bool>("muted");
    QTest::addColumn<int>("framesSent");
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<int>("audioChunks"); // in "speech_complete"; -1 without one
    // Trace of "LLLqqqqq": the first loud chunk sends "speech_started" but no audio, the next two
    // are sent as frames, and the fifth quiet chunk in a row arms the timer. When that runs out,
    // "speech_complete" reports 2 chunks. Muting takes away the frames and brings the count to 0,
    // but leaves both markers.
    const QStringList startAndComplete{QStringLiteral("speech_started"), QStringLiteral("speech_complete")};
    QTest::newRow("nobody speaks") << "qqqqqqqq" << false << 0 << QStringList{} << -1;
    QTest::newRow("the first loud chunk only starts speech") << "qL" << false << 0 << QStringList{"speech_started"} << -1;
    QTest::newRow("loud chunks after it are sent, quiet ones not") << "LLLqqqqq" << false << 2 << startAndComplete << 2;
    QTest::newRow("four quiet chunks arm nothing") << "LLqqqq" << false << 1 << QStringList{"speech_started"} << -1;
    QTest::newRow("muted: no audio, the markers still go") << "LLLqqqqq" << true << 0 << startAndComplete << 0;
}

void SpeechConversationTest::voiceActivity()
{
    QFETCH(QString, chunks);
    QFETCH(bool, muted);
    QFETCH(int, framesSent);
    QFETCH(QStringList, controls);
    QFETCH(int, audioChunks);
    SpeechRig rig;
    QVERIFY(rig.listen());
    if (muted) rig.service->toggleMute();
    for (const QChar c : chunks) {
        rig.play(c == QLatin1Char('L') ? loudChunk() : quietChunk());
        // Each chunk stands for 100 ms of sound, the chunk size announced in "start_session", so
        // the clock moves at the pace of a real microphone.
        rig.clock->advance(std::chrono::milliseconds(100));
    }
    // Runs for every row, so the rows without "speech_complete" show that no timer was armed, not
    // merely that it had no time to fire.
    rig.clock->advance(SpeechService::kSilenceTimeout);
    QVERIFY(rig.settle());
    QStringList seen = rig.server.types();
    // Opening the session sends these two messages in every row. Taking them out leaves just the
    // voice markers to compare, in their order.
    seen.removeAll(QStringLiteral("start_session"));
    seen.removeAll(QStringLiteral("ready_for_greeting"));
    QCOMPARE(seen, controls);
    QCOMPARE(rig.server.m_binary.size(), framesSent);
    if (audioChunks >= 0) {
        const QJsonObject data = rig.server.last(QStringLiteral("speech_complete")).value(QLatin1String("data")).toObject();
        QCOMPARE(data.value(QLatin1String("audioChunks")).toInt(), audioChunks);
        // From "speech_started" (after the first loud chunk) to the timer's end.
        QVERIFY(data.value(QLatin1String("speechDuration")).toInt() >= 1000);
        QCOMPARE(rig.service->state(), SpeechState::processing);
    }
}

// The loud chunk comes 900 ms into the one-second wait. After 200 ms more the old deadline has
// passed by 100 ms, so a timer still running would have sent "speech_complete" by then.
void SpeechConversationTest::silenceTimerIsCancelledByALoudChunk()
{
    SpeechRig rig;
    QVERIFY(rig.listen());
    for (int i = 0; i < 2; ++i) rig.play(loudChunk());
    for (int i = 0; i < 5; ++i) rig.play(quietChunk());
    rig.clock->advance(std::chrono::milliseconds(900));
    rig.play(loudChunk()); // speech goes on: the pending timer is dropped
    rig.clock->advance(std::chrono::milliseconds(200));
    QVERIFY(rig.settle());
    QVERIFY(!rig.server.types().contains(QStringLiteral("speech_complete")));
    // The wait has to be earned again with five quiet chunks. The count of 1 further down shows
    // that the dropped timer did not send a second completion.
    for (int i = 0; i < 5; ++i) rig.play(quietChunk());
    rig.clock->advance(SpeechService::kSilenceTimeout);
    QVERIFY(rig.settle());
    QCOMPARE(rig.server.types().count(QStringLiteral("speech_complete")), 1);
    // Loud again while the reply is awaited: back to listening.
    rig.play(loudChunk());
    QCOMPARE(rig.service->state(), SpeechState::listening);
}

void SpeechConversationTest::serverMessages_data()
{
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("transcript");
    // A conversation under test begins in listening, so several rows send "processing_started"
    // first. Without it a return to listening could not be told from no change at all.
    const QString none;
    QTest::newRow("processing_started") << QStringList{R"({"type":"processing_started"})"} << "processing" << none;
    // The message "x" says nothing about speech, so the code alone must mark this error as
    // harmless. The next row has no code and relies on the word "speech" in its message, in lower
    // case.
    QTest::newRow("error of speech processing")
        << QStringList{R"({"type":"processing_started"})", R"({"type":"error","data":{"code":"speech_processing_error","message":"x"}})"}
        << "listening" << none;
    QTest::newRow("error about speech")
        << QStringList{R"({"type":"error","data":{"message":"no speech found"}})"} << "listening" << none;
    QTest::newRow("'Speech' capitalised is another error")
        << QStringList{R"({"type":"error","data":{"message":"Speech backend down"}})"} << "error" << none;
    QTest::newRow("any other error") << QStringList{R"({"type":"error"})"} << "error" << none;
    QTest::newRow("interrupt_acknowledged")
        << QStringList{R"({"type":"processing_started"})", R"({"type":"interrupt_acknowledged"})"} << "listening" << none;
    QTest::newRow("reconnect_successful")
        << QStringList{R"({"type":"processing_started"})", R"({"type":"reconnect_successful"})"} << "listening" << none;
    // Step by step: "Hello" stands alone, the empty transcript adds nothing, not even a line
    // break, the reply follows after a blank line as "AI: Hi there", "More" starts on a new line,
    // and a reply without data still adds its "AI: " label.
    QTest::newRow("transcript lines and replies")
        << QStringList{R"({"type":"transcript","data":{"transcript":"Hello","confidence":0.9}})",
                       R"({"type":"transcript","data":{"transcript":""}})",
                       R"({"type":"llm_response","data":{"text":"Hi there"}})",
                       R"({"type":"transcript","data":{"transcript":"More"}})",
                       R"({"type":"llm_response"})"}
        << "listening" << "Hello\n\nAI: Hi there\nMore\n\nAI: ";
    QTest::newRow("unknown, malformed and non-object frames are ignored")
        << QStringList{R"({"type":"mystery"})", "{not json", "[1,2]", R"({"type":"audio_chunk_received"})"} << "listening" << none;
}

void SpeechConversationTest::serverMessages()
{
    QFETCH(QStringList, messages);
    QFETCH(QString, state);
    QFETCH(QString, transcript);
    SpeechRig rig;
    QVERIFY(rig.listen());
    for (const QString& m : messages) rig.server.send(m);
    QVERIFY(rig.settle());
    QCOMPARE(speechStateName(rig.service->state()), state);
    QCOMPARE(rig.service->transcript(), transcript);
}

// Each row must end alike: listening again, microphone open and the reply's file deleted. Only the
// way there differs, be it normal end, playback error or failed open.
void SpeechConversationTest::replyPlayback_data()
{
    QTest::addColumn<QByteArray>("audio");
    QTest::addColumn<QString>("openError");
    QTest::addColumn<bool>("playbackFails");
    QTest::addColumn<QString>("opened");
    QTest::newRow("an MP3 reply") << bytes({0xFF, 0xFB, 0x90, 0x00, 0x11}) << "" << false << "open mp3";
    QTest::newRow("a WAV reply") << QByteArray("RIFFxxxxWAVE") << "" << false << "open wav";
    QTest::newRow("a playback error") << QByteArray("RIFFxxxxWAVE") << "" << true << "open wav";
    QTest::newRow("the file cannot be opened") << QByteArray("RIFFxxxxWAVE") << "bad file" << false << "open wav";
}

void SpeechConversationTest::replyPlayback()
{
    QFETCH(QByteArray, audio);
    QFETCH(QString, openError);
    QFETCH(bool, playbackFails);
    QFETCH(QString, opened);
    SpeechRig rig;
    QVERIFY(rig.listen());
    // Has to be set before the audio is sent, since the service opens the reply as soon as it
    // arrives.
    rig.player->openError = openError;
    rig.server.sendBinary(audio);
    QTRY_VERIFY(rig.player->calls.contains(opened));
    const QString path = rig.player->openedPaths.last();
    QCOMPARE(QFileInfo(path).absolutePath(), QDir(rig.replies.path()).absolutePath());
    QVERIFY(QFileInfo(path).fileName().startsWith(QStringLiteral("response_")));
    // A reply that could not be opened never reaches speaking, so that row goes straight to the
    // checks at the end.
    if (openError.isEmpty()) {
        QCOMPARE(rig.service->state(), SpeechState::speaking);
        QVERIFY(!rig.mic->capturing); // the reply stays out of the microphone
        QCOMPARE(rig.player->calls.last(), QStringLiteral("play"));
        QVERIFY(rig.player->calls.contains(QStringLiteral("volume 1")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), audio);
        // Closed before playback ends because Windows refuses to delete a file that is open, and
        // the last check needs it gone.
        file.close();
        if (playbackFails)
            rig.fakePlayer->fail();
        else
            rig.fakePlayer->finish();
    }
    QTRY_COMPARE(rig.service->state(), SpeechState::listening);
    QVERIFY(rig.mic->capturing);
    QVERIFY(!QFileInfo::exists(path));
}

// A duration of 0 is taken to mean that the MP3 guess was wrong. The bytes FF F3 first open as
// MP3, then the same reply is opened as WAV from a second file. The first file must be gone by
// then, while the second has to stay as long as it plays.
void SpeechConversationTest::mp3WithoutDurationIsReopenedAsWav()
{
    SpeechRig rig;
    QVERIFY(rig.listen());
    rig.player->duration = 0;
    rig.server.sendBinary(bytes({0xFF, 0xF3, 0x90, 0x00, 0x11}));
    QTRY_VERIFY(rig.player->calls.contains(QStringLiteral("play")));
    QCOMPARE(rig.player->calls.filter(QStringLiteral("open")), (QStringList{"open mp3", "open wav"}));
    QVERIFY(!QFileInfo::exists(rig.player->openedPaths.first()));
    QVERIFY(QFileInfo::exists(rig.player->openedPaths.last()));
}

void SpeechConversationTest::interruptStopsPlaybackAndListens()
{
    SpeechRig rig;
    rig.service->sendInterrupt(); // not connected: nothing happens
    QCOMPARE(rig.service->state(), SpeechState::idle);
    QVERIFY(rig.listen());
    rig.server.sendBinary(QByteArray("RIFFxxxxWAVE"));
    QTRY_COMPARE(rig.player->calls.count(QStringLiteral("play")), 1);
    const QString path = rig.player->openedPaths.last();
    // Emptied so that the comparison after the interrupt sees only the calls the interrupt caused.
    rig.player->calls.clear();
    rig.service->sendInterrupt();
    // Checked without waiting: stopping the player, reopening the microphone and deleting the file
    // happen inside the call and do not depend on the server's answer. Only the message itself
    // needs the event loop to reach the server.
    QCOMPARE(rig.player->calls, QStringList{"stop"});
    QCOMPARE(rig.service->state(), SpeechState::listening);
    QVERIFY(rig.mic->capturing);
    QVERIFY(!QFileInfo::exists(path));
    QTRY_VERIFY(rig.server.types().contains(QStringLiteral("interrupt")));
    QCOMPARE(rig.server.last(QStringLiteral("interrupt")).value(QLatin1String("data")).toObject().value(QLatin1String("reason")).toString(),
             QStringLiteral("user_interrupt"));
    // A completion of the stopped reply that arrives late changes nothing.
    rig.fakePlayer->finish();
    rig.server.sendType(QStringLiteral("interrupt_acknowledged"));
    QVERIFY(rig.settle());
    QCOMPARE(rig.service->state(), SpeechState::listening);
    // One start came from listening at first and one from the interrupt. A third would mean that
    // the late completion or the acknowledgement had restarted the microphone.
    QCOMPARE(rig.mic->starts, 2);
}

void SpeechConversationTest::stopReturnsTheTranscript()
{
    SpeechRig rig;
    // Text typed before there is a connection is dropped, not queued: it must show up neither in
    // the transcript here nor in the one returned at the end.
    rig.service->sendTextInput(QStringLiteral("lost"));
    QCOMPARE(rig.service->transcript(), QString());
    QVERIFY(rig.listen());
    // Muted here so that the check after stopping shows the mute being reset for the next
    // conversation.
    rig.service->toggleMute();
    rig.server.send(QStringLiteral(R"({"type":"transcript","data":{"transcript":"Hello"}})"));
    QTRY_COMPARE(rig.service->transcript(), QStringLiteral("Hello"));
    rig.service->sendTextInput(QStringLiteral("typed"));
    // The transcript has to be taken from the return value, because stopping also clears it in the
    // service.
    QCOMPARE(rig.service->stopConversation(), QStringLiteral("Hello\n\nUser: typed"));
    QCOMPARE(rig.service->transcript(), QString());
    QCOMPARE(rig.service->state(), SpeechState::idle);
    QVERIFY(!rig.service->isMuted());
    QVERIFY(!rig.service->isConnected());
    QVERIFY(!rig.mic->capturing);
    // The service already counts as disconnected, yet its farewell must still get through to the
    // server, so closing may not discard what is waiting to be sent.
    QTRY_VERIFY(rig.server.types().contains(QStringLiteral("end_session")));
    // Redaction applies to the log alone; the server receives the typed words as they are.
    QCOMPARE(rig.server.last(QStringLiteral("text_input")).value(QLatin1String("data")).toObject().value(QLatin1String("text")).toString(),
             QStringLiteral("typed"));
}

void SpeechConversationTest::connectionFailures_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("no token") << "token";
    QTest::newRow("plain http to a remote host") << "address";
    QTest::newRow("nothing answers within 10 s") << "silent";
}

void SpeechConversationTest::connectionFailures()
{
    QFETCH(QString, failure);
    SpeechRig rig;
    QTcpServer silent; // accepts the connection and never answers the handshake
    std::optional<QString> base;
    if (failure == QLatin1String("token")) rig.token.reset();
    if (failure == QLatin1String("address")) base = QStringLiteral("http://ai.example.app");
    if (failure == QLatin1String("silent")) {
        // Port 0 lets the system pick a free port, which is read back for the address on the next
        // line.
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        base = QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort());
    }
    if (base) {
        // A rig whose address is the one under test.
        SpeechService::Deps deps;
        deps.audioSource = [&rig] { return std::unique_ptr<AudioSource>(new FakeMicrophone(rig.mic)); };
        deps.player = [&rig] { return std::unique_ptr<SpeechPlayer>(new FakePlayer(rig.player)); };
        deps.accessToken = []() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("t"); };
        deps.aiBaseUrl = [base] { return *base; };
        deps.replyFolder = rig.replies.path();
        rig.service = std::make_unique<SpeechService>(*rig.clock, std::move(deps));
    }
    bool done = false;
    // Starts as true so that the false expected later can only come from the service.
    bool ok = true;
    // A coroutine copies its parameters into its own frame but reaches captures through the lambda
    // object. Passing everything as parameters keeps it independent of that object's lifetime.
    auto run = [](SpeechService* s, bool* d, bool* o) -> QCoro::Task<void> {
        *o = co_await s->startConversation();
        *d = true;
    };
    auto task = run(rig.service.get(), &done, &ok);
    if (failure == QLatin1String("silent")) {
        // The attempt must be under way before the clock moves, otherwise the timeout would be
        // tested on a connection that had not begun.
        QTRY_VERIFY(silent.hasPendingConnections());
        QVERIFY(settle());
        QVERIFY(!done);
        rig.clock->advance(SpeechService::kConnectTimeout);
    }
    QTRY_VERIFY(done);
    QVERIFY(!ok);
    // A failed start is reported by the return value alone. The state stays at connecting until
    // the caller stops the service, unlike a connection lost later, which leads to the error
    // state.
    QCOMPARE(rig.service->state(), SpeechState::connecting);
    QVERIFY(!rig.service->isConnected());
    // The caller then stops it.
    rig.service->stopConversation();
    QCOMPARE(rig.service->state(), SpeechState::idle);
}

// Losing an open connection moves the service to error without a call from outside. That state
// must not be a dead end: connecting again works without stopping first.
void SpeechConversationTest::serverClosingIsAnError()
{
    SpeechRig rig;
    QVERIFY(rig.listen());
    rig.server.m_client->close();
    QTRY_COMPARE(rig.service->state(), SpeechState::error);
    QVERIFY(!rig.service->isConnected());
    // A new conversation starts from the error.
    QVERIFY(rig.connect());
    QCOMPARE(rig.service->state(), SpeechState::connecting);
}

void SpeechConversationTest::disposeStopsBeforeReleasing()
{
    SpeechRig rig;
    QVERIFY(rig.listen());
    QStringList order;
    // The signal comes from QObject's destructor, when the fake's own part is already gone. The
    // handlers therefore read the records kept by the rig and not the dying objects.
    QObject::connect(rig.microphone.data(), &QObject::destroyed, [&order, &rig] {
        order << (rig.mic->capturing ? QStringLiteral("mic released while capturing") : QStringLiteral("mic released"));
    });
    QObject::connect(rig.fakePlayer.data(), &QObject::destroyed, [&order, &rig] {
        order << (rig.player->calls.contains(QStringLiteral("stop")) ? QStringLiteral("player released after stop")
                                                                      : QStringLiteral("player released"));
    });
    rig.service->dispose();
    // The microphone goes first and must have stopped capturing, then the player, already stopped.
    // The list is compared at once, so both are destroyed before dispose returns and not by a
    // deferred delete.
    QCOMPARE(order, (QStringList{"mic released", "player released after stop"}));
    QCOMPARE(rig.service->state(), SpeechState::idle);
    QTRY_VERIFY(rig.server.types().contains(QStringLiteral("end_session")));
}

void SpeechConversationTest::logsCarryNoTextIdOrToken()
{
    SpeechRig rig;
    QLoggingCategory::setFilterRules(QStringLiteral("morvane.voice.debug=true"));
    g_log.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectLog);
    // Kept in a variable and verified only after the handler and the filter rules are restored. A
    // failing QVERIFY leaves the function at once and would let the collecting handler run on into
    // later tests.
    const bool listened = rig.listen();
    rig.service->sendTextInput(QStringLiteral("my private words"));
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(listened);
    const QString all = g_log.join(QLatin1Char('\n'));
    // These two checks show that the messages were logged at all; with an empty log the negative
    // checks below would pass and prove nothing.
    QVERIFY(all.contains(QStringLiteral("[TEXT_REDACTED]")));
    QVERIFY(all.contains(QStringLiteral("[USER_ID_REDACTED]")));
    QVERIFY(!all.contains(QStringLiteral("my private words")));
    // The opening quote makes this match a user id written as a JSON value.
    QVERIFY(!all.contains(QStringLiteral("\"user-")));
    QVERIFY(!all.contains(QStringLiteral("secret-token")));
    QVERIFY(!all.contains(QStringLiteral("secret-token%2B")));
    // The log may tell whether a token was found and how long it is, but not what it holds.
    QVERIFY(all.contains(QStringLiteral("SpeechService: Retrieved auth token: Found (15 chars)")));
}

void SpeechConversationTest::libmpvPlaysAGeneratedFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tone.wav"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(wavFile(300));
    // Closing writes out what QFile still buffers, so that the player finds the complete file when
    // it opens the path.
    file.close();

    // The null audio output of mpv lets the test run on machines without a sound device.
    ModuleSpeechPlayer player(QStringList{QStringLiteral("ao=null")});
    std::optional<qint64> duration;
    bool opened = false;
    QString error;
    // Turns a thrown error into text and sets the flag either way, so the test can wait on one
    // condition and then tell success from failure by the message.
    auto open = [](ModuleSpeechPlayer* p, QString f, std::optional<qint64>* d, bool* o, QString* e) -> QCoro::Task<void> {
        try {
            *d = co_await p->open(f);
        } catch (const std::exception& ex) {
            *e = QString::fromUtf8(ex.what());
        }
        *o = true;
    };
    auto task = open(&player, path, &duration, &opened, &error);
    QTRY_VERIFY_WITH_TIMEOUT(opened, 10000);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(duration);
    QVERIFY2(qAbs(*duration - 300) <= 20, qPrintable(QString::number(*duration)));
    // Both spies are attached before play, or a signal from such a short file could be missed.
    QSignalSpy completed(&player, &SpeechPlayer::completed);
    QSignalSpy failed(&player, &SpeechPlayer::playbackError);
    player.play();
    QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 1, 10000);
    QCOMPARE(failed.size(), 0);

    // A file that is not audio fails to open, with a message.
    const QString junk = dir.filePath(QStringLiteral("junk.wav"));
    QFile bad(junk);
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("this is not audio at all");
    bad.close();
    // The flag must be reset or the wait below would end at once. The error text was verified
    // empty after the first file, so whatever it holds later comes from this one.
    opened = false;
    auto second = open(&player, junk, &duration, &opened, &error);
    QTRY_VERIFY_WITH_TIMEOUT(opened, 10000);
    QVERIFY(!error.isEmpty());
}

// The developer's local backend, in-process on free ports: a greeting, a typed turn with its
// spoken reply, an interrupt, and a token it never issued refused.
void SpeechConversationTest::localBackendConverses()
{
    LocalBackendRig backend;
    QVERIFY(backend.start({})); // the service takes its address from the deps below
    // The backend runs in this process, so a token issued here is one it will accept.
    const QString token = QString::fromStdString(local_auth::issueTokens()["access_token"].get<std::string>());
    SpeechRig rig;
    rig.token = token;
    SpeechService::Deps deps;
    deps.audioSource = [&rig] {
        auto source = std::make_unique<FakeMicrophone>(rig.mic);
        // The pointer is noted before ownership moves on, because the unique_ptr is empty
        // afterwards. The service owns the fake; the rig only looks at it.
        rig.microphone = source.get();
        return std::unique_ptr<AudioSource>(std::move(source));
    };
    deps.player = [&rig] {
        auto made = std::make_unique<FakePlayer>(rig.player);
        rig.fakePlayer = made.get();
        return std::unique_ptr<SpeechPlayer>(std::move(made));
    };
    // Reads the rig's token at each call and not when the service is built, which lets the end of
    // this test swap the token without making a new service.
    deps.accessToken = [&rig]() -> QCoro::Task<std::optional<QString>> {
        const std::optional<QString> copy = rig.token;
        co_return copy;
    };
    const QString origin = backend.origin(QStringLiteral("ai"));
    deps.aiBaseUrl = [origin] { return origin; };
    deps.replyFolder = rig.replies.path();
    rig.service = std::make_unique<SpeechService>(*rig.clock, std::move(deps));

    bool done = false;
    bool ok = false;
    auto run = [](SpeechService* s, bool* d, bool* o) -> QCoro::Task<void> {
        *o = co_await s->startConversation();
        *d = true;
    };
    auto first = run(rig.service.get(), &done, &ok);
    QTRY_VERIFY(done);
    QVERIFY(ok);
    // The greeting tone arrives and plays; listening follows it.
    QTRY_COMPARE(rig.player->calls.count(QStringLiteral("play")), 1);
    QVERIFY(rig.player->calls.contains(QStringLiteral("open wav")));
    rig.fakePlayer->finish();
    QCOMPARE(rig.service->state(), SpeechState::listening);

    rig.service->sendTextInput(QStringLiteral("hello"));
    // Only the end is compared, so text that came with the greeting does not matter.
    QTRY_VERIFY(rig.service->transcript().endsWith(QStringLiteral("\n\nUser: hello\n\nAI: You wrote: hello")));
    // The calls were not cleared, so the count is the greeting plus this reply.
    QTRY_COMPARE(rig.player->calls.count(QStringLiteral("play")), 2);
    QCOMPARE(rig.service->state(), SpeechState::speaking);
    rig.service->sendInterrupt();
    QCOMPARE(rig.service->state(), SpeechState::listening);
    // Gives the backend's answer to the interrupt time to arrive; it must not move the service out
    // of listening.
    QVERIFY(rig.settle());
    QCOMPARE(rig.service->state(), SpeechState::listening);
    rig.service->stopConversation();

    // The same service is started again after being stopped. Since the first run left ok true, the
    // false checked below has to come from this refused attempt.
    rig.token = QStringLiteral("never-issued");
    done = false;
    auto second = run(rig.service.get(), &done, &ok);
    QTRY_VERIFY(done);
    QVERIFY(!ok);
}

MORVANE_TEST(SpeechAudioTest)
MORVANE_TEST(SpeechConversationTest)
