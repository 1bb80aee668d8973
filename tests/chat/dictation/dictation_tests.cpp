/*
 * Tests dictation in two layers: the plain functions for levels, meter bars, endpoint and field
 * text, then whole runs of the transcription service against a local WebSocket server and a fake
 * microphone. In a run, audio passes from the microphone through the service to the server, and
 * the server's JSON messages come back through the service to the controller, which writes the
 * transcript into a text field. Socket traffic needs the event loop, so its effects are awaited by
 * polling; deadlines hang on a clock moved by hand, and the state is mostly read straight after
 * the step. A rig has to exist before that clock can be used.
 */
#include "dictation_tests.h"
#include "support/test_gate.h"

#include "dictation_fixture.h"
#include "services/dictation/dictation_levels.h"
#include "services/dictation/voice_dictation_controller.h"
#include "step_clock.h"
#include "support/clock_root.h"
#include "support/test_main.h"

#include <QCoroSignal>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <cmath>

Q_DECLARE_METATYPE(std::optional<double>)

namespace {

QByteArray pcmOf(const QList<int>& samples)
{
    // Two bytes a sample, written as little-endian whatever the host's byte order, since that is
    // the layout pcmLevel() reads.
    QByteArray out(samples.size() * 2, '\0');
    for (int i = 0; i < samples.size(); ++i)
        qToLittleEndian<qint16>(static_cast<qint16>(samples[i]), reinterpret_cast<uchar*>(out.data()) + 2 * i);
    return out;
}

// Against a full scale of 32768 these samples give a level of about 0.24, and those of kQuiet
// about 0.0003. The silence test needs the first to count as speech and the second not to.
const QByteArray kLoud = pcmOf({8000, -8000, 8000, -8000});
const QByteArray kQuiet = pcmOf({10, -10, 10, -10});

// Each rig runs on a clock of its own, installed while the rig lives and never released: the
// waits a finished test leaves behind stay parked on it and never wake a later test's run.
StepClock* g_rigClock = nullptr;
// Belongs to the rig built last and is null before the first one, so a test should hold one rig at
// a time.
StepClock* dictationClock() { return g_rigClock; }
// Every rig's clock stays reachable from here to the end of the process, so that the leak check
// at exit does not count the clocks kept on purpose.
std::vector<std::unique_ptr<StepClock>>& parkedClocks()
{
    // Allocated and never deleted: a plain static vector would destroy the clocks at exit, along
    // with the waits still parked on them.
    static auto* parked = new std::vector<std::unique_ptr<StepClock>>;
    return *parked;
}

// A text field reduced to a string. The controller keeps a pointer to it, so the tests declare it
// first and it outlives the controller.
class FieldText : public DictationTextTarget {
public:
    QString text;
    int writes = 0;
    QString dictationText() const override { return text; }
    void setDictationText(const QString& value) override
    {
        text = value;
        ++writes;
    }
};

// A token read that never answers (the gate is never opened).
QCoro::Task<std::optional<QString>> hangingToken(TestGate* never)
{
    co_await qCoro(never, &TestGate::opened);
    co_return std::nullopt;
}

struct Rig {
    // A root over a clock of the rig's own, parked past the rig: a wait may still hold it.
    std::unique_ptr<AppServices> root = [] {
        // Runs while the first member is initialised, so the clock is in place before the
        // constructor builds the service on root->clock(). As the first member, root is also
        // destroyed last.
        g_rigClock = parkedClocks().emplace_back(std::make_unique<StepClock>()).get();
        // The deleter does nothing because parkedClocks() owns the clock; the root's end must not
        // free it.
        return rootOverClock(std::shared_ptr<Clock>(g_rigClock, [](Clock*) {}));
    }();
    TranscriptionServer server;
    // Shared with each microphone the service asks for, so the counters add up over runs and can
    // be read whatever the service does with the microphone.
    std::shared_ptr<MicrophoneProbe> mic = std::make_shared<MicrophoneProbe>();
    // The service owns the microphone. This pointer turns null when the microphone is destroyed,
    // so play() reports a failure instead of using a dead object.
    QPointer<FakeMicrophone> current;
    std::optional<QString> token = QStringLiteral("tok+en/1=");
    bool tokenHangs = false;
    TestGate never;
    std::unique_ptr<TranscriptionService> service;

    Rig()
    {
        TranscriptionService::Deps deps;
        // The callbacks capture the rig's address and read its members at each call. A test can
        // therefore change the token or the hang between two runs, but the rig must not be moved
        // or copied.
        deps.audioSource = [this] {
            auto source = std::make_unique<FakeMicrophone>(mic);
            current = source.get();
            return std::unique_ptr<AudioSource>(std::move(source));
        };
        deps.accessToken = [this]() -> QCoro::Task<std::optional<QString>> {
            if (tokenHangs) return hangingToken(&never);
            // The token goes in as a parameter, not a capture: a coroutine copies its parameters
            // into its own frame, while captures stay in the lambda object, a temporary that is
            // gone once this statement ends.
            return [](std::optional<QString> value) -> QCoro::Task<std::optional<QString>> { co_return value; }(token);
        };
        deps.aiBaseUrl = [this] { return server.baseUrl(); };
        service = std::make_unique<TranscriptionService>(root->clock(), std::move(deps));
    }
    // A token read left hanging is answered once the service is gone: it finds the service
    // gone and returns, rather than staying suspended to the end of the process. The signal
    // wait resumes through a queued call, delivered here while the gate still stands.
    ~Rig()
    {
        service.reset();
        never.open();
        QCoreApplication::sendPostedEvents(&never, QEvent::MetaCall);
    }
    void play(const QByteArray& pcm)
    {
        // A failure here returns from play() only; the test is marked as failed but carries on
        // with its next line.
        QVERIFY(current);
        current->play(pcm);
    }
};

// Compares names rather than enum values, so a timed-out wait prints readable states. It is a
// macro so that a failure returns from the test itself, not from a helper.
#define WAIT_STATE(rig, expected) QTRY_COMPARE(transcriptionStateName((rig).service->state()), transcriptionStateName(expected))

} // namespace

void DictationLevelTest::levelOfAChunk_data()
{
    QTest::addColumn<QByteArray>("pcm");
    QTest::addColumn<std::optional<double>>("level");
    // Without one whole sample there is no level at all, which differs from silence, whose level
    // is 0.0.
    QTest::newRow("empty") << QByteArray() << std::optional<double>();
    QTest::newRow("one byte") << QByteArray(1, '\x7f') << std::optional<double>();
    QTest::newRow("silence") << pcmOf({0, 0, 0}) << std::optional<double>(0.0);
    // Levels are a share of 32768: -32768 gives exactly 1.0, and 16384 gives 0.5 whatever its
    // sign, so opposite samples do not cancel out.
    QTest::newRow("full scale") << pcmOf({-32768, -32768}) << std::optional<double>(1.0);
    QTest::newRow("half scale, both signs") << pcmOf({16384, -16384}) << std::optional<double>(0.5);
    QTest::newRow("odd trailing byte left out") << pcmOf({16384}) + QByteArray(1, '\x7f') << std::optional<double>(0.5);
}

void DictationLevelTest::levelOfAChunk()
{
    QFETCH(QByteArray, pcm);
    QFETCH(std::optional<double>, level);
    const std::optional<double> got = dictation_levels::pcmLevel(pcm);
    QCOMPARE(got.has_value(), level.has_value());
    // The compare above has already returned on a mismatch, so got holds a value whenever level
    // does.
    if (level) QVERIFY2(std::abs(*got - *level) < 1e-9, qPrintable(QString::number(*got)));
}

void DictationLevelTest::meterBars_data()
{
    QTest::addColumn<QList<double>>("levels");
    QTest::addColumn<qreal>("lastBarHeight");
    QTest::addColumn<qreal>("firstBarHeight");
    QTest::newRow("no levels: minimum bars") << QList<double>{} << qreal(2) << qreal(2);
    // A single level lands in the last bar, since the meter fills from the right; the bars before
    // it stay at the 2-pixel floor.
    QTest::newRow("0.08 fills the height") << QList<double>{0.08} << qreal(28) << qreal(2);
    QTest::newRow("above 0.08 is clamped") << QList<double>{0.5} << qreal(28) << qreal(2);
    // The scale is not linear: 0.02 is a quarter of 0.08 but gives half the height, as a square
    // root does: sqrt(0.02 / 0.08) = 0.5, and 0.5 * 28 = 14.
    QTest::newRow("0.02 gives half") << QList<double>{0.02} << qreal(14) << qreal(2);
    QTest::newRow("silence stays at the floor") << QList<double>{0.0} << qreal(2) << qreal(2);
}

void DictationLevelTest::meterBars()
{
    QFETCH(QList<double>, levels);
    QFETCH(qreal, lastBarHeight);
    QFETCH(qreal, firstBarHeight);
    const QList<QRectF> bars = dictation_levels::bars(levels, 400, 28);
    QCOMPARE(bars.size(), 32);
    // 32 bars of width 3, each starting 6 after the one before, span 31 * 6 + 3 = 189. Centred in
    // 400 they run from 105.5 to 294.5, however few levels there are.
    QCOMPARE(bars.first().left(), (400 - 189) / 2.0);
    QCOMPARE(bars.last().right(), (400 - 189) / 2.0 + 189);
    QCOMPARE(bars[1].left() - bars[0].left(), 6.0);
    QCOMPARE(bars.first().width(), 3.0);
    QVERIFY(std::abs(bars.last().height() - lastBarHeight) < 1e-9);
    QCOMPARE(bars.first().height(), firstBarHeight);
    QCOMPARE(bars.last().center().y(), 14.0); // centred vertically
}

void DictationLevelTest::levelsKeepTheNewest32()
{
    QList<double> levels;
    // Levels 0 to 39 go in one by one; with room for 32 the oldest eight drop out, leaving 0.008
    // first and 0.039 last.
    for (int i = 0; i < 40; ++i) levels = dictation_levels::appended(levels, i / 1000.0);
    QCOMPARE(levels.size(), 32);
    QCOMPARE(levels.first(), 8 / 1000.0);
    QCOMPARE(levels.last(), 39 / 1000.0);
}

void DictationLevelTest::endpointUrl_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("expected"); // without the query; empty: refused
    QTest::newRow("https becomes wss") << "https://ai.example.app" << "wss://ai.example.app/morvane/ws/transcribe";
    // The base's own path is kept, and its trailing slash does not lead to a double one.
    QTest::newRow("https with a path and port") << "https://ai.example.app:8443/v2/" << "wss://ai.example.app:8443/v2/morvane/ws/transcribe";
    QTest::newRow("http on localhost") << "http://localhost:9996" << "ws://localhost:9996/morvane/ws/transcribe";
    QTest::newRow("http on 127.0.0.1") << "http://127.0.0.1:9996" << "ws://127.0.0.1:9996/morvane/ws/transcribe";
    QTest::newRow("http on [::1]") << "http://[::1]:9996" << "ws://[::1]:9996/morvane/ws/transcribe";
    QTest::newRow("http to a remote host is refused") << "http://ai.example.app" << "";
    // The host has to match as a whole; a check of its beginning alone would accept this one.
    QTest::newRow("http to a look-alike host is refused") << "http://localhost.example.app" << "";
    QTest::newRow("another scheme is refused") << "ftp://ai.example.app" << "";
    QTest::newRow("no host") << "https://" << "";
}

void DictationLevelTest::endpointUrl()
{
    QFETCH(QString, base);
    QFETCH(QString, expected);
    // Characters with a meaning of their own in a URL: an unescaped & would start a second query
    // item and # would end the query, so the token must come back whole and as the only item.
    const QString token = QStringLiteral("a+b/c=d&e f#g");
    const std::optional<QUrl> url = TranscriptionService::endpointUrl(base, token);
    QCOMPARE(url.has_value(), !expected.isEmpty());
    if (!url) return;
    QCOMPARE(url->adjusted(QUrl::RemoveQuery).toString(), expected);
    QCOMPARE(QUrlQuery(*url).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded), token);
    QCOMPARE(QUrlQuery(*url).queryItems().size(), 1);
    // QUrl leaves a plus sign as it is, while many servers read it as a space; it therefore has to
    // travel as %2B.
    QVERIFY(!url->toString(QUrl::FullyEncoded).contains(QLatin1Char('+')));
}

void DictationLevelTest::fieldText_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("live");
    QTest::addColumn<QString>("expected");
    // A space is added only between two non-empty parts, and only when the base does not already
    // end in white space. With nothing live the base stays as it is, without a trailing space.
    QTest::newRow("joined by a space") << "Hello" << "world" << "Hello world";
    QTest::newRow("base ends in a space") << "Hello " << "world" << "Hello world";
    QTest::newRow("base ends in a newline") << "Hello\n" << "world" << "Hello\nworld";
    QTest::newRow("base ends in a tab") << "Hello\t" << "world" << "Hello\tworld";
    QTest::newRow("empty base") << "" << "world" << "world";
    QTest::newRow("nothing live yet") << "Hello" << "" << "Hello";
}

void DictationLevelTest::fieldText()
{
    QFETCH(QString, base);
    QFETCH(QString, live);
    QFETCH(QString, expected);
    QCOMPARE(VoiceDictationController::composeTarget(base, live), expected);
}

void TranscriptionRunTest::initTestCase() {}

void TranscriptionRunTest::cleanupTestCase() {}

void TranscriptionRunTest::aWholeRun()
{
    Rig rig;
    FieldText field;
    // Text already in the field becomes the base of the run; each update writes this base followed
    // by the whole live transcript.
    field.text = QStringLiteral("Hello");
    VoiceDictationController controller(&field, rig.service.get());
    controller.toggle();
    // Read without waiting: toggle() moves the state before it returns, so the button can react at
    // once.
    QCOMPARE(controller.state(), TranscriptionState::connecting);
    QTRY_VERIFY(rig.server.connected());
    QCOMPARE(rig.server.m_requestUrl.path(), QStringLiteral("/morvane/ws/transcribe"));
    QCOMPARE(QUrlQuery(rig.server.m_requestUrl).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded),
             QStringLiteral("tok+en/1="));

    // A second start while the run goes on changes nothing.
    rig.service->start();
    QCOMPARE(rig.service->runId(), quint64(1));

    rig.server.send(QStringLiteral(R"({"type":"ready"})"));
    WAIT_STATE(rig, TranscriptionState::recording);
    QCOMPARE(rig.mic->starts, 1);

    rig.play(kLoud);
    rig.play(QByteArray(1, '\x01')); // sent, but no level
    // Both chunks reach the server unchanged, but only the first adds a level, because a single
    // byte holds no whole sample.
    QTRY_COMPARE(rig.server.m_binary.size(), 2);
    QCOMPARE(rig.server.m_binary.first(), kLoud);
    QCOMPARE(rig.service->levels().size(), 1);

    rig.server.send(QStringLiteral(R"({"type":"partial","text":"how are"})"));
    QTRY_COMPARE(field.text, QStringLiteral("Hello how are"));
    // Messages are read the same way from binary frames as from text frames. The final text is
    // trimmed and replaces the partial "how are" instead of following it.
    rig.server.sendBinary(QByteArray(R"({"type":"final","text":" How are you? "})"));
    rig.server.send(QStringLiteral(R"({"type":"speech_start"})"));
    rig.server.send(QStringLiteral("not json"));
    rig.server.sendBinary(QByteArray("\xff\xfe{"));
    rig.server.send(QStringLiteral(R"({"type":"partial","text":"I am"})"));
    QTRY_COMPARE(rig.service->liveTranscript(), QStringLiteral("How are you? I am"));
    QCOMPARE(field.text, QStringLiteral("Hello How are you? I am"));
    rig.server.send(QStringLiteral(R"({"type":"final","text":"   "})"));
    QTRY_COMPARE(rig.service->partialText(), QString());
    QCOMPARE(rig.service->liveTranscript(), QStringLiteral("How are you?"));

    controller.toggle(); // stop
    QCOMPARE(controller.state(), TranscriptionState::stopping);
    QCOMPARE(rig.mic->stops, 1);
    QTRY_COMPARE(rig.server.m_texts, QStringList{QStringLiteral(R"({"type":"stop"})")});
    controller.toggle(); // a second press while stopping does nothing
    QCOMPARE(controller.state(), TranscriptionState::stopping);

    rig.server.send(QStringLiteral(R"({"type":"transcribing"})"));
    WAIT_STATE(rig, TranscriptionState::transcribing);
    // Words that arrive between the stop and the close still belong to the run and reach the
    // field.
    rig.server.send(QStringLiteral(R"({"type":"final","text":"Fine."})"));
    // After a stop, the server closing the connection is the normal end: the run goes to idle,
    // whereas a close before ready is an error.
    rig.server.close();
    WAIT_STATE(rig, TranscriptionState::idle);
    QCOMPARE(rig.service->liveTranscript(), QStringLiteral("How are you? Fine."));
    QCOMPARE(field.text, QStringLiteral("Hello How are you? Fine."));
    QVERIFY(!rig.service->errorMessage());
}

enum class Failure { serverError, serverErrorWithoutKeys, closedBeforeReady, noToken, permission, recorderFails, readyLate, tokenLate, connectionRefused };
Q_DECLARE_METATYPE(Failure)

void TranscriptionRunTest::failures_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("message");
    QTest::newRow("server error") << Failure::serverError << "quota exceeded";
    // An error message without its text falls back to a fixed wording, so the user is never shown
    // a blank error.
    QTest::newRow("server error without keys") << Failure::serverErrorWithoutKeys << "Unknown error";
    QTest::newRow("closed before ready")
        << Failure::closedBeforeReady
        << "WS closed during handshake (code=4001 reason=\"bad token\"). Likely an auth or backend routing problem.";
    QTest::newRow("no token") << Failure::noToken << "No auth token available";
    QTest::newRow("microphone refused") << Failure::permission << "Microphone permission denied";
    QTest::newRow("recorder does not start") << Failure::recorderFails << "device busy";
    QTest::newRow("no ready within 6 s") << Failure::readyLate << "Did not receive ready from server within 6000ms";
    QTest::newRow("token hangs 3 s") << Failure::tokenLate << "getAccessToken hung: no token within 3000ms";
}

void TranscriptionRunTest::failures()
{
    QFETCH(Failure, failure);
    QFETCH(QString, message);
    Rig rig;
    if (failure == Failure::noToken) rig.token = QString();
    if (failure == Failure::permission) rig.mic->permission = false;
    if (failure == Failure::recorderFails) rig.mic->startError = QStringLiteral("device busy");
    if (failure == Failure::tokenLate) rig.tokenHangs = true;
    FieldText field;
    field.text = QStringLiteral("kept");
    VoiceDictationController controller(&field, rig.service.get());
    QSignalSpy changes(&controller, &VoiceDictationController::changed);
    controller.toggle();

    // These three failures end the run before a socket is opened, so waiting for a connection
    // would only time out.
    const bool connects = failure != Failure::noToken && failure != Failure::permission && failure != Failure::tokenLate;
    if (connects) QTRY_VERIFY(rig.server.connected());
    switch (failure) {
    case Failure::serverError:
        rig.server.send(QStringLiteral(R"({"type":"error","code":"quota","message":"quota exceeded"})"));
        break;
    case Failure::serverErrorWithoutKeys: rig.server.send(QStringLiteral(R"({"type":"error"})")); break;
    case Failure::closedBeforeReady: rig.server.close(QWebSocketProtocol::CloseCode(4001), QStringLiteral("bad token")); break;
    // The failing recorder only shows after ready, because the microphone is not started before
    // the server is prepared for audio.
    case Failure::recorderFails: rig.server.send(QStringLiteral(R"({"type":"ready"})")); break;
    case Failure::readyLate: dictationClock()->advance(std::chrono::milliseconds(6000)); break;
    // The clock moves just once, straight after toggle(), so the token wait must already be
    // running by then; one begun later would count from the moved time and never end.
    case Failure::tokenLate: dictationClock()->advance(std::chrono::milliseconds(3000)); break;
    default: break;
    }
    WAIT_STATE(rig, TranscriptionState::error);
    QCOMPARE(controller.error().value_or(QString()), message);
    QVERIFY(!changes.isEmpty());
    QVERIFY(!rig.mic->capturing);
    // A failed run leaves the user's text as it was.
    QCOMPARE(field.text, QStringLiteral("kept"));
    // The service must also close its side of the connection when the run fails, not only drop the
    // run.
    if (connects) QTRY_VERIFY(rig.server.m_clientClosed);

    // The next start clears the message and begins a new run.
    rig.token = QStringLiteral("t");
    rig.tokenHangs = false;
    rig.mic->permission = true;
    rig.mic->startError.clear();
    controller.toggle();
    QCOMPARE(controller.state(), TranscriptionState::connecting);
    QVERIFY(!controller.error());
}

void TranscriptionRunTest::stopWhileConnecting_data()
{
    QTest::addColumn<bool>("socketOpen");
    QTest::newRow("before the socket opened") << false;
    QTest::newRow("socket open, before ready") << true;
}

void TranscriptionRunTest::stopWhileConnecting()
{
    QFETCH(bool, socketOpen);
    Rig rig;
    // A token that never comes keeps the run in the phase before any socket exists.
    if (!socketOpen) rig.tokenHangs = true;
    rig.service->start();
    if (!socketOpen) {
        // With no connection there is nobody to send a stop to and no last words to wait for, so
        // the run goes straight to idle.
        rig.service->stop();
        QCOMPARE(rig.service->state(), TranscriptionState::idle);
        // 7000 ms lies past both the 3 s token limit and the 6 s ready limit; neither may turn the
        // abandoned run into an error.
        dictationClock()->advance(std::chrono::milliseconds(7000)); // no late time-out either
        QCOMPARE(rig.service->state(), TranscriptionState::idle);
        QCOMPARE(rig.mic->starts, 0);
        QCOMPARE(rig.server.m_connections, 0);
        return;
    }
    // Waits for the service's own view of the socket. The server can see the connection a moment
    // earlier, and a stop in between would meet a socket that is not open yet.
    QTRY_VERIFY(rig.service->connectionOpen());
    rig.service->stop();
    QCOMPARE(rig.service->state(), TranscriptionState::stopping);
    QTRY_COMPARE(rig.server.m_texts, QStringList{QStringLiteral(R"({"type":"stop"})")});
    rig.server.send(QStringLiteral(R"({"type":"ready"})"));
    rig.server.send(QStringLiteral(R"({"type":"final","text":"late words"})"));
    // The ready was sent before these words, so by now it has been handled as well; the zero
    // starts below show that a late ready does not open the microphone after a stop.
    QTRY_COMPARE(rig.service->committedText(), QStringLiteral("late words"));
    QCOMPARE(rig.mic->starts, 0);
    rig.server.close();
    WAIT_STATE(rig, TranscriptionState::idle);
}

void TranscriptionRunTest::serverThatNeverClosesEndsTheRunAfterStop()
{
    Rig rig;
    rig.service->start();
    QTRY_VERIFY(rig.server.connected());
    rig.server.send(QStringLiteral(R"({"type":"ready"})"));
    WAIT_STATE(rig, TranscriptionState::recording);
    rig.server.send(QStringLiteral(R"({"type":"final","text":"kept words"})"));
    QTRY_COMPARE(rig.service->committedText(), QStringLiteral("kept words"));
    rig.service->stop();
    rig.server.send(QStringLiteral(R"({"type":"transcribing"})"));
    WAIT_STATE(rig, TranscriptionState::transcribing);
    // The clock has stood still since stop(), so the limit is 5000 ms from there: one millisecond
    // short the run still waits, and the next one ends it.
    dictationClock()->advance(std::chrono::milliseconds(4999));
    QCOMPARE(rig.service->state(), TranscriptionState::transcribing);
    dictationClock()->advance(std::chrono::milliseconds(1));
    QCOMPARE(rig.service->state(), TranscriptionState::idle);
    QCOMPARE(rig.service->liveTranscript(), QStringLiteral("kept words"));
    // Running out of time after a stop is not an error: the committed words stay and no message is
    // shown.
    QVERIFY(!rig.service->errorMessage());
    QVERIFY(!rig.mic->capturing);
    QTRY_VERIFY(rig.server.m_clientClosed);
}

void TranscriptionRunTest::quietRunsUntilStoppedSpeechThenSilenceStops()
{
    Rig rig;
    rig.service->start();
    QTRY_VERIFY(rig.server.connected());
    rig.server.send(QStringLiteral(R"({"type":"ready"})"));
    WAIT_STATE(rig, TranscriptionState::recording);
    for (int i = 0; i < 5; ++i) rig.play(kQuiet);
    // The silence limit is armed by speech only, so a user who has not spoken yet is not cut off,
    // even after a minute.
    dictationClock()->advance(std::chrono::milliseconds(60000));
    QCOMPARE(rig.service->state(), TranscriptionState::recording);

    // With speech at 0 and 1500 ms the stop is due at 3500, not at 2000. The steps reach 3499,
    // where the run still records, and then 3500.
    rig.play(kLoud);
    dictationClock()->advance(std::chrono::milliseconds(1500));
    rig.play(kLoud); // re-arms the 2 s
    dictationClock()->advance(std::chrono::milliseconds(1999));
    QCOMPARE(rig.service->state(), TranscriptionState::recording);
    rig.play(kQuiet); // quiet chunks do not re-arm it
    dictationClock()->advance(std::chrono::milliseconds(1));
    QCOMPARE(rig.service->state(), TranscriptionState::stopping);
    QVERIFY(!rig.mic->capturing);
}

void TranscriptionRunTest::anOldRunsTimerLeavesTheNextRunAlone()
{
    Rig rig;
    rig.service->start();
    QTRY_VERIFY(rig.server.connected());
    rig.server.send(QStringLiteral(R"({"type":"error","message":"busy"})"));
    WAIT_STATE(rig, TranscriptionState::error);
    // The first run began at 0 and its limit would fall at 6000; the second begins at 3000 and has
    // until 9000. The steps below reach 6500, then 9000.
    dictationClock()->advance(std::chrono::milliseconds(3000));
    rig.service->start();
    // The second connection has to exist before the clock moves on, so that its run is under way
    // and the 6500 mark tests a live run.
    QTRY_COMPARE(rig.server.m_connections, 2);
    dictationClock()->advance(std::chrono::milliseconds(3500)); // past the first run's 6 s
    QCOMPARE(rig.service->state(), TranscriptionState::connecting);
    dictationClock()->advance(std::chrono::milliseconds(2500)); // the second run's own 6 s
    QCOMPARE(rig.service->state(), TranscriptionState::error);
}

void TranscriptionRunTest::controllerGoneMidRunStopsTheMicrophone()
{
    Rig rig;
    FieldText field;
    // Held by pointer so that the test can destroy it in mid-run while the field and the service
    // live on.
    auto controller = std::make_unique<VoiceDictationController>(&field, rig.service.get());
    controller->toggle();
    QTRY_VERIFY(rig.server.connected());
    rig.server.send(QStringLiteral(R"({"type":"ready"})"));
    WAIT_STATE(rig, TranscriptionState::recording);
    QVERIFY(rig.mic->capturing);
    // The controller started this run, so its end stops it: the microphone is released at once,
    // and the server is still told to finish.
    controller.reset();
    QVERIFY(!rig.mic->capturing);
    QCOMPARE(rig.service->state(), TranscriptionState::stopping);
    QTRY_COMPARE(rig.server.m_texts, QStringList{QStringLiteral(R"({"type":"stop"})")});
}

void TranscriptionRunTest::onlyTheControllerThatStartedTypes()
{
    Rig rig;
    FieldText mine;
    FieldText other;
    other.text = QStringLiteral("untouched");
    VoiceDictationController starter(&mine, rig.service.get());
    {
        // The inner scope ends this controller while the run goes on. Unlike the starter's end,
        // that must not stop a run it did not begin.
        VoiceDictationController bystander(&other, rig.service.get());
        starter.toggle();
        QTRY_VERIFY(rig.server.connected());
        rig.server.send(QStringLiteral(R"({"type":"ready"})"));
        rig.server.send(QStringLiteral(R"({"type":"partial","text":"words"})"));
        QTRY_COMPARE(mine.text, QStringLiteral("words"));
        QCOMPARE(other.text, QStringLiteral("untouched"));
        // Both controllers share one service, so the bystander also reports the run as active,
        // although it writes nothing into its own field.
        QVERIFY(bystander.isActive());
    }
    // A bystander going away leaves the run alone.
    QCOMPARE(rig.service->state(), TranscriptionState::recording);
}

MORVANE_TEST(DictationLevelTest)
MORVANE_TEST(TranscriptionRunTest)
