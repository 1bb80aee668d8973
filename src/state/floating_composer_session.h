#pragma once

// The floating composer's shared state: which chat host it talks to, what the shown page lets
// it do, the mode the user picked and the draft. The composition root owns one (composerSession()),
// provided to every page of its engine; a test or a host without a root makes its own.
// Changes are announced once per frame at most (see SafeNotifier); focus requests are
// announced at once.

#include "state/composer_capabilities.h"
#include "state/safe_notifier.h"
#include "utils/frame_scheduler.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Opens the document-library picker of the bound chat. Identified by its object: a newly made
// callback counts as a change even when it does the same.
using LibraryPickerCallback = std::shared_ptr<const std::function<void()>>;

class FloatingComposerSession : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString draft READ draft NOTIFY changed)
    Q_PROPERTY(QString conversationId READ conversationIdText NOTIFY changed)
    Q_PROPERTY(bool hasChatService READ hasChatService NOTIFY changed)
    Q_PROPERTY(bool canPickFromLibrary READ canPickFromLibrary NOTIFY changed)
    Q_PROPERTY(int mode READ modeValue NOTIFY changed)
    Q_PROPERTY(int focusRequests READ focusRequests NOTIFY focusRequestsChanged)
public:
    // Changes are announced after the frame of the scheduler the source gives at that moment
    // (its root's), or of the one scheduler given.
    explicit FloatingComposerSession(FrameSchedulerSource frames, QObject* parent = nullptr);
    explicit FloatingComposerSession(std::shared_ptr<FrameScheduler> scheduler, QObject* parent = nullptr);
    ~FloatingComposerSession() override;

    // Binds the composer to a chat host (its chat controller).
    void attach(QObject* chatService, std::optional<QString> conversationId, LibraryPickerCallback onPickFromLibrary);
    // Unbinds when the object is the bound chat service; a newer host's binding survives.
    void detach(const QObject* chatService);
    // Unbinds when the declaration is the installed one.
    void detach(const ComposerCapabilities* capabilities);
    // Back to the initial state, apart from the draft.
    void forceDetach();

    // Installs a page's declaration and switches to its default mode.
    void declareCapabilities(ComposerCapabilitiesPtr capabilities);
    // Back to the shared default, keeping the chat binding. Called on every route change.
    void resetCapabilities();

    void bindActivePa(std::optional<QString> pendingActionId);
    void bindPendingActionsService(QObject* service);

    // Throws StateError when the capabilities do not allow the mode.
    void setMode(ComposerMode mode);
    Q_INVOKABLE void setDraft(const QString& text);
    Q_INVOKABLE void clearDraft();
    // Sets the draft to the seed when one is given, then asks the composer to take the focus.
    void focus(std::optional<QString> seed = std::nullopt);

    void dispose();
    bool isDisposed() const { return m_notifier.isDisposed(); }

    QObject* chatService() const { return m_chatService.data(); }
    bool hasChatService() const { return !m_chatService.isNull(); }
    std::optional<QString> conversationId() const { return m_conversationId; }
    QString conversationIdText() const { return m_conversationId.value_or(QString()); }
    QString draft() const { return m_draft; }
    LibraryPickerCallback onPickFromLibrary() const { return m_onPickFromLibrary; }
    bool canPickFromLibrary() const { return m_onPickFromLibrary != nullptr; }
    ComposerCapabilitiesPtr capabilities() const { return m_capabilities; }
    ComposerMode mode() const { return m_mode; }
    int modeValue() const { return static_cast<int>(m_mode); }
    std::optional<QString> activePendingActionId() const { return m_activePendingActionId; }
    QObject* pendingActionsService() const { return m_pendingActionsService.data(); }
    int focusRequests() const { return m_focusRequests; }

Q_SIGNALS:
    void changed();
    void focusRequestsChanged();

private:
    bool isInitial() const;
    void installDefaults();

    QPointer<QObject> m_chatService;
    std::optional<QString> m_conversationId;
    QString m_draft;
    LibraryPickerCallback m_onPickFromLibrary;
    ComposerCapabilitiesPtr m_capabilities = ComposerCapabilities::aiOnly();
    ComposerMode m_mode = ComposerMode::youPlusAiRefine;
    std::optional<QString> m_activePendingActionId;
    QPointer<QObject> m_pendingActionsService;
    int m_focusRequests = 0;
    bool m_focusDisposed = false;
    SafeNotifier m_notifier;
};
