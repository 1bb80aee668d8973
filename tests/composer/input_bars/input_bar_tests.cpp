/*
 * Drives the input bar controllers with fakes around them: the host that sends, the clipboard, the
 * uploader, the dictation server and the microphone. In the table-driven cases a _data slot lists
 * the rows, and its partner builds a fresh bar, acts on it and compares what the fakes recorded,
 * the staged files and the toast titles. Most bars report to one queue, g_barToasts, which init()
 * makes and cleanup() drops around each row. Uploads go on only when UploadGate is released, while
 * dictation runs over a real local socket; checks that depend on the event loop use the QTRY
 * macros, the others compare at once.
 */
#include "input_bar_tests.h"

#include "app/toast_queue.h"
#include "utils/async.h"
#include "dictation_fixture.h"
#include "support/kit_harness.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "features/composer/input_bar_controller.h"
#include "features/composer/voice_services.h"

#include <coroutine>
#include <vector>

#include <QCoroSignal>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTest>

namespace {

class RecordingHost : public ComposerSendHost {
public:
    bool accepts = true;
    bool loading = false;
    bool streaming = false;
    int stops = 0;
    QList<QPair<QString, std::optional<QList<Attachment>>>> sent;
    QCoro::Task<bool> sendFromComposer(const QString& text, const std::optional<QList<Attachment>>& attachments) override
    {
        // Recorded before the answer is given, so a refused send counts as sent too. The coroutine
        // never suspends, and a QCoro task starts running when called, so the record exists as
        // soon as the bar has asked.
        sent.append({text, attachments});
        co_return accepts;
    }
    bool composerIsLoading() const override { return loading; }
    bool composerIsStreaming() const override { return streaming; }
    void stopFromComposer() override { ++stops; }
};

class ScriptedClipboard : public InputBarClipboard {
public:
    QList<Attachment::LocalFile> files;
    QString plainText;
    // -1 means that the bar never asked for files; any other value is the max it passed last.
    int askedFor = -1;
    QList<Attachment::LocalFile> readFiles(int max) override
    {
        askedFor = max;
        // mid() clamps to the list: with five files a max of 3 gives the first three, and a list
        // shorter than max comes back whole.
        return files.mid(0, max);
    }
    QString text() override { return plainText; }
};

// Uploads wait for release(), which resumes the oldest waiting one at once; each reports 40 %
// first. Uploads still waiting when the gate goes fail then (their controller finds itself
// gone), rather than staying suspended to the end of the process.
class UploadGate {
public:
    UploadGate() = default;
    // The uploader's lambda and each Wait hold this gate's address, so a copy would own a queue of
    // its own that the lambda never fills. Declare the gate before the bars that use it: they are
    // then destroyed first, and the gate's destructor ends the uploads they left waiting.
    UploadGate(const UploadGate&) = delete;
    UploadGate& operator=(const UploadGate&) = delete;
    ~UploadGate()
    {
        // Has to come before the loop, so that each resumed upload throws instead of reporting
        // success. The loop looks at the queue again after each release, because a resumed
        // coroutine may add another wait.
        fail = true;
        while (!m_waiting.empty()) release();
    }
    bool fail = false;
    InputBarController::Uploader uploader()
    {
        return [this](Attachment a, std::function<void(int)> progress) -> QCoro::Task<Attachment> {
            // Called before the first suspension, so a test can see 40 on the tile for as long as
            // the upload is held.
            progress(40);
            co_await Wait{this};
            // Read after the wait, not when the upload starts, so a test can still decide the
            // outcome of an upload that is already waiting.
            if (fail) throw std::runtime_error("network down");
            co_return a.copyWith({.url = QStringLiteral("https://files.example/x"), .uploadStatus = UploadStatus::success,
                                  .uploadProgress = 100});
        };
    }
    void release()
    {
        // Releasing with nothing waiting does nothing and is not remembered: an upload that starts
        // later still waits for a release of its own.
        if (m_waiting.empty()) return;
        const std::coroutine_handle<> next = m_waiting.front();
        // Taken off the queue before it is resumed, because the coroutine may run straight on into
        // another upload's wait, which pushes to this same vector.
        m_waiting.erase(m_waiting.begin());
        next.resume();
    }

private:
    // await_ready() is false, so every upload suspends here. Its handle joins the back of the
    // queue and release() takes from the front, which keeps the order in which the uploads began.
    struct Wait {
        UploadGate* gate;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { gate->m_waiting.push_back(handle); }
        void await_resume() const noexcept {}
    };
    std::vector<std::coroutine_handle<>> m_waiting;
};

// Makes an attachment that is already in the given status, without any upload. The static counter
// runs on across rows, so no two attachments made here share an id.
Attachment stagedWith(UploadStatus status)
{
    static int n = 0;
    // Braced initialisers are evaluated left to right, so ++n is done before the id reads n: the
    // first call gives f1.png with id1.
    return Attachment::fromLocalFile({QStringLiteral("f%1.png").arg(++n), QStringLiteral("id%1").arg(n),
                                      QStringLiteral("/tmp/f.png"), QStringLiteral("image/png"), 10})
        .copyWith({.uploadStatus = status});
}

// The send button's content by its enumerator's name, lower camel case ("stopDictation").
QString sendContentName(InputBarController::SendContent content)
{
    QString name = QString::fromLatin1(QMetaEnum::fromType<InputBarController::SendContent>().valueToKey(content));
    // valueToKey() returns null for a value the enum does not have, which makes an empty string
    // here; name[0] must not be touched then.
    if (!name.isEmpty()) name[0] = name[0].toLower();
    return name;
}

// The case's own queue, with its layer attached, handed to every bar the case makes.
std::unique_ptr<ToastQueue> g_barToasts;

QStringList toastTitles()
{
    QStringList titles;
    for (quint64 id : g_barToasts->ids()) titles << g_barToasts->titleOf(id);
    return titles;
}

// A bar that tells the case's queue and uploads through `uploader` (none: nothing is uploaded).
std::unique_ptr<InputBarController> makeBar(bool homeStyle, InputBarParts::Uploader uploader = {})
{
    // The queue is only lent, so a bar has to be gone before cleanup() or another init() replaces
    // it. The bars are locals of their test functions, which sees to that.
    const InputBarParts parts{.uploader = std::move(uploader), .toasts = g_barToasts.get()};
    if (homeStyle) return std::make_unique<HomeStyleInputBarController>(parts);
    return std::make_unique<DesktopInputBarController>(parts);
}

} // namespace

void InputBarTest::init()
{
    g_barToasts = std::make_unique<ToastQueue>();
    g_barToasts->attachLayer();
}

void InputBarTest::cleanup() { g_barToasts.reset(); }

void InputBarTest::sendRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("staged"); // UploadStatus values
    QTest::addColumn<bool>("loading");
    QTest::addColumn<bool>("streaming");
    QTest::addColumn<bool>("hostAccepts");
    // sent says whether the host is asked at all, cleared whether the bar is emptied afterwards.
    // They differ only in the last row, where the host is asked and refuses.
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<QString>("toast");
    const int ok = int(UploadStatus::success);
    QTest::newRow("blank") << "   " << QList<int>{} << false << false << true << false << false << "";
    QTest::newRow("text only: trimmed, no list") << "  hi  " << QList<int>{} << false << false << true << true << true << "";
    QTest::newRow("text and an uploaded file") << "hi" << QList<int>{ok} << false << false << true << true << true << "";
    QTest::newRow("only an uploaded file") << "" << QList<int>{ok} << false << false << true << true << true << "";
    QTest::newRow("loading") << "hi" << QList<int>{} << true << false << true << false << false << "";
    QTest::newRow("streaming keeps the text") << "hi" << QList<int>{} << false << true << true << false << false << "";
    QTest::newRow("upload pending") << "hi" << QList<int>{int(UploadStatus::pending)} << false << false << true << false << false << "";
    QTest::newRow("upload running") << "hi" << QList<int>{ok, int(UploadStatus::uploading)} << false << false << true << false << false << "";
    // Two of the three uploads failed, hence the 2 in the toast. The one that succeeded is not
    // sent without them, and all three stay staged.
    QTest::newRow("failed uploads") << "hi" << QList<int>{int(UploadStatus::error), ok, int(UploadStatus::error)} << false << false
                                    << true << false << false << "2 file(s) failed to upload";
    QTest::newRow("host refuses: text stays") << "hi" << QList<int>{ok} << false << false << false << true << false << "";
}

void InputBarTest::sendRules()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, staged);
    QFETCH(bool, loading);
    QFETCH(bool, streaming);
    QFETCH(bool, hostAccepts);
    QFETCH(bool, sent);
    QFETCH(bool, cleared);
    QFETCH(QString, toast);
    // The table has no column for the style because both bars must obey every row. Calling init()
    // by hand gives the second bar an empty queue; the first bar is local to the loop body and is
    // already gone by then.
    for (bool homeStyle : {false, true}) {
        init();
        auto bar = makeBar(homeStyle);
        RecordingHost host;
        host.accepts = hostAccepts;
        host.loading = loading;
        host.streaming = streaming;
        bar->setSendHost(&host);
        bar->setText(text);
        for (int status : staged) bar->staging()->add(stagedWith(UploadStatus(status)));
        // Runs an event loop until the send has finished, so the checks below see the final state.
        QCoro::waitFor(bar->handleSend());
        QCOMPARE(host.sent.size(), sent ? 1 : 0);
        if (sent) {
            QCOMPARE(host.sent.first().first, text.trimmed());
            // With nothing staged the host must get no list at all, which is different from an
            // empty list.
            QCOMPARE(host.sent.first().second.has_value(), !staged.isEmpty());
            if (!staged.isEmpty()) QCOMPARE(host.sent.first().second->size(), staged.size());
        }
        // A row that starts with empty text expects an empty field whatever cleared says.
        QCOMPARE(bar->text().isEmpty(), cleared || text.isEmpty());
        QCOMPARE(bar->staging()->count(), cleared ? 0 : staged.size());
        QCOMPARE(toastTitles(), toast.isEmpty() ? QStringList{} : QStringList{toast});
    }
}

void InputBarTest::sendButton_data()
{
    QTest::addColumn<bool>("homeStyle");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("streaming");
    QTest::addColumn<bool>("uploading");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("accent");
    QTest::addColumn<QString>("tap"); // "stop", "send", "voice" or "none"
    // Streaming outranks the text: with "hi" in the field the button still stops the answer and
    // sends nothing.
    QTest::newRow("streaming with text: Stop") << false << "hi" << true << true << false << "Stop" << "stop" << true << "stop";
    QTest::newRow("text: send") << false << "hi" << true << false << false << "" << "send" << true << "send";
    QTest::newRow("empty: microphone") << false << "" << true << false << false << "" << "mic" << true << "voice";
    QTest::newRow("uploading") << false << "hi" << true << false << true << "Waiting for uploads to complete..." << "uploading"
                               << false << "none";
    // Disabling takes away the accent and the action but not the icon, which still follows the
    // text: the microphone for an empty field here, the send icon for "hi" in the last row.
    QTest::newRow("disabled: grey, no action") << false << "" << false << false << false << "" << "mic" << false << "none";
    QTest::newRow("home: text sends, no tooltip kept by the view") << true << "hi" << true << false << false << "" << "send" << true
                                                                   << "send";
    QTest::newRow("home: disabled with text") << true << "hi" << false << false << false << "" << "send" << false << "none";
}

void InputBarTest::sendButton()
{
    QFETCH(bool, homeStyle);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(bool, streaming);
    QFETCH(bool, uploading);
    QFETCH(QString, tooltip);
    QFETCH(QString, content);
    QFETCH(bool, accent);
    QFETCH(QString, tap);
    auto bar = makeBar(homeStyle);
    RecordingHost host;
    host.streaming = streaming;
    bar->setSendHost(&host);
    bar->setEnabled(enabled);
    bar->setText(text);
    if (uploading) bar->staging()->add(stagedWith(UploadStatus::uploading));
    // makeBar() passes no dictation service, so a press on the microphone is observed through this
    // signal. The spy has to exist before pressSend(), or it would miss the emission.
    QSignalSpy voice(bar.get(), &InputBarController::voicePressed);
    QCOMPARE(bar->sendTooltip(), tooltip);
    QCOMPARE(sendContentName(bar->sendContent()), content);
    QCOMPARE(bar->sendAccent(), accent);
    // One press may reach one of the three outlets at most. For "stop" the counts have to be 1, 0
    // and 0, so an action that fires in addition to the right one fails the row as well.
    bar->pressSend();
    QCOMPARE(host.stops, tap == QLatin1String("stop") ? 1 : 0);
    QCOMPARE(host.sent.size(), tap == QLatin1String("send") ? 1 : 0);
    QCOMPARE(voice.size(), tap == QLatin1String("voice") ? 1 : 0);
}

void InputBarTest::keys_data()
{
    QTest::addColumn<bool>("homeStyle");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // False leaves the key to the text field, which then handles it in its own way.
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<bool>("sent");
    QTest::newRow("desktop Enter sends") << false << int(Qt::Key_Return) << 0 << true << true;
    QTest::newRow("desktop Shift+Enter is a line break") << false << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false << false;
    // Qt reports the keypad's Enter as Key_Enter with KeypadModifier, not as Key_Return, so it
    // needs a row of its own.
    QTest::newRow("desktop keypad Enter reaches the field") << false << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << false;
    QTest::newRow("home Enter is a line break") << true << int(Qt::Key_Return) << 0 << false << false;
    QTest::newRow("desktop Ctrl+V is the bar's paste") << false << int(Qt::Key_V) << int(Qt::ControlModifier) << true << false;
    QTest::newRow("home Ctrl+V is the bar's paste") << true << int(Qt::Key_V) << int(Qt::ControlModifier) << true << false;
}

void InputBarTest::keys()
{
    QFETCH(bool, homeStyle);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, consumed);
    QFETCH(bool, sent);
    auto bar = makeBar(homeStyle);
    RecordingHost host;
    bar->setSendHost(&host);
    // Keeps the Ctrl+V rows away from the system clipboard. It holds neither files nor text.
    bar->setClipboard(std::make_shared<ScriptedClipboard>());
    bar->setText(QStringLiteral("hello"));
    QCOMPARE(bar->handleKey(key, modifiers, false), consumed);
    QCOMPARE(host.sent.size(), sent ? 1 : 0);
    QVERIFY(!bar->handleKey(key, modifiers, true)); // repeats pass on
    // Enter on an empty field is still consumed and sends nothing.
    if (!homeStyle && key == Qt::Key_Return && modifiers == 0) {
        // The first Enter was accepted by the host and emptied the field, so this one finds
        // nothing to send. The count of 1 is still that first send; a repeat that had slipped
        // through above would show up here too.
        QVERIFY(bar->handleKey(key, modifiers, false));
        QCOMPARE(host.sent.size(), 1);
    }
}

void InputBarTest::paste_data()
{
    QTest::addColumn<bool>("homeStyle");
    QTest::addColumn<bool>("pasteImage");
    QTest::addColumn<int>("alreadyStaged");
    QTest::addColumn<int>("clipboardFiles");
    // "ab" is shorthand for a field left as it was, "a--b"; paste() translates it before
    // comparing. "aXYZb" is the clipboard's text put in place of the two selected dashes.
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("expectedStaged");
    // The room left below the limit of ten, which the bar passes to readFiles(), or -1 when it
    // must not ask.
    QTest::addColumn<int>("askedFor");
    QTest::addColumn<QString>("toast");
    QTest::newRow("files stage, no text") << false << false << 0 << 2 << "ab" << 2 << 10 << "";
    QTest::newRow("text replaces the selection") << false << false << 0 << 0 << "aXYZb" << 0 << 10 << "";
    // 10 - 7 = 3, so the bar asks for three, gets the first three of the five files and ends with
    // 7 + 3 = 10 staged. The two left out raise no toast.
    QTest::newRow("seven staged asks for three") << false << false << 7 << 5 << "ab" << 10 << 3 << "";
    // With no room left the clipboard's files are not even read. The ordinary paste still goes on
    // to the text, unlike Paste image in the last row, which leaves the field alone.
    QTest::newRow("ten staged: warning, then the text") << false << false << 10 << 3 << "aXYZb" << 10 << -1 << "Maximum 10 files allowed";
    QTest::newRow("home Ctrl+V with text: no toast") << true << false << 0 << 0 << "aXYZb" << 0 << 10 << "";
    // Paste image never falls back to the text: it reports that there is no image, where Ctrl+V in
    // the row above pastes the text silently.
    QTest::newRow("home Paste image, text only") << true << true << 0 << 0 << "ab" << 0 << 10 << "No image in the clipboard";
    QTest::newRow("home Paste image, a copied image") << true << true << 0 << 1 << "ab" << 1 << 10 << "";
    QTest::newRow("home Paste image, ten staged") << true << true << 10 << 1 << "ab" << 10 << -1 << "Maximum 10 files allowed";
}

void InputBarTest::paste()
{
    QFETCH(bool, homeStyle);
    QFETCH(bool, pasteImage);
    QFETCH(int, alreadyStaged);
    QFETCH(int, clipboardFiles);
    QFETCH(QString, expectedText);
    QFETCH(int, expectedStaged);
    QFETCH(int, askedFor);
    QFETCH(QString, toast);
    UploadGate gate;
    auto bar = makeBar(homeStyle, gate.uploader());
    auto clipboard = std::make_shared<ScriptedClipboard>();
    clipboard->plainText = QStringLiteral("XYZ");
    for (int i = 0; i < clipboardFiles; ++i)
        clipboard->files.append({QStringLiteral("c%1.png").arg(i), {}, QStringLiteral("/tmp/c.png"), QStringLiteral("image/png"), 5});
    bar->setClipboard(clipboard);
    // Staged as already uploaded, so that hasActiveUploads() further down speaks only of the
    // pasted files.
    for (int i = 0; i < alreadyStaged; ++i) bar->staging()->add(stagedWith(UploadStatus::success));
    bar->setText(QStringLiteral("a--b"));
    // In "a--b" the dashes are characters 1 and 2, so the selection runs from 1 to 3 with the end
    // excluded.
    bar->setSelection(3, 1, 3); // "--" selected
    // The static_cast relies on the table: each row that sets pasteImage also sets homeStyle. A
    // desktop row with pasteImage would be undefined behaviour.
    if (pasteImage)
        static_cast<HomeStyleInputBarController*>(bar.get())->pasteImage();
    else
        bar->paste();
    // Files of one paste upload one after another: release each in turn.
    for (int i = 0; i < clipboardFiles && bar->staging()->hasActiveUploads(); ++i) gate.release();
    QTRY_COMPARE(bar->staging()->count(), expectedStaged);
    QCOMPARE(bar->text(), expectedText == QLatin1String("ab") ? QStringLiteral("a--b") : expectedText);
    QCOMPARE(clipboard->askedFor, askedFor);
    QCOMPARE(toastTitles(), toast.isEmpty() ? QStringList{} : QStringList{toast});
}

void InputBarTest::fileSizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("staged");
    // 25 * 1024 * 1024 = 26214400, and a file of exactly that size is still taken.
    QTest::newRow("exactly 25 MB") << qint64(26214400) << true;
    QTest::newRow("one byte more") << qint64(26214401) << false;
}

void InputBarTest::fileSizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, staged);
    // Never released in this case: the accepted file's upload waits until the gate's destructor
    // makes it fail, after the bar is gone.
    UploadGate gate;
    DesktopInputBarController bar(InputBarParts{.uploader = gate.uploader(), .toasts = g_barToasts.get()});
    // Staging happens before the upload's first wait.
    detach(bar.addLocalFiles({{QStringLiteral("big.pdf"), {}, QStringLiteral("/tmp/big.pdf"), QStringLiteral("application/pdf"), size}}),
           QStringLiteral("test"));
    QCOMPARE(bar.staging()->count(), staged ? 1 : 0);
    QCOMPARE(toastTitles(), staged ? QStringList{} : QStringList{QStringLiteral("File too large")});
}

void InputBarTest::uploadsUpdateByIdOnly()
{
    UploadGate gate;
    // Progress, then the result; a tile removed mid-upload stays removed.
    {
        DesktopInputBarController bar(InputBarParts{.uploader = gate.uploader(), .toasts = g_barToasts.get()});
        bar.addFiles({QUrl::fromLocalFile(QStringLiteral("/tmp/a.pdf")), QUrl::fromLocalFile(QStringLiteral("/tmp/b.pdf"))});
        // Two files were added but only one tile exists, because the second is staged once the
        // first upload has ended, and that one is held by the gate.
        QTRY_COMPARE(bar.staging()->count(), 1);
        QCOMPARE(bar.staging()->attachments().first().uploadStatus, UploadStatus::uploading);
        QCOMPARE(bar.staging()->attachments().first().uploadProgress, 40);
        const QString first = bar.staging()->attachments().first().id;
        bar.removeAttachment(first);
        // The upload now succeeds for an id that is no longer staged. The result must not bring
        // the tile back, so the single tile counted next has to be b.pdf.
        gate.release();
        QTRY_COMPARE(bar.staging()->count(), 1); // the second file, started only after the first
        gate.release();
        QTRY_COMPARE(bar.staging()->attachments().first().uploadStatus, UploadStatus::success);
        QCOMPARE(bar.staging()->attachments().first().fileName, QStringLiteral("b.pdf"));
    }
    // A host's staging still takes the result after the bar went away.
    AttachmentStagingController hostStaging;
    {
        auto bar = std::make_unique<DesktopInputBarController>(
            InputBarParts{.uploader = gate.uploader(), .toasts = g_barToasts.get()});
        // From here on the bar stages into a controller that lives outside this block and so
        // survives bar.reset().
        bar->setStagingController(&hostStaging);
        bar->addFiles({QUrl::fromLocalFile(QStringLiteral("/tmp/c.pdf"))});
        QTRY_COMPARE(hostStaging.count(), 1);
        // The order matters: the bar has to be destroyed while c.pdf is still held, so that the
        // error arrives with only the host's staging left to take it.
        gate.fail = true;
        bar.reset();
        gate.release();
    }
    QTRY_COMPARE(hostStaging.attachments().first().uploadStatus, UploadStatus::error);
    QCOMPARE(hostStaging.attachments().first().errorMessage.value_or(QString()), QStringLiteral("network down"));
    QCOMPARE(toastTitles(), QStringList{}); // the bar is gone: nobody to tell
}

// Runs a real service against the local server with a scripted exchange: ready, a partial text,
// then an error. What travels over the socket is awaited with QTRY; what the bar must do within
// the call itself is compared directly.
void InputBarTest::dictationThroughTheBar()
{
    TranscriptionServer server;
    auto mic = std::make_shared<MicrophoneProbe>();
    SystemClock clock;
    // The lambdas borrow server but share ownership of the probe. The service is declared after
    // the server and is therefore destroyed before it.
    TranscriptionService service(clock, {[mic] { return std::unique_ptr<AudioSource>(new FakeMicrophone(mic)); },
                                  []() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("t"); },
                                  [&server] { return server.baseUrl(); }});
    auto bar = std::make_unique<DesktopInputBarController>(InputBarParts{.dictation = &service});
    bar->setText(QStringLiteral("Note:"));
    bar->pressSend(); // empty of sendable content? no: text is there, so this sends nothing without a host
    QCOMPARE(service.state(), TranscriptionState::idle);
    bar->setText(QString());
    bar->pressSend(); // the microphone button
    // Compared without spinning the event loop, so the button has to show the busy state from the
    // press on, before the server has answered.
    QCOMPARE(bar->sendContent(), InputBarController::DictationBusy);
    QTRY_VERIFY(server.connected());
    server.send(QStringLiteral(R"({"type":"ready"})"));
    QTRY_VERIFY(bar->showWaveform());
    QCOMPARE(bar->sendTooltip(), QStringLiteral("Tap to stop dictating"));
    server.send(QStringLiteral(R"({"type":"partial","text":"buy milk"})"));
    // The field was emptied before the run began, so the partial text is expected on its own,
    // without "Note:".
    QTRY_COMPARE(bar->text(), QStringLiteral("buy milk"));
    // The bar goes away mid-run: the microphone is stopped with it.
    bar.reset();
    // Nothing runs the event loop after reset(), so the bar's destruction itself must have stopped
    // the microphone. The run is not over yet, only stopping, and the error sent below still
    // reaches the service.
    QVERIFY(!mic->capturing);
    QCOMPARE(service.state(), TranscriptionState::stopping);

    // A failure is announced once.
    DesktopInputBarController second(InputBarParts{.dictation = &service, .toasts = g_barToasts.get()});
    server.send(QStringLiteral(R"({"type":"error","message":"quota"})"));
    QTRY_COMPARE(service.state(), TranscriptionState::error);
    QCOMPARE(toastTitles(), QStringList{QStringLiteral("quota")});
    // Signals a change although state and message are the same as before; the bar must not add a
    // second toast for it.
    Q_EMIT service.changed();
    QCOMPARE(toastTitles(), QStringList{QStringLiteral("quota")});
}

// A bar made over a root, as its host makes it, uploads through the root's uploader, dictates
// through the root's socket and tells the root's queue.
void InputBarTest::madeOverItsRoot()
{
    TestEnv env;
    UploadGate gate;
    env.services().setUploader(gate.uploader());
    ToastQueue& toasts = env.services().toasts();
    toasts.attachLayer();
    // Both bars report to the one root queue, so the expected list grows: one title after the
    // desktop bar, two after the home bar.
    QStringList told;
    for (const bool homeStyle : {false, true}) {
        std::unique_ptr<InputBarController> bar;
        if (homeStyle) bar = std::make_unique<HomeStyleInputBarController>(env.services());
        else bar = std::make_unique<DesktopInputBarController>(env.services());
        QCOMPARE(bar->dictationServiceObject(), static_cast<QObject*>(&rootTranscription(env.services())));
        bar->addFiles({QUrl::fromLocalFile(QStringLiteral("/tmp/a.pdf"))});
        QTRY_COMPARE(bar->staging()->count(), 1);
        // Nothing but this gate can finish the upload, so the success checked next proves that the
        // bar took the root's uploader.
        gate.release();
        QTRY_COMPARE(bar->staging()->attachments().first().uploadStatus, UploadStatus::success);
        // One byte over the limit makes the bar raise its toast, which must land in the root's
        // queue and not in g_barToasts.
        detach(bar->addLocalFiles({{QStringLiteral("big.pdf"), {}, QStringLiteral("/tmp/big.pdf"), QStringLiteral("application/pdf"),
                                    InputBarController::kMaxFileBytes + 1}}),
               QStringLiteral("test"));
        told << QStringLiteral("File too large");
        QStringList titles;
        for (quint64 id : toasts.ids()) titles << toasts.titleOf(id);
        QCOMPARE(titles, told);
    }
}

// The bar's meter draws the levels of the service the bar dictates through, also when its host
// made the bar with another service than the root's.
void InputBarTest::meterDrawsTheBarsService()
{
    TranscriptionServer server;
    auto mic = std::make_shared<MicrophoneProbe>();
    SystemClock clock;
    TranscriptionService service(clock, {[mic] { return std::unique_ptr<AudioSource>(new FakeMicrophone(mic)); },
                                  []() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("t"); },
                                  [&server] { return server.baseUrl(); }});
    // The bar outlives the window that shows it, as its host's does.
    TestEnv env;
    // Takes the other parts from the root and replaces the dictation service, so the bar's service
    // differs from the root's and a meter tied to the root's would fail the comparison at the end.
    InputBarParts parts = InputBarParts::ofRoot(env.services());
    parts.dictation = &service;
    DesktopInputBarController made(parts);
    KitHarness kit(env.services());
    QVERIFY2(kit.load("required property DesktopInputBarController made\n"
                      "DesktopInputBar { objectName: \"bar\"; width: 600; controller: window.made }",
                      700, 300, {}, {{QStringLiteral("made"), QVariant::fromValue(&made)}}),
             qPrintable(kit.errors()));
    // Reads the controller back from the loaded item, to be sure that the view uses the bar made
    // above and that the press below goes to the same object.
    auto* bar = qobject_cast<DesktopInputBarController*>(kit.item(QStringLiteral("bar"))->property("controller").value<QObject*>());
    QCOMPARE(bar, &made);
    bar->pressSend(); // an empty field: the microphone button
    QTRY_VERIFY(server.connected());
    server.send(QStringLiteral(R"({"type":"ready"})"));
    QTRY_VERIFY(bar->showWaveform());
    QQuickItem* meter = nullptr;
    // The item is looked up again on each try, since it may appear some turns of the event loop
    // after showWaveform() becomes true; a null pointer counts as not there yet.
    QTRY_VERIFY((meter = kit.item(QStringLiteral("dictationWaveform"))));
    QCOMPARE(meter->property("service").value<QObject*>(), static_cast<QObject*>(&service));
    NO_QML_WARNINGS();
}

MORVANE_TEST(InputBarTest)

