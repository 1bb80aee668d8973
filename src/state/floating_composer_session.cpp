/*
 * Holds the composer's binding, capabilities, mode and draft for whichever page is shown. Pages
 * fill it through attach, declareCapabilities and the bind calls; each setter compares first,
 * writes, then asks m_notifier to announce, so an unchanged value stays silent. A detach takes
 * effect only when the caller's object is still the current one. The draft outlives every detach
 * and reset, and focus requests use their own counter and signal outside the notifier.
 */
#include "state/floating_composer_session.h"

#include "state/state_error.h"

FloatingComposerSession::FloatingComposerSession(FrameSchedulerSource frames, QObject* parent)
    : QObject(parent)
    , m_notifier(std::move(frames), [this] { Q_EMIT changed(); })
{
}

// The source returns this same scheduler each time, and its captured shared_ptr keeps the
// scheduler alive as long as the source exists.
FloatingComposerSession::FloatingComposerSession(std::shared_ptr<FrameScheduler> scheduler, QObject* parent)
    : FloatingComposerSession(FrameSchedulerSource([scheduler] { return scheduler; }), parent)
{
}

FloatingComposerSession::~FloatingComposerSession() { dispose(); }

void FloatingComposerSession::attach(QObject* chatService, std::optional<QString> conversationId,
                                     LibraryPickerCallback onPickFromLibrary)
{
    if (m_chatService == chatService && m_conversationId == conversationId && m_onPickFromLibrary == onPickFromLibrary) {
        return;
    }
    // Held in a QPointer, so the host is not owned here and reads as null once destroyed; that
    // change by itself emits no changed().
    m_chatService = chatService;
    m_conversationId = std::move(conversationId);
    m_onPickFromLibrary = std::move(onPickFromLibrary);
    m_notifier.notify();
}

void FloatingComposerSession::detach(const QObject* chatService)
{
    // Without the null test, a null argument would match an unbound session and wipe the
    // capabilities a page had declared.
    if (chatService && m_chatService == chatService) forceDetach();
}

void FloatingComposerSession::detach(const ComposerCapabilities* capabilities)
{
    // A match here drops the chat binding too, not just the declaration.
    if (capabilities && m_capabilities.get() == capabilities) forceDetach();
}

// The draft is left out because forceDetach() keeps it; a session holding only a draft counts as
// initial and detaching it announces nothing.
bool FloatingComposerSession::isInitial() const
{
    return m_chatService.isNull() && !m_conversationId && !m_onPickFromLibrary
        && m_capabilities == ComposerCapabilities::aiOnly() && m_mode == ComposerMode::youPlusAiRefine
        && !m_activePendingActionId && m_pendingActionsService.isNull();
}

void FloatingComposerSession::installDefaults()
{
    m_capabilities = ComposerCapabilities::aiOnly();
    m_mode = ComposerMode::youPlusAiRefine;
    m_activePendingActionId.reset();
    m_pendingActionsService.clear();
}

void FloatingComposerSession::forceDetach()
{
    if (isInitial()) return;
    m_chatService.clear();
    m_conversationId.reset();
    m_onPickFromLibrary.reset();
    installDefaults();
    m_notifier.notify();
}

void FloatingComposerSession::declareCapabilities(ComposerCapabilitiesPtr capabilities)
{
    if (!capabilities) capabilities = ComposerCapabilities::aiOnly();
    if (capabilities == m_capabilities) return;
    // Read the mode before the move below, which leaves the local pointer null. Re-declaring the
    // installed object returns earlier, so it keeps the mode the user picked.
    m_mode = capabilities->defaultMode();
    m_capabilities = std::move(capabilities);
    m_notifier.notify();
}

void FloatingComposerSession::resetCapabilities()
{
    if (m_capabilities == ComposerCapabilities::aiOnly() && m_mode == ComposerMode::youPlusAiRefine
        && !m_activePendingActionId && m_pendingActionsService.isNull()) {
        return;
    }
    // This also clears the pending action and its service, so a page must declare and bind after
    // the reset, not before.
    installDefaults();
    m_notifier.notify();
}

void FloatingComposerSession::bindActivePa(std::optional<QString> pendingActionId)
{
    if (m_activePendingActionId == pendingActionId) return;
    m_activePendingActionId = std::move(pendingActionId);
    m_notifier.notify();
}

void FloatingComposerSession::bindPendingActionsService(QObject* service)
{
    if (m_pendingActionsService == service) return;
    m_pendingActionsService = service;
    m_notifier.notify();
}

void FloatingComposerSession::setMode(ComposerMode mode)
{
    if (mode == m_mode) return;
    // m_capabilities is never null: it starts as the shared default, and declareCapabilities()
    // replaces null with it. Both checks throw before anything is written, so a refused switch
    // leaves the mode as it was. Switching to youPlusAiRefine needs no binding.
    const bool hasBinding = m_capabilities->literalBinding().has_value();
    if (mode == ComposerMode::you && !hasBinding) {
        throw StateError("Cannot switch to You mode without a LiteralSendBinding");
    }
    if (mode == ComposerMode::aiRegen && !hasBinding) {
        throw StateError("Cannot switch to AI Regen mode without a reply binding");
    }
    m_mode = mode;
    m_notifier.notify();
}

void FloatingComposerSession::setDraft(const QString& text)
{
    if (text == m_draft) return;
    m_draft = text;
    m_notifier.notify();
}

void FloatingComposerSession::clearDraft() { setDraft(QString()); }

void FloatingComposerSession::focus(std::optional<QString> seed)
{
    // The seed goes in before the signal, so a slot reacting to the focus request already reads
    // the new draft. An empty seed clears the draft, while an absent one leaves it alone.
    if (seed) setDraft(*seed);
    if (m_focusDisposed) return;
    // A counter rather than a flag, so repeated requests each produce a new value.
    ++m_focusRequests;
    Q_EMIT focusRequestsChanged();
}

void FloatingComposerSession::dispose()
{
    m_notifier.dispose();
    // From now on focus() still stores its seed but no longer counts or signals a request.
    m_focusDisposed = true;
}
