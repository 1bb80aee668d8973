#pragma once

// The C++ side of the two input bars: the text, the staged attachments with their uploads, the
// send rules, paste and the dictation toggle. The bars' QML lays these out; the composer's host
// decides what a send means through a ComposerSendHost.

#include "app/toast_queue.h"
#include "models/attachment.h"
#include "features/composer/dictation/voice_dictation_controller.h"
#include "features/composer/attachment_staging_controller.h"
#include "state/composer_send_host.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class AppServices;
class Clock;

// A staged attachment's tile, for the bars' views: its upload state and what kind of file it is
// (the attachment's UploadStatus and AttachmentFileType in the same order).
namespace AttachmentTile {
Q_NAMESPACE
QML_ELEMENT
enum Status { Pending, Uploading, Success, Error };
Q_ENUM_NS(Status)
enum FileType { Image, Video, Document, Audio };
Q_ENUM_NS(FileType)
} // namespace AttachmentTile

// Where pasted files and text come from; the app reads the system clipboard.
class InputBarClipboard {
public:
    virtual ~InputBarClipboard() = default;
    // At most max files: files copied in a file manager, else a copied image saved as PNG.
    virtual QList<Attachment::LocalFile> readFiles(int max) = 0;
    virtual QString text() = 0;
};

// What a bar works through, given when it is made: the uploader of its staged files, the
// transcription service it dictates through and the queue it tells a failed upload or dictation
// to. Each may be missing: then nothing is uploaded, dictated or told.
struct InputBarParts {
    using Uploader = std::function<QCoro::Task<Attachment>(Attachment, std::function<void(int)>)>;
    Uploader uploader = {};
    TranscriptionService* dictation = nullptr;
    ToastQueue* toasts = nullptr;
    // For staged files' and pasted images' names: the root's (its client's, shared with work that
    // may outlive the bar); without one the bar uses the system's.
    std::shared_ptr<const Clock> clock = {};

    // The root's uploader (compress, then upload), dictation socket, toasts and clock.
    static InputBarParts ofRoot(AppServices& root);
};

class InputBarController : public QObject, public DictationTextTarget, public ComposerSendTarget {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(ComposerSendTarget)
    QML_UNCREATABLE("made by the host of the bar")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool isLoading READ isLoading WRITE setLoading NOTIFY stateChanged)
    Q_PROPERTY(bool isStreaming READ isStreaming WRITE setStreaming NOTIFY stateChanged)
    Q_PROPERTY(QVariantList attachments READ attachmentRows NOTIFY stateChanged)
    Q_PROPERTY(bool hasSendableContent READ hasSendableContent NOTIFY stateChanged)
    Q_PROPERTY(bool hasActiveUploads READ hasActiveUploads NOTIFY stateChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY stateChanged)
    Q_PROPERTY(QString sendTooltip READ sendTooltip NOTIFY stateChanged)
    Q_PROPERTY(SendContent sendContent READ sendContent NOTIFY stateChanged)
    // The send button's icon while it shows one (not Loading, Uploading or DictationBusy).
    Q_PROPERTY(QString sendIcon READ sendIcon NOTIFY stateChanged)
    Q_PROPERTY(bool sendAccent READ sendAccent NOTIFY stateChanged)
    Q_PROPERTY(bool showWaveform READ showWaveform NOTIFY stateChanged)
    Q_PROPERTY(QString dictationState READ dictationState NOTIFY stateChanged)
    // The transcription service the bar dictates through (its meter draws its levels); null
    // while it has none.
    Q_PROPERTY(QObject* dictationService READ dictationServiceObject NOTIFY stateChanged)
public:
    using Uploader = InputBarParts::Uploader;
    // What the send button shows.
    enum SendContent { Stop, Loading, Uploading, DictationBusy, StopDictation, Send, Mic };
    Q_ENUM(SendContent)

    static constexpr int kMaxFiles = 10;
    static constexpr qint64 kMaxFileBytes = 26214400;

    ~InputBarController() override;

    void setClipboard(std::shared_ptr<InputBarClipboard> clipboard) { m_clipboard = std::move(clipboard); }
    void setSendHost(ComposerSendHost* host) override;
    void sendHostChanged() override { Q_EMIT stateChanged(); }
    // A staging controller of the host's; without one the bar owns its own.
    void setStagingController(AttachmentStagingController* staging);
    AttachmentStagingController* staging() const { return m_staging; }
    VoiceDictationController& dictation() { return *m_voice; }
    QObject* dictationServiceObject() const;

    QString text() const { return m_text; }
    void setText(const QString& text);
    int cursorPosition() const { return m_cursor; }
    Q_INVOKABLE void setSelection(int cursor, int selectionStart, int selectionEnd);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isLoading() const;
    void setLoading(bool loading);
    bool isStreaming() const;
    void setStreaming(bool streaming);

    bool hasSendableContent() const;
    bool hasActiveUploads() const;
    bool canSend() const;
    bool dictationActive() const;
    QString sendTooltip() const;
    SendContent sendContent() const;
    // "square" to stop, "circleStop" to stop dictating, "send", else "mic".
    QString sendIcon() const;
    virtual bool sendAccent() const;
    bool showWaveform() const;
    QString dictationState() const;
    QVariantList attachmentRows() const;

    // The send button's tap.
    Q_INVOKABLE void pressSend();
    // A key-down in the field; returns whether the bar consumed it.
    Q_INVOKABLE virtual bool handleKey(int key, int modifiers, bool autoRepeat);
    Q_INVOKABLE void paste();
    Q_INVOKABLE void removeAttachment(const QString& id);
    // Files picked in a dialog: each staged and uploaded in turn, even past ten.
    Q_INVOKABLE void addFiles(const QList<QUrl>& files);
    // Whether another file may be picked now (fewer than ten staged).
    Q_INVOKABLE virtual bool mayAttach();

    // Runs the send rules; completes with whether the host took the turn.
    QCoro::Task<bool> handleSend();
    QCoro::Task<void> addLocalFiles(QList<Attachment::LocalFile> files);

    // DictationTextTarget
    QString dictationText() const override { return m_text; }
    void setDictationText(const QString& text) override;

Q_SIGNALS:
    void textChanged();
    void stateChanged();
    // The view puts the collapsed caret here.
    void caretRequested(int position);
    void userStartedTyping();
    void voicePressed();

protected:
    InputBarController(QString logTag, InputBarParts parts, QObject* parent);
    virtual bool toastsUploadFailures() const { return true; }
    virtual bool logsUploads() const { return true; }
    void pasteTextAtCursor();
    QCoro::Task<bool> attachFromClipboard(bool toastWhenEmpty);
    void showMaxFilesWarning();

    QString m_logTag;

private:
    QCoro::Task<void> addLocalFile(Attachment::LocalFile file);
    QCoro::Task<void> runPaste();
    void handleVoice();
    void onVoiceChanged();
    void adoptStaging(AttachmentStagingController* staging, bool owned);

    QString m_text;
    int m_cursor = 0;
    int m_selectionStart = -1;
    int m_selectionEnd = -1;
    bool m_enabled = true;
    bool m_loading = false;
    bool m_streaming = false;
    bool m_sendInFlight = false;
    ComposerSendHost* m_host = nullptr;
    QPointer<AttachmentStagingController> m_staging;
    std::unique_ptr<AttachmentStagingController> m_ownedStaging;
    std::unique_ptr<VoiceDictationController> m_voice;
    std::optional<QString> m_lastDictationError;
    Uploader m_uploader;
    // Names the staged files and the pasted images.
    std::shared_ptr<const Clock> m_clock;
    std::shared_ptr<InputBarClipboard> m_clipboard;
    QPointer<ToastQueue> m_toasts;
};

// The bars' controllers are made in C++ by the host that shows the bar (a page's or a view's
// controller, or an InputBarMaker for a view that makes its bar anew) and handed to the bar.

// The wide-window bar: Enter sends, the send button also stands for dictation.
class DesktopInputBarController : public InputBarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the host of the bar")
public:
    // With nothing to upload, dictate or tell through; with the given parts; with its root's.
    explicit DesktopInputBarController(QObject* parent = nullptr);
    explicit DesktopInputBarController(InputBarParts parts, QObject* parent = nullptr);
    explicit DesktopInputBarController(AppServices& root, QObject* parent = nullptr);
};

// The narrow-window bar: only the button sends (Enter is a line break), "Paste image" in the
// context menu, every attach source checks the ten-file limit.
class HomeStyleInputBarController : public InputBarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the host of the bar")
    Q_PROPERTY(QString appName READ appName CONSTANT)
public:
    QString appName() const;
    explicit HomeStyleInputBarController(QObject* parent = nullptr);
    explicit HomeStyleInputBarController(InputBarParts parts, QObject* parent = nullptr);
    explicit HomeStyleInputBarController(AppServices& root, QObject* parent = nullptr);
    bool handleKey(int key, int modifiers, bool autoRepeat) override;
    bool sendAccent() const override;
    bool mayAttach() override;
    // "Paste image": files or an image from the clipboard, never its text.
    Q_INVOKABLE void pasteImage();

protected:
    bool toastsUploadFailures() const override { return false; }
    bool logsUploads() const override { return false; }
};
