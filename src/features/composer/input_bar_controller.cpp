/*
 * Drives the input bar of a composer: it holds the text, caret, staged attachments and dictation,
 * and works out from them what the one send button shows and does. Files from the picker or
 * clipboard go through addLocalFile, which stages each one, uploads it and writes the result back
 * to the staging. pressSend and the Enter key lead to handleSend, which hands the trimmed text and
 * attachments to the ComposerSendHost and clears them only when the host accepts. Most changes
 * surface as stateChanged. Uploads and sends are coroutines that can outlast the bar, so they hold
 * guarded pointers across their awaits. The desktop and home-style bars at the end differ in key
 * handling, accent and attach rules.
 */
#include "input_bar_controller.h"

#include "app/app_services.h"

#include "services/clipboard_paste_service.h"

#include "app/toast_queue.h"
#include "config/env_config.h"
#include "net/dio_client.h"
#include "utils/clock.h"
#include "utils/async.h"
#include "utils/log_categories.h"
#include "features/composer/voice_services.h"

#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QStandardPaths>
#include <QUrl>

namespace {

// The system clipboard, read by the paste service: copied files, else a copied image written
// to its private paste folder.
class SystemInputBarClipboard final : public InputBarClipboard {
public:
    explicit SystemInputBarClipboard(std::shared_ptr<const Clock> clock)
        : m_clock(std::move(clock))
    {
    }
    // The time comes from the injected clock, so a test can fix it.
    QList<Attachment::LocalFile> readFiles(int max) override
    {
        QList<Attachment::LocalFile> files;
        for (const PastedFile& pasted : ClipboardPasteService::read(max, m_clock->now()))
            files.append({pasted.name, {}, pasted.path, pasted.mimeType, pasted.size});
        return files;
    }
    QString text() override { return QGuiApplication::clipboard()->text(); }

private:
    std::shared_ptr<const Clock> m_clock;
};

bool isEnterKey(int key) { return key == Qt::Key_Return; }

// Turns a bool task into a void one for detach. The task is taken by value, so it lives in this
// coroutine's frame until the send ends.
QCoro::Task<void> inputBarSendIgnoringResult(QCoro::Task<bool> send) { co_await std::move(send); }

} // namespace

// Dictation and toasts are passed as addresses of the root's own objects, not as copies.
InputBarParts InputBarParts::ofRoot(AppServices& root)
{
    return InputBarParts{.uploader = root.uploader(),
                         .dictation = &rootTranscription(root),
                         .toasts = &root.toasts(),
                         .clock = root.http().sharedClock()};
}

// Each part may be missing: without a clock the system's is used, without toasts messages are
// dropped, and without an uploader a staged file ends in the error state. m_clipboard is built
// from m_clock, so m_clock has to be declared before it in the class.
InputBarController::InputBarController(QString logTag, InputBarParts parts, QObject* parent)
    : QObject(parent), m_logTag(std::move(logTag)),
      m_uploader(std::move(parts.uploader)),
      m_clock(parts.clock ? std::move(parts.clock) : std::make_shared<SystemClock>()),
      m_clipboard(std::make_shared<SystemInputBarClipboard>(m_clock)),
      m_toasts(parts.toasts)
{
    // Starts with a staging of its own, so the bar works before any host lends one.
    adoptStaging(nullptr, true);
    m_voice = std::make_unique<VoiceDictationController>(this, parts.dictation);
    connect(m_voice.get(), &VoiceDictationController::changed, this, &InputBarController::onVoiceChanged);
}

InputBarController::~InputBarController()
{
    // Members are destroyed after this body but before the QObject base drops its connections.
    // Cutting them here keeps a late change signal from reaching a bar whose members are already
    // going.
    if (m_staging) disconnect(m_staging, nullptr, this, nullptr);
    if (m_voice) disconnect(m_voice.get(), nullptr, this, nullptr);
}

// Callers pass null only together with owned = true, since the connect below needs a real object.
// The old staging is disconnected first, or its changes would still count as this bar's.
void InputBarController::adoptStaging(AttachmentStagingController* staging, bool owned)
{
    if (m_staging) disconnect(m_staging, nullptr, this, nullptr);
    if (owned) {
        m_ownedStaging = std::make_unique<AttachmentStagingController>();
        m_staging = m_ownedStaging.get();
    } else {
        m_staging = staging;
        m_ownedStaging.reset();
    }
    connect(m_staging, &AttachmentStagingController::changed, this, &InputBarController::stateChanged);
    Q_EMIT stateChanged();
}

void InputBarController::setStagingController(AttachmentStagingController* staging)
{
    // Null means "use your own staging". If the bar already has one it is kept with its files, so
    // a second call with null loses nothing. A real switch does not carry staged files over.
    if (staging ? staging == m_staging.data() : m_ownedStaging != nullptr) return;
    adoptStaging(staging, staging == nullptr);
}

QObject* InputBarController::dictationServiceObject() const { return m_voice ? m_voice->service() : nullptr; }

void InputBarController::setSendHost(ComposerSendHost* host)
{
    // Loading and streaming are read through the host, so a new host can change the button at
    // once. With no host, handleSend refuses.
    m_host = host;
    Q_EMIT stateChanged();
}

void InputBarController::setText(const QString& text)
{
    if (text == m_text) return;
    m_text = text;
    // Keeps the caret inside a shortened text: caret 8 with a new text of 3 characters becomes 3.
    // The selection is not adjusted here; pasteTextAtCursor checks it before use.
    m_cursor = std::min<int>(m_cursor, m_text.size());
    Q_EMIT textChanged();
    Q_EMIT stateChanged();
    // Goes out on each real change of the text, including dictation, a paste and the clearing
    // after a send.
    Q_EMIT userStartedTyping();
}

// Stores what it is given without checks or signals; -1 for start and end means no selection.
void InputBarController::setSelection(int cursor, int selectionStart, int selectionEnd)
{
    m_cursor = cursor;
    m_selectionStart = selectionStart;
    m_selectionEnd = selectionEnd;
}

// Replaces the whole text, not just the part at the caret. The text is set first because setText
// clamps the old caret; the new one then goes to the end and the view is asked to follow.
void InputBarController::setDictationText(const QString& text)
{
    setText(text);
    setSelection(text.size(), -1, -1);
    Q_EMIT caretRequested(text.size());
}

void InputBarController::setEnabled(bool enabled)
{
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    Q_EMIT stateChanged();
}
// Either source is enough: setLoading(false) does not end a loading state that the host reports.
bool InputBarController::isLoading() const { return m_loading || (m_host && m_host->composerIsLoading()); }
void InputBarController::setLoading(bool loading)
{
    if (loading == m_loading) return;
    m_loading = loading;
    Q_EMIT stateChanged();
}
bool InputBarController::isStreaming() const { return m_streaming || (m_host && m_host->composerIsStreaming()); }
void InputBarController::setStreaming(bool streaming)
{
    if (streaming == m_streaming) return;
    m_streaming = streaming;
    Q_EMIT stateChanged();
}

bool InputBarController::hasSendableContent() const
{
    return !m_text.trimmed().isEmpty() || (m_staging && m_staging->count() > 0);
}
bool InputBarController::hasActiveUploads() const { return m_staging && m_staging->hasActiveUploads(); }
// Says nothing of streaming or failed uploads; handleSend checks both itself.
bool InputBarController::canSend() const { return hasSendableContent() && m_enabled && !isLoading() && !hasActiveUploads(); }
bool InputBarController::dictationActive() const { return m_voice->isActive(); }
bool InputBarController::showWaveform() const { return m_voice->state() == TranscriptionState::recording; }
QString InputBarController::dictationState() const { return transcriptionStateName(m_voice->state()); }

QString InputBarController::sendTooltip() const
{
    if (isStreaming()) return QStringLiteral("Stop");
    if (hasActiveUploads()) return QStringLiteral("Waiting for uploads to complete...");
    if (m_voice->state() == TranscriptionState::recording) return QStringLiteral("Tap to stop dictating");
    return {};
}

// The order of the tests is the priority. With "hello" in the field while recording the result is
// StopDictation, not Send, which matches pressSend, where active dictation also comes before
// sending.
InputBarController::SendContent InputBarController::sendContent() const
{
    if (isStreaming()) return Stop;
    if (isLoading()) return Loading;
    if (hasActiveUploads()) return Uploading;
    const TranscriptionState state = m_voice->state();
    if (state == TranscriptionState::connecting || state == TranscriptionState::stopping
        || state == TranscriptionState::transcribing)
        return DictationBusy;
    if (state == TranscriptionState::recording) return StopDictation;
    if (hasSendableContent()) return Send;
    return Mic;
}

QString InputBarController::sendIcon() const
{
    switch (sendContent()) {
    case Stop: return QStringLiteral("square");
    case StopDictation: return QStringLiteral("circleStop");
    case Send: return QStringLiteral("send");
    // Loading, Uploading and DictationBusy share the microphone icon with Mic.
    default: return QStringLiteral("mic");
    }
}

bool InputBarController::sendAccent() const
{
    // The last term lights the empty, enabled bar, where a press goes to the voice input.
    return isStreaming() || canSend() || dictationActive() || (m_enabled && !hasSendableContent() && !hasActiveUploads());
}

// attachmentRows passes these enums on as plain ints, to be read as AttachmentTile values. A
// reordering on either side would silently show the wrong state, so it stops the build instead.
static_assert(int(UploadStatus::pending) == AttachmentTile::Pending && int(UploadStatus::uploading) == AttachmentTile::Uploading
              && int(UploadStatus::success) == AttachmentTile::Success && int(UploadStatus::error) == AttachmentTile::Error);
static_assert(int(AttachmentFileType::IMAGE) == AttachmentTile::Image && int(AttachmentFileType::VIDEO) == AttachmentTile::Video
              && int(AttachmentFileType::DOCUMENT) == AttachmentTile::Document
              && int(AttachmentFileType::AUDIO) == AttachmentTile::Audio);

QVariantList InputBarController::attachmentRows() const
{
    QVariantList rows;
    if (!m_staging) return rows;
    for (const Attachment& a : m_staging->attachments()) {
        // A name without a dot gets an empty extension.
        const QString extension = a.fileName.contains(QLatin1Char('.')) ? a.extension().toUpper() : QString();
        rows.append(QVariantMap{
            {QStringLiteral("id"), a.id},
            {QStringLiteral("fileName"), a.fileName},
            {QStringLiteral("isImage"), a.mimeType.startsWith(QLatin1String("image/"))},
            {QStringLiteral("imageUrl"), a.localPath ? QUrl::fromLocalFile(*a.localPath) : QUrl()},
            {QStringLiteral("extension"), extension},
            {QStringLiteral("fileType"), int(a.fileType)},
            {QStringLiteral("status"), int(a.uploadStatus)},
            {QStringLiteral("progress"), a.uploadProgress},
        });
    }
    return rows;
}

// While a reply streams, the press only stops it. Active dictation is handled next, even in a
// disabled bar, so it can still be ended. Text that cannot go out yet, for example while a file
// uploads, makes the press do nothing rather than start the microphone.
void InputBarController::pressSend()
{
    if (isStreaming()) {
        if (m_host) m_host->stopFromComposer();
        return;
    }
    if (dictationActive()) return handleVoice();
    if (canSend()) {
        detach(inputBarSendIgnoringResult(handleSend()), QStringLiteral("InputBar send"));
        return;
    }
    if (!m_enabled || hasSendableContent()) return;
    handleVoice();
}

// Completes true only when the host took the message. On false the text and attachments stay as
// they are, so the user can try again.
QCoro::Task<bool> InputBarController::handleSend()
{
    const QString trimmed = m_text.trimmed();
    // A streaming reply or a disabled bar takes no turn; the text stays for later.
    if (!hasSendableContent() || isLoading() || hasActiveUploads() || isStreaming() || !m_enabled || m_sendInFlight)
        co_return false;
    // A snapshot: files staged while the send is on its way are not part of it and are not removed
    // afterwards.
    const QList<Attachment> staged = m_staging->attachments();
    int failed = 0;
    for (const Attachment& a : staged) {
        if (logsUploads())
            qCDebug(lcChat).noquote() << m_logTag + QStringLiteral(" Attachment \"%1\" status=%2, isUploaded=%3")
                                                        .arg(a.fileName)
                                                        .arg(int(a.uploadStatus))
                                                        .arg(a.uploadStatus == UploadStatus::success && a.url ? "true" : "false");
        if (a.uploadStatus == UploadStatus::error) ++failed;
    }
    // One failed file holds back the whole message, so nothing is sent with an attachment silently
    // left out.
    if (failed > 0) {
        if (m_toasts) m_toasts->show(QStringLiteral("%1 file(s) failed to upload").arg(failed), QStringLiteral("Remove them and try again."), ToastVariant::warning);
        co_return false;
    }
    if (!m_host) co_return false;
    QPointer<InputBarController> self(this);
    // The untrimmed text, for the comparison after the await: with " hi " in the field, "hi" is
    // sent but " hi " is what must still stand there to be cleared.
    const QString sentText = m_text;
    // Set before the await, so a second Enter during a slow send is refused instead of sending the
    // text twice.
    m_sendInFlight = true;
    bool accepted = false;
    try {
        // The host takes text and attachments by reference, so both are locals of this frame that
        // live until the await is over. No files is passed as nullopt, not as an empty list.
        const std::optional<QList<Attachment>> sentAttachments = staged.isEmpty() ? std::nullopt : std::optional(staged);
        QCoro::Task<bool> send = m_host->sendFromComposer(trimmed, sentAttachments);
        accepted = co_await std::move(send);
    } catch (...) {
        qCDebug(lcChat).noquote() << m_logTag + QStringLiteral(" send failed: ") + describeException(std::current_exception());
    }
    // The bar may have been destroyed during the await; its members must not be touched then, but
    // the host's answer is still passed on.
    if (!self) co_return accepted;
    m_sendInFlight = false;
    if (!accepted) co_return false;
    // What the user typed while the send was on its way stays.
    if (m_text == sentText) setText(QString());
    for (const Attachment& a : staged) m_staging->remove(a.id);
    co_return true;
}

// True means the key is used up; false leaves it to the caller, as with Shift+Enter or an
// auto-repeated key.
bool InputBarController::handleKey(int key, int modifiers, bool autoRepeat)
{
    if (autoRepeat) return false;
    const auto mods = Qt::KeyboardModifiers(modifiers);
    if (isEnterKey(key) && !(mods & Qt::ShiftModifier)) {
        detach(inputBarSendIgnoringResult(handleSend()), QStringLiteral("InputBar send"));
        return true; // never a line break, whether or not it sent
    }
    if (key == Qt::Key_V && (mods & Qt::ControlModifier)) {
        paste();
        return true;
    }
    return false;
}

void InputBarController::paste() { detach(runPaste(), QStringLiteral("InputBar paste")); }

// Files win over text: when the clipboard yields both, only the files are taken.
QCoro::Task<void> InputBarController::runPaste()
{
    if (!m_enabled) co_return;
    QPointer<InputBarController> self(this);
    const bool filesCame = co_await attachFromClipboard(false);
    if (self && !filesCame) self->pasteTextAtCursor();
}

// True means the clipboard held files, even if one was then refused for its size. With the staging
// full it warns and returns false, so runPaste goes on to the text.
QCoro::Task<bool> InputBarController::attachFromClipboard(bool toastWhenEmpty)
{
    if (m_staging->count() >= kMaxFiles) {
        showMaxFilesWarning();
        co_return false;
    }
    QList<Attachment::LocalFile> files;
    try {
        // Asks only for as many files as there is room for. A failed read is logged and then
        // treated as an empty clipboard.
        files = m_clipboard->readFiles(kMaxFiles - m_staging->count());
    } catch (...) {
        qCDebug(lcChat).noquote() << m_logTag + QStringLiteral(" Clipboard read failed: ")
                                             + describeException(std::current_exception());
    }
    if (!files.isEmpty()) {
        QCoro::Task<void> adding = addLocalFiles(files);
        co_await std::move(adding);
        co_return true;
    }
    if (toastWhenEmpty && m_toasts) m_toasts->show(QStringLiteral("No image in the clipboard"), {}, ToastVariant::info);
    co_return false;
}

// Replaces the selection, or inserts at the caret if there is none. With "hello world", selection
// 6 to 11 and "all" pasted, left(6) + "all" + mid(11) gives "hello all" and the caret lands at 6 +
// 3 = 9.
void InputBarController::pasteTextAtCursor()
{
    const QString pasted = m_clipboard->text();
    if (pasted.isEmpty()) return;
    int from = m_cursor;
    int to = m_cursor;
    // The stored selection can be older than the text, so it counts only if it is ordered and ends
    // within the text.
    if (m_selectionStart >= 0 && m_selectionEnd >= m_selectionStart && m_selectionEnd <= m_text.size()) {
        from = m_selectionStart;
        to = m_selectionEnd;
    } else if (from < 0 || from > m_text.size()) {
        // A caret outside the text means append at the end.
        from = to = static_cast<int>(m_text.size());
    }
    const QString next = m_text.left(from) + pasted + m_text.mid(to);
    const int caret = from + static_cast<int>(pasted.size());
    setText(next);
    setSelection(caret, -1, -1);
    Q_EMIT caretRequested(caret);
}

void InputBarController::showMaxFilesWarning()
{
    // The number is written out in the message, so it has to change together with kMaxFiles.
    if (m_toasts) m_toasts->show(QStringLiteral("Maximum 10 files allowed"), {}, ToastVariant::warning);
}

bool InputBarController::mayAttach() { return m_enabled && m_staging->count() < kMaxFiles; }

void InputBarController::removeAttachment(const QString& id) { m_staging->remove(id); }

void InputBarController::addFiles(const QList<QUrl>& urls)
{
    QList<Attachment::LocalFile> files;
    for (const QUrl& url : urls) {
        // A URL that is not a local file is taken as a path in its string form.
        const QFileInfo info(url.isLocalFile() ? url.toLocalFile() : url.toString());
        const QString mimeType = ClipboardPasteService::mimeFromExtension(info.suffix());
        files.append({info.fileName(), {}, info.absoluteFilePath(), mimeType, info.size()});
    }
    detach(addLocalFiles(files), QStringLiteral("InputBar addFiles"));
}

// Uploads run one after another: of three files, the second is staged only when the first has
// finished or failed. The list is taken by value because the coroutine can outlast its caller.
QCoro::Task<void> InputBarController::addLocalFiles(QList<Attachment::LocalFile> files)
{
    QPointer<InputBarController> self(this);
    for (const Attachment::LocalFile& file : files) {
        if (!self) co_return;
        QCoro::Task<void> adding = self->addLocalFile(file);
        co_await std::move(adding);
    }
}

QCoro::Task<void> InputBarController::addLocalFile(Attachment::LocalFile file)
{
    // A file of exactly kMaxFileBytes still passes. A larger one is refused before staging, so it
    // leaves no tile behind.
    if (file.size > kMaxFileBytes) {
        if (m_toasts) m_toasts->show(QStringLiteral("File too large"), QStringLiteral("Max 25MB."), ToastVariant::warning);
        co_return;
    }
    QPointer<InputBarController> self(this);
    // A host's staging outlives the bar and still takes the upload's result; an owned one goes
    // with the bar.
    QPointer<AttachmentStagingController> staging = m_staging;
    // These are copied now because the bar may be gone after the upload, when its members can no
    // longer be read.
    const bool hostStaging = m_ownedStaging == nullptr;
    const bool logs = logsUploads();
    const bool toasts = toastsUploadFailures();
    const QPointer<ToastQueue> queue = m_toasts;
    const QString tag = m_logTag;
    // Captures by reference, which works only because it is called within this coroutine. The
    // progress callback below goes to the uploader and so captures copies.
    const auto mayUpdate = [&] { return staging && (hostStaging || self); };

    file.id = Attachment::generateId(file.fileName, *m_clock);
    Attachment staged = Attachment::fromLocalFile(file);
    // Staged before the upload starts, so progress and result find an entry with this id to
    // update.
    staging->add(staged);
    if (logs)
        qCDebug(lcChat).noquote() << tag + QStringLiteral(" Added attachment \"%1\" path=%2, size=%3")
                                               .arg(file.fileName, file.localPath)
                                               .arg(file.size);
    // A copy in this frame keeps the uploader callable even if the bar goes away.
    Uploader uploader = m_uploader;
    try {
        // Thrown inside the try, so a missing uploader ends like a failed upload, with the tile in
        // the error state.
        if (!uploader) throw std::runtime_error("no upload service");
        const QString id = staged.id;
        auto progress = [staging, self, hostStaging, staged, id](int percent) {
            if (!staging || !(hostStaging || self)) return;
            // Each report is built from the attachment as first staged, with just status and
            // percent changed.
            staging->update(id, staged.copyWith({.uploadStatus = UploadStatus::uploading, .uploadProgress = percent}));
        };
        // Named first: temporaries inside a co_await expression are not safe with this compiler.
        const std::function<void(int)> progressReport = progress;
        QCoro::Task<Attachment> upload = uploader(staged, progressReport);
        const Attachment done = co_await std::move(upload);
        if (logs)
            qCDebug(lcChat).noquote() << tag + QStringLiteral(" Upload complete: \"%1\" status=%2").arg(file.fileName).arg(int(done.uploadStatus));
        if (mayUpdate()) staging->update(id, done);
    } catch (...) {
        const QString error = describeException(std::current_exception());
        if (logs) qCDebug(lcChat).noquote() << tag + QStringLiteral(" Upload FAILED: \"%1\" error=%2").arg(file.fileName, error);
        if (mayUpdate())
            staging->update(staged.id, staged.copyWith({.uploadStatus = UploadStatus::error, .errorMessage = error}));
        // The toast needs the bar to be alive; the error state above reaches a host's staging even
        // without it.
        if (toasts && self && queue) queue->show(QStringLiteral("Failed to upload ") + file.fileName, {}, ToastVariant::error);
    }
}

void InputBarController::handleVoice()
{
    // A listener on voicePressed takes over the microphone completely: the bar's own dictation is
    // then not toggled, whether the press was meant to start or to stop it.
    if (receivers(SIGNAL(voicePressed())) > 0) {
        Q_EMIT voicePressed();
        return;
    }
    m_voice->toggle();
}

// The voice controller can report changes repeatedly while in the same error, so the last message
// is remembered and shown once. Leaving the error state forgets it, and the same failure later is
// told again.
void InputBarController::onVoiceChanged()
{
    Q_EMIT stateChanged();
    if (m_voice->state() == TranscriptionState::error) {
        const std::optional<QString> error = m_voice->error();
        if (error && error != m_lastDictationError) {
            m_lastDictationError = error;
            if (m_toasts) m_toasts->show(*error, {}, ToastVariant::error);
        }
    } else {
        m_lastDictationError.reset();
    }
}

// With empty parts there is no uploader, dictation service or toast queue.
DesktopInputBarController::DesktopInputBarController(QObject* parent)
    : DesktopInputBarController(InputBarParts{}, parent)
{
}

DesktopInputBarController::DesktopInputBarController(InputBarParts parts, QObject* parent)
    : InputBarController(QStringLiteral("[DesktopInputBar]"), std::move(parts), parent)
{
}

DesktopInputBarController::DesktopInputBarController(AppServices& root, QObject* parent)
    : DesktopInputBarController(InputBarParts::ofRoot(root), parent)
{
}

HomeStyleInputBarController::HomeStyleInputBarController(QObject* parent)
    : HomeStyleInputBarController(InputBarParts{}, parent)
{
}

HomeStyleInputBarController::HomeStyleInputBarController(InputBarParts parts, QObject* parent)
    : InputBarController(QStringLiteral("[HomeStyleInputBar]"), std::move(parts), parent)
{
}

HomeStyleInputBarController::HomeStyleInputBarController(AppServices& root, QObject* parent)
    : HomeStyleInputBarController(InputBarParts::ofRoot(root), parent)
{
}

// Replaces the base handling instead of adding to it: the paste shortcut is the one key taken
// here.
bool HomeStyleInputBarController::handleKey(int key, int modifiers, bool autoRepeat)
{
    if (autoRepeat) return false;
    if (key == Qt::Key_V && (Qt::KeyboardModifiers(modifiers) & Qt::ControlModifier)) {
        paste();
        return true;
    }
    return false; // Enter is a line break here
}

// Unlike the base, active dictation alone does not light the button: recording with text in the
// field while the bar is loading leaves it unlit here.
bool HomeStyleInputBarController::sendAccent() const
{
    return isStreaming() || canSend() || (isEnabled() && !hasSendableContent());
}

bool HomeStyleInputBarController::mayAttach()
{
    // The count comes before the enabled test, so a full bar shows the warning even when it is
    // disabled. The base version refuses silently.
    if (staging()->count() >= kMaxFiles) {
        showMaxFilesWarning();
        return false;
    }
    return isEnabled();
}

// Reads files or an image only: an empty clipboard gives a toast, and text is not pasted instead.
void HomeStyleInputBarController::pasteImage()
{
    // The bar is passed as a parameter, not captured: parameters are copied into the coroutine's
    // frame, while captures belong to the temporary lambda and would be gone once this statement
    // ends.
    detach(
        [](QPointer<HomeStyleInputBarController> self) -> QCoro::Task<void> {
            if (self) co_await self->attachFromClipboard(true);
        }(this),
        QStringLiteral("HomeStyleInputBar pasteImage"));
}

QString HomeStyleInputBarController::appName() const { return BrandConfig::appName(); }
