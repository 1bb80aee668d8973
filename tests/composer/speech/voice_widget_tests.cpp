/*
 * Checks the voice widgets from pure functions up to controllers: the ring and star geometry of
 * the donut, the text of a note's length, the voice-note button and the speech page. The button
 * tests run on RecorderRig, whose fake recorder leaves its calls in a probe that the test reads.
 * The page tests join a SpeechPageController to a SpeechRig's service and play the server's side
 * by hand. Time is a StepClock in both, so a minute of recording or a greeting timeout passes by
 * advancing it. Coroutines and server messages need turns of the event loop, hence the QTRY
 * checks.
 */
#include "speech_fixture.h"
#include "speech_tests.h"

#include "app/toast_queue.h"
#include "config/env_config.h"
#include "features/composer/speech/speech_page_controller.h"
#include "features/composer/speech/speech_page_rules.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "features/composer/voice/donut_geometry.h"
#include "features/composer/voice/voice_note_format.h"
#include "features/composer/voice/voice_recorder_button_controller.h"

#include <QDir>
#include <QScopeGuard>
#include <QSignalSpy>

#include <cmath>
#include <numbers>

namespace {
// Script and log of the fake recorder in one. It is shared with the recorder, so the test can
// still read calls and path after the recorder has been destroyed.
struct RecorderProbe {
    bool permission = true;
    QString startError{};
    bool stopThrows = false;
    bool writesAudio = true; // the file holds a recording after stop
    QStringList calls;
    QString path;
};

class FakeNoteRecorder final : public VoiceNoteRecorder {
public:
    explicit FakeNoteRecorder(std::shared_ptr<RecorderProbe> probe) : m_probe(std::move(probe)) {}
    ~FakeNoteRecorder() override { m_probe->calls << QStringLiteral("released"); }
    QCoro::Task<bool> hasPermission() override { co_return m_probe->permission; }
    // Logs the call and the path before it may fail, so a refused start leaves a trace too. The
    // throw happens inside a coroutine and so reaches the caller at its co_await, not at the call
    // itself.
    QCoro::Task<void> start(QString path) override
    {
        m_probe->calls << QStringLiteral("start");
        m_probe->path = path;
        if (!m_probe->startError.isEmpty()) throw std::runtime_error(m_probe->startError.toStdString());
        co_return;
    }
    QCoro::Task<QString> stop() override
    {
        m_probe->calls << QStringLiteral("stop");
        // Thrown before the write below, so a failing stop leaves the file as it was.
        if (m_probe->stopThrows) throw std::runtime_error("device gone");
        if (m_probe->writesAudio) {
            QFile file(m_probe->path);
            if (file.open(QIODevice::WriteOnly)) file.write("m4a bytes");
        }
        const QString path = m_probe->path; // a named copy: GCC 12 would move the member out
        co_return path;
    }

private:
    std::shared_ptr<RecorderProbe> m_probe;
};

struct RecorderRig {
    // The clock comes first because env is initialised from it, and button comes last because it
    // works on env's services.
    std::shared_ptr<StepClock> clock = std::make_shared<StepClock>();
    TestEnv env{seamsOverClock(clock)};
    std::shared_ptr<RecorderProbe> probe = std::make_shared<RecorderProbe>();
    QTemporaryDir folder;
    std::unique_ptr<VoiceRecorderButtonController> button;
    RecorderRig()
    {
        // The factory makes a new recorder on each call, with this rig's probe. The notes folder
        // lies inside the temporary folder, so whatever a test leaves there goes with the rig.
        env.services().setVoiceNotes([p = probe] { return std::make_unique<FakeNoteRecorder>(p); },
                                     folder.filePath(QStringLiteral("notes")));
        button = std::make_unique<VoiceRecorderButtonController>(env.services());
    }
    ~RecorderRig()
    {
        // The button goes while env, probe and folder still exist, since releasing it during a
        // recording deletes the file of that note.
        button.reset();
    }
    bool startRecording()
    {
        // start() returns before the recording runs, as the permission and the recorder are
        // awaited first. False means that recording wasn't reached within 2 seconds.
        button->start();
        return QTest::qWaitFor([this] { return button->isRecording(); }, 2000);
    }
};
} // namespace

// Empty because the rigs are locals of the tests and go at the end of their scope.
void VoiceWidgetTest::cleanup() {}

// ---- the donut ---------------------------------------------------------------------------

void VoiceWidgetTest::donutRings_data()
{
    QTest::addColumn<int>("ring");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<bool>("glows");
    QTest::addColumn<double>("starSize");
    // The strength is sin(0) x 0.8 + 0.2 = 0.2, so the opacity would be 0.8 x 0.2 = 0.16, below
    // the floor of 0.3. The star size follows the strength as it is: (0.5 x 0.2 + 1) x 2 = 2.2.
    QTest::newRow("first ring: 0.16 raised to 0.3") << 0 << 0.3 << false << 2.2;
    // The strength is about 0.425 and the opacity about 0.34: above the floor, yet without a glow.
    // Ring 2, at an opacity of about 0.51, glows, so the limit lies between these two.
    QTest::newRow("ring 1 does not glow") << 1 << 0.8 * (std::sin(std::numbers::pi / 11) * 0.8 + 0.2) << false
                                          << (0.5 * (std::sin(std::numbers::pi / 11) * 0.8 + 0.2) + 1) * 2;
    QTest::newRow("ring 2 glows") << 2 << 0.8 * (std::sin(2 * std::numbers::pi / 11) * 0.8 + 0.2) << true
                                  << (0.5 * (std::sin(2 * std::numbers::pi / 11) * 0.8 + 0.2) + 1) * 2;
    QTest::newRow("ring 5, near the middle") << 5 << 0.8 * (std::sin(5 * std::numbers::pi / 11) * 0.8 + 0.2) << true
                                             << (0.5 * (std::sin(5 * std::numbers::pi / 11) * 0.8 + 0.2) + 1) * 2;
    // The expected value is written with 5, not 6: sin(6 x pi / 11) equals sin(5 x pi / 11), so
    // the row also pins the symmetry about the middle of the 12 rings.
    QTest::newRow("ring 6 mirrors ring 5") << 6 << 0.8 * (std::sin(5 * std::numbers::pi / 11) * 0.8 + 0.2) << true
                                           << (0.5 * (std::sin(5 * std::numbers::pi / 11) * 0.8 + 0.2) + 1) * 2;
    QTest::newRow("ring 9 glows") << 9 << 0.8 * (std::sin(2 * std::numbers::pi / 11) * 0.8 + 0.2) << true
                                  << (0.5 * (std::sin(2 * std::numbers::pi / 11) * 0.8 + 0.2) + 1) * 2;
    QTest::newRow("ring 10 does not") << 10 << 0.8 * (std::sin(std::numbers::pi / 11) * 0.8 + 0.2) << false
                                      << (0.5 * (std::sin(std::numbers::pi / 11) * 0.8 + 0.2) + 1) * 2;
    // The sine is back at zero here, so the numbers are those of ring 0.
    QTest::newRow("last ring") << 11 << 0.3 << false << 2.2;
}

void VoiceWidgetTest::donutRings()
{
    QFETCH(int, ring);
    QFETCH(double, opacity);
    QFETCH(bool, glows);
    QFETCH(double, starSize);
    const donut::Ring r = donut::ring(ring, donut::bounds(QSizeF(400, 300)));
    // Compared with a tolerance, since the expected value is computed separately in floating
    // point; the message prints the actual opacity.
    QVERIFY2(qAbs(r.opacity - opacity) < 1e-9, qPrintable(QString::number(r.opacity)));
    QCOMPARE(r.glows, glows);
    QVERIFY(qAbs(r.starSize - starSize) < 1e-9);
    // A plain number beside the formula of the rows: 0.8 x 0.992 is about 0.793.
    if (ring == 5) QVERIFY(qAbs(r.opacity - 0.79) < 0.01);
}

void VoiceWidgetTest::donutGeometry()
{
    // The smaller side sets the size: r = 300, outer = 120, inner = 48.
    const donut::Bounds b = donut::bounds(QSizeF(400, 300));
    QCOMPARE(b.centre, QPointF(200, 150));
    // 120 is 0.4 of the smaller side and 48 is 0.4 of that; the extra width of 400 moves the
    // centre but not the radii.
    QCOMPARE(b.outer, 120.0);
    QCOMPARE(b.inner, 48.0);
    // The first ring lies on the inner bound and the last on the outer one.
    QCOMPARE(donut::ring(0, b).radius, 48.0);
    QCOMPARE(donut::ring(11, b).radius, 120.0);

    // At rest, star 0 of every ring sits to the right of the centre, star 20 a quarter turn on.
    const donut::Ring first = donut::ring(0, b);
    QCOMPARE(donut::starCentre(b, first, 0, 0, 0.0), QPointF(248, 150));
    // Star 20 being a quarter turn on means 80 evenly spaced stars to a ring. The y axis points
    // down, so the star lands below the centre, at 150 + 48 = 198.
    const QPointF quarter = donut::starCentre(b, first, 0, 20, 0.0);
    QVERIFY(qAbs(quarter.x() - 200) < 1e-9 && qAbs(quarter.y() - 198) < 1e-9);

    // Half way through the turn: ring 0 has moved +0.3 x pi, ring 1 -(0.2/11 + 0.3) x pi, ring 11 +0.5 x pi.
    QVERIFY(qAbs(donut::starAngle(0, 0, 0.5) - 0.3 * std::numbers::pi) < 1e-12);
    // At half a turn a ring has moved by (0.2 x ring / 11 + 0.3) x pi. Odd rings turn backwards,
    // so their checks add the expected size instead of subtracting it: ring 1 is at about -0.318 x
    // pi and ring 11 at -0.5 x pi, while ring 10 is at about +0.482 x pi.
    QVERIFY(qAbs(donut::starAngle(1, 0, 0.5) + (0.2 / 11 + 0.3) * std::numbers::pi) < 1e-12);
    QVERIFY(qAbs(donut::starAngle(11, 0, 0.5) + 0.5 * std::numbers::pi) < 1e-12); // ring 11 is odd
    QVERIFY(qAbs(donut::starAngle(10, 0, 0.5) - (2.0 / 11 + 0.3) * std::numbers::pi) < 1e-12);

    // A star: 8 points, long and short arms in turn.
    const QList<QPointF> star = donut::starOutline(QPointF(10, 10), 2.0);
    QCOMPARE(star.size(), 8);
    // The points step by 45 degrees, starting at the right. Even ones lie at the full 2.0 and odd
    // ones at 0.8, which is 0.4 of it: star[0] is at x = 10 + 2, star[2] at y = 10 + 2, and
    // star[3] is 0.8 from the centre.
    QCOMPARE(star[0], QPointF(12, 10));
    QVERIFY(qAbs(star[1].x() - (10 + 0.8 * std::cos(std::numbers::pi / 4))) < 1e-12);
    QVERIFY(qAbs(star[2].y() - 12) < 1e-12);
    QVERIFY(qAbs(QLineF(QPointF(10, 10), star[3]).length() - 0.8) < 1e-12);
}

void VoiceWidgetTest::noteDuration_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("shown");
    QTest::newRow("nothing yet") << qint64(0) << "00:00";
    // Cut, not rounded: one millisecond short of a minute still shows 59 seconds.
    QTest::newRow("59 s") << qint64(59'999) << "00:59";
    QTest::newRow("65 s") << qint64(65'000) << "01:05";
    QTest::newRow("59 min 59 s") << qint64(3'599'000) << "59:59";
    // From one hour on an hour field appears, without a leading zero, and the minutes start again
    // from 00: 3,665,000 ms is 1 h, 1 min and 5 s.
    QTest::newRow("one hour") << qint64(3'600'000) << "1:00:00";
    QTest::newRow("61 min 5 s shows the hour") << qint64(3'665'000) << "1:01:05";
    QTest::newRow("ten hours") << qint64(36'005'000) << "10:00:05";
}

void VoiceWidgetTest::noteDuration()
{
    QFETCH(qint64, ms);
    QFETCH(QString, shown);
    QCOMPARE(formatVoiceNoteDuration(ms), shown);
}

// ---- the voice-note button ---------------------------------------------------------------

void VoiceWidgetTest::recorderStartRefused_data()
{
    QTest::addColumn<bool>("permission");
    QTest::addColumn<QString>("startError");
    QTest::addColumn<QString>("shown");
    // The fake would start without an error here, so the message has to come from the answer to
    // hasPermission(). In the next row start() throws, and the button shows its own sentence
    // instead of the device's "busy device".
    QTest::newRow("microphone refused") << false << "" << "Microphone is off. Turn it on in Settings to record a voice note.";
    QTest::newRow("recording cannot start") << true << "busy device" << "Could not start recording. Please try again.";
}

void VoiceWidgetTest::recorderStartRefused()
{
    QFETCH(bool, permission);
    QFETCH(QString, startError);
    QFETCH(QString, shown);
    RecorderRig rig;
    rig.probe->permission = permission;
    rig.probe->startError = startError;
    rig.button->start();
    // Permission and start are awaited, so the message comes later than the call; by then both
    // flags below must be down.
    QTRY_COMPARE(rig.button->errorText(), shown);
    QVERIFY(!rig.button->isBusy());
    QVERIFY(!rig.button->isRecording());
    // A file reserved for a note that never started is not left behind.
    QCOMPARE(QDir(rig.folder.filePath(QStringLiteral("notes"))).entryList(QDir::Files), QStringList());
    // The next start clears the message.
    rig.probe->permission = true;
    rig.probe->startError.clear();
    // Both causes are lifted by now, whichever row is running, so this start has to succeed. It
    // also shows that a refusal doesn't leave the button stuck.
    QVERIFY(rig.startRecording());
    QCOMPARE(rig.button->errorText(), QString());
}

void VoiceWidgetTest::recorderStopHandsOverTheFile_data()
{
    QTest::addColumn<bool>("writesAudio");
    QTest::newRow("a recording") << true;
    QTest::newRow("nothing was written") << false;
}

void VoiceWidgetTest::recorderStopHandsOverTheFile()
{
    QFETCH(bool, writesAudio);
    RecorderRig rig;
    rig.probe->writesAudio = writesAudio;
    QSignalSpy recorded(rig.button.get(), &VoiceRecorderButtonController::recorded);
    QVERIFY(rig.startRecording());
    const QFileInfo file(rig.probe->path);
    QCOMPARE(file.absolutePath(), QDir(rig.folder.filePath(QStringLiteral("notes"))).absolutePath());
    // The clock hasn't moved since the start, so nowMs() still gives the time that is in the file
    // name.
    QCOMPARE(file.fileName(), QStringLiteral("voice_note_%1.m4a").arg(rig.clock->nowMs()));
    // Neither the group nor others may read the notes folder. The mask keeps just those two bits
    // and must come out empty.
    QCOMPARE(QFileInfo(file.absolutePath()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions());

    rig.clock->advance(std::chrono::milliseconds(65'000));
    QCOMPARE(rig.button->elapsedText(), QStringLiteral("01:05"));
    rig.button->stop();
    rig.button->cancel(); // disabled while the stop runs
    rig.button->stop();   // so is a second Stop
    QTRY_VERIFY(!rig.button->isBusy());
    // One stop for three calls, so the cancel and the extra Stop did not reach the recorder. There
    // is no "released" in the list either, so the recorder still exists when the button is no
    // longer busy.
    QCOMPARE(rig.probe->calls, (QStringList{"start", "stop"}));
    // A stop that leaves no recording must not hand over a note, so no signal is sent in that row.
    QCOMPARE(recorded.size(), writesAudio ? 1 : 0);
    if (writesAudio) {
        // The signal carries the path and the length in milliseconds, and the file has to be there
        // for whoever receives it.
        QCOMPARE(recorded.first().at(0).toString(), rig.probe->path);
        QCOMPARE(recorded.first().at(1).toLongLong(), 65'000);
        QVERIFY(QFileInfo::exists(rig.probe->path));
    }
    QVERIFY(!rig.button->isRecording());
    QCOMPARE(rig.button->elapsedText(), QStringLiteral("00:00"));
}

void VoiceWidgetTest::recorderCancelDeletes()
{
    RecorderRig rig;
    rig.probe->stopThrows = true; // a failing stop is ignored on cancel
    QSignalSpy cancelled(rig.button.get(), &VoiceRecorderButtonController::cancelled);
    QSignalSpy recorded(rig.button.get(), &VoiceRecorderButtonController::recorded);
    QVERIFY(rig.startRecording());
    const QString path = rig.probe->path;
    // The fake writes nothing in start(), so this file was reserved for the note beforehand.
    // Without this check the one for deletion below could pass on a file that had not existed.
    QVERIFY(QFileInfo::exists(path));
    rig.button->cancel();
    // The signal comes although stop() threw, and the reserved file has to go all the same.
    QTRY_COMPARE(cancelled.size(), 1);
    QCOMPARE(recorded.size(), 0);
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!rig.button->isRecording());
}

void VoiceWidgetTest::recorderReleasedWhileRecording()
{
    RecorderRig rig;
    QVERIFY(rig.startRecording());
    const QString path = rig.probe->path;
    QSignalSpy cancelled(rig.button.get(), &VoiceRecorderButtonController::cancelled);
    QSignalSpy recorded(rig.button.get(), &VoiceRecorderButtonController::recorded);
    const int cancelledBefore = cancelled.size();
    rig.button.reset();
    // Destroying the button in mid-recording also destroys its recorder, which logs this from its
    // destructor. The probe is still readable because the rig shares it.
    QCOMPARE(rig.probe->calls.last(), QStringLiteral("released"));
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(cancelledBefore, 0);
    QCOMPARE(recorded.size(), 0);
}

// ---- the speech page ---------------------------------------------------------------------

void VoiceWidgetTest::pageStatus_data()
{
    QTest::addColumn<SpeechState>("state");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("instruction");
    QTest::addColumn<bool>("active");
    QTest::newRow("connecting") << SpeechState::connecting << "Connecting..." << QColor::fromRgba(0xFF42A5F5)
                                << "Establishing connection..." << true;
    QTest::newRow("listening") << SpeechState::listening << "Listening..." << QColor::fromRgba(0xFF6A3D94) << "Ask me anything" << true;
    QTest::newRow("processing") << SpeechState::processing << "Thinking..." << QColor::fromRgba(0xFFFFA726)
                                << "Processing your request" << true;
    QTest::newRow("speaking") << SpeechState::speaking << "Speaking..." << QColor::fromRgba(0xFF4CAF50) << "I'm responding" << true;
    // Idle and error look alike: both invite a new start, and a failure is told by a toast
    // instead. QColor() is an invalid colour, so these states name none of their own.
    QTest::newRow("idle") << SpeechState::idle << "Ready" << QColor() << "Tap anywhere to start speaking with Morvane" << false;
    QTest::newRow("error") << SpeechState::error << "Ready" << QColor() << "Tap anywhere to start speaking with Morvane" << false;
}

void VoiceWidgetTest::pageStatus()
{
    QFETCH(SpeechState, state);
    QFETCH(QString, status);
    QFETCH(QColor, colour);
    QFETCH(QString, instruction);
    QFETCH(bool, active);
    // The name is passed in and ends up in the instruction of the two states at rest.
    const speech_page::StatusView view = speech_page::statusFor(state, QStringLiteral("Morvane"));
    QCOMPARE(view.status, status);
    QCOMPARE(view.colour, colour);
    QCOMPARE(view.instruction, instruction);
    QCOMPARE(speech_page::waveformActive(state), active);
}

void VoiceWidgetTest::pageTaps_data()
{
    // Plain names rather than the enum, because the test compares them with the page's
    // stateName().
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("interrupts");
    QTest::newRow("listening: nothing") << "listening" << false;
    QTest::newRow("connecting: nothing") << "connecting" << false;
    QTest::newRow("processing: interrupt") << "processing" << true;
    QTest::newRow("speaking: interrupt") << "speaking" << true;
}

// Brings the page into the given state by playing the server, taps the stage and looks at what the
// client sent. The way to listening is tap, start_session, session_started, ready_for_greeting and
// the greeting timeout; the connecting row stops after start_session, and processing and speaking
// take one more step.
void VoiceWidgetTest::pageTaps()
{
    QFETCH(QString, state);
    QFETCH(bool, interrupts);
    const auto clock = std::make_shared<StepClock>();
    TestEnv env(seamsOverClock(clock));
    SpeechRig rig(clock);
    env.services().hold<SpeechService>(rig.service.get());
    SpeechPageController page(env.services());
    page.open();
    QTRY_VERIFY(page.initialised());
    QCOMPARE(page.showMuteControl(), false);
    // A tap while idle opens the conversation.
    page.tapStage();
    QTRY_VERIFY(rig.server.types().contains(QStringLiteral("start_session")));
    if (state != QLatin1String("connecting")) {
        rig.server.sendType(QStringLiteral("session_started"));
        QTRY_VERIFY(rig.server.types().contains(QStringLiteral("ready_for_greeting")));
        rig.clock->advance(SpeechService::kGreetingTimeout);
    }
    if (state == QLatin1String("processing")) rig.server.sendType(QStringLiteral("processing_started"));
    // Reply audio comes as a binary frame. These bytes open like a WAV file, which is enough to
    // bring the page to speaking.
    if (state == QLatin1String("speaking")) rig.server.sendBinary(QByteArray("RIFFxxxxWAVE"));
    QTRY_COMPARE(page.stateName(), state);
    QVERIFY(page.showMuteControl());
    page.tapStage();
    // Gives a message that was sent by mistake time to arrive; without it the rows that expect no
    // interrupt could pass too early.
    QVERIFY(rig.settle());
    QCOMPARE(rig.server.types().contains(QStringLiteral("interrupt")), interrupts);
    // The second tap must not open a second conversation, whatever the state.
    QCOMPARE(rig.server.types().count(QStringLiteral("start_session")), 1);
    if (interrupts) QCOMPARE(page.statusText(), QStringLiteral("Listening..."));
}

// The page's own bar: its send becomes typed input of the open conversation (the field empties
// once it went), and it shows the conversation's processing as loading.
void VoiceWidgetTest::pageBarTypesIntoTheConversation()
{
    const auto clock = std::make_shared<StepClock>();
    TestEnv env(seamsOverClock(clock));
    SpeechRig rig(clock);
    env.services().hold<SpeechService>(rig.service.get());
    SpeechPageController page(env.services());
    DesktopInputBarController* bar = page.inputBar();
    QVERIFY(bar);
    page.open();
    QTRY_VERIFY(page.initialised());
    page.tapStage();
    QTRY_VERIFY(rig.server.types().contains(QStringLiteral("start_session")));
    rig.server.sendType(QStringLiteral("session_started"));
    QTRY_VERIFY(rig.server.types().contains(QStringLiteral("ready_for_greeting")));
    rig.clock->advance(SpeechService::kGreetingTimeout);
    QTRY_COMPARE(page.stateName(), QStringLiteral("listening"));

    bar->setText(QStringLiteral("Book a table"));
    bar->pressSend();
    QTRY_VERIFY(rig.server.types().contains(QStringLiteral("text_input")));
    // The text travels nested, as data.text of the message.
    QCOMPARE(rig.server.last(QStringLiteral("text_input")).value(QLatin1String("data")).toObject().value(QLatin1String("text")).toString(),
             QStringLiteral("Book a table"));
    QTRY_COMPARE(bar->text(), QString());

    // Set up after the send so that changes from typing don't count: the signal has to come with
    // the change to processing.
    QSignalSpy barChanged(bar, &InputBarController::stateChanged);
    QVERIFY(!bar->isLoading());
    rig.server.sendType(QStringLiteral("processing_started"));
    QTRY_COMPARE(page.stateName(), QStringLiteral("processing"));
    // Checked without a wait: the bar has to show loading as soon as the page reports processing.
    QVERIFY(bar->isLoading());
    QVERIFY(!barChanged.isEmpty());
}

// Two visits share one service and one toast queue. The first fails for lack of the microphone,
// the second by an error from the server, and each must add one toast and ask to leave once.
void VoiceWidgetTest::pageErrorsToastOnce()
{
    const auto clock = std::make_shared<StepClock>();
    TestEnv env(seamsOverClock(clock));
    SpeechRig rig(clock);
    env.services().hold<SpeechService>(rig.service.get());
    ToastQueue& toasts = env.services().toasts();
    toasts.attachLayer();
    // A failed QVERIFY returns from the function at once, so a guard detaches the layer instead of
    // a last line that might not be reached.
    const auto detach = qScopeGuard([&toasts] { toasts.detachLayer(); });
    const auto titles = [&toasts] {
        QStringList out;
        for (quint64 id : toasts.ids()) out << toasts.titleOf(id);
        return out;
    };
    {
        // The microphone refused: one toast and the page leaves.
        rig.mic->permission = false;
        const QStringList before = titles();
        // The inner scope ends this page before the second one is made, so the later failure has a
        // single page to report it.
        SpeechPageController page(env.services());
        QSignalSpy left(&page, &SpeechPageController::leaveRequested);
        page.open();
        QTRY_COMPARE(left.size(), 1);
        QVERIFY(!page.initialised());
        QCOMPARE(titles().size(), before.size() + 1);
        QCOMPARE(titles().last(), QStringLiteral("Unable to start voice service"));
    }
    // Opened again with the microphone on, it shows Ready and stays; a failure of the service
    // shows one toast, however often it repeats.
    rig.mic->permission = true;
    SpeechPageController page(env.services());
    QSignalSpy left(&page, &SpeechPageController::leaveRequested);
    page.open();
    QTRY_VERIFY(page.initialised());
    QCOMPARE(page.statusText(), QStringLiteral("Ready"));
    QCOMPARE(left.size(), 0);
    QVERIFY(rig.listen());
    // Counted anew, since the first visit's toast may still be in the queue.
    const int toastsBefore = titles().size();
    rig.server.send(QStringLiteral(R"({"type":"error","data":{"message":"backend down"}})"));
    QTRY_COMPARE(left.size(), 1);
    // The toast has the page's own wording; the server's "backend down" isn't its title.
    QCOMPARE(titles().last(), QStringLiteral("Voice service encountered an error"));
    QCOMPARE(rig.service->state(), SpeechState::idle); // the shared service is ready for the next visit
    // Puts the service back into the error state by hand. The page has already reported a failure,
    // so this one must add neither a toast nor a second request to leave.
    rig.service->setState(SpeechState::error);
    QVERIFY(rig.settle());
    QCOMPARE(titles().size(), toastsBefore + 1);
    QCOMPARE(left.size(), 1);
}

MORVANE_TEST(VoiceWidgetTest)
