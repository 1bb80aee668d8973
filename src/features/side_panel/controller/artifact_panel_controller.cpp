/*
 * Drives the side panel on top of an ArtifactPanelContent, which does the opening and loading and
 * whose changed signal is passed on through notifyLogged. What is kept here is the panel width,
 * the conversation on screen and the artifacts bound to each conversation. Changes to the bindings
 * end in announceBound, which raises a revision and emits; binding and unbinding also tell the
 * server when there is a client, while hydrating and recording stay local. Work that finishes
 * later, after a frame or a look-up, first checks that the controller still lives and that the
 * content's generation has not moved. Once dispose() has run, notifyLogged emits nothing more.
 */
#include "features/side_panel/controller/artifact_panel_controller.h"

#include "models/document_format.h"
#include "services/artifact_panel/artifact.h"
#include "services/artifact_panel/artifact_io.h"
#include "features/side_panel/controller/artifact_opening.h"
#include "features/side_panel/buffers/image_artifact.h"
#include "features/side_panel/saga_review/saga_review_artifact.h"
#include "services/request_failure.h"
#include "state/safe_notifier.h"
#include "storage/preference_store.h"
#include "utils/async.h"
#include "utils/frame_scheduler.h"
#include "utils/log_categories.h"
#include "features/side_panel/panel_log.h"

#include <QMetaMethod>
#include <QPointer>
#include <QVariantMap>

namespace {

const char* const kStillProcessing = "This document is still processing. Try again in a moment.";

// The object's address in hex tells the log lines of several panels apart: an object at 0x1f40
// gives "[Controller#1f40]".
QString controllerTag(const QObject* controller)
{
    return QStringLiteral("[Controller#") + QString::number(reinterpret_cast<quintptr>(controller), 16) + QLatin1Char(']');
}

} // namespace

// The content is a child object and gets a raw pointer to the save dialog, which stays owned here.
// Members are initialised in the order of their declaration, so m_saveDialog has to be declared
// before m_content.
ArtifactPanelController::ArtifactPanelController(PreferenceStore& widthStore, Clock& clock, FrameSchedulerSource frames, Options options,
                                                 QObject* parent)
    : AbstractArtifactPanel(parent)
    , m_preferences(widthStore)
    , m_saveDialog(std::move(options.saveDialog))
    , m_toasts(options.toasts)
    , m_content(new ArtifactPanelContent(clock, m_saveDialog.get(), std::move(options.collapseMiddleColumn), options.urls, options.http, this))
    , m_videoTools(options.videoTools)
    , m_videoWorkDir(std::move(options.videoWorkDir))
    , m_downloadVideo(std::move(options.downloadVideo))
    , m_http(options.http)
    , m_frames(std::move(frames))
{
    if (options.opened) m_content->setOpenedHook(std::move(options.opened));
    connect(m_content, &ArtifactPanelContent::changed, this, &ArtifactPanelController::notifyLogged);
    QPointer<ArtifactPanelController> self(this);
    // The callback holds a QPointer because it can run after the controller is deleted, and it
    // tests m_disposed because a disposed controller may still exist.
    m_safeNotifier = std::make_unique<SafeNotifier>(m_frames, [self] {
        if (self && !self->m_disposed) self->notifyLogged();
    });
    m_width = preferences().getDouble(QString::fromLatin1(kWidthPreference));
    // Runs last because it receives the controller itself: the content, the notifier and the width
    // have to be in place by then.
    if (options.frame) m_frame = options.frame(*this);
}

const UrlOpener* ArtifactPanelController::urls() const { return m_content->urls(); }

// A null panel and a panel without a client end the same way: both hand clientOf a null pointer.
DioClient& panelClient(const ArtifactPanelController* panel)
{
    return ArtifactIO::clientOf(panel ? panel->http() : nullptr);
}

// Disposes while the members still exist; m_content, being a child, is deleted only later, by the
// QObject destructor.
ArtifactPanelController::~ArtifactPanelController()
{
    dispose();
}

// Can be called repeatedly; the destructor calls it again after an explicit call. The flag is set
// first and the content disconnected before it is disposed, so nothing the content does while
// shutting down reaches the listeners.
void ArtifactPanelController::dispose()
{
    if (m_disposed) return;
    m_disposed = true;
    m_safeNotifier->dispose();
    disconnect(m_content, nullptr, this, nullptr);
    m_content->dispose();
}

void ArtifactPanelController::notifyLogged()
{
    if (m_disposed) return;
    // Built before the emit, so the END line needs nothing from the object after the slots have
    // run.
    const QString tag = controllerTag(this);
    qCDebug(lcPanel).noquote() << tag + QStringLiteral(" notifyListeners START hasListeners=")
                                   + (isSignalConnected(QMetaMethod::fromSignal(&ArtifactPanelController::changed)) ? QStringLiteral("true")
                                                                                                                   : QStringLiteral("false"));
    Q_EMIT changed();
    qCDebug(lcPanel).noquote() << tag + QStringLiteral(" notifyListeners END");
}

ArtifactPanelController::ContentState ArtifactPanelController::contentState() const
{
    // Loading shows over an artifact already open; an error with an artifact is a banner over it.
    if (loading()) return ContentState::Loading;
    // Tested before the error, so a failed save over an open document still gives Open; Failed
    // needs a panel with no artifact.
    if (hasArtifact()) return ContentState::Open;
    if (m_content->error()) return ContentState::Failed;
    return ContentState::Empty;
}

// A loading title of "report.pdf" gives "Loading report.pdf…", a missing one "Loading …"; an empty
// panel gives an empty string.
QString ArtifactPanelController::statusText() const
{
    switch (contentState()) {
    case ContentState::Loading: return QStringLiteral("Loading ") + m_content->loadingTitle().value_or(QString()) + QStringLiteral("…");
    case ContentState::Failed: return error();
    case ContentState::Open: return artifactTitle();
    case ContentState::Empty: break;
    }
    return {};
}

std::optional<QString> ArtifactPanelController::openFingerprint() const
{
    if (!m_content->artifact()) return std::nullopt;
    return m_content->artifact()->fingerprint();
}

bool ArtifactPanelController::openIsDirty() const
{
    // qobject_cast gives null both for a null artifact and for one that is not editable, so either
    // counts as not dirty.
    const auto* editable = qobject_cast<const EditableArtifact*>(m_content->artifact());
    return editable && editable->isDirty();
}

QCoro::Task<void> ArtifactPanelController::openFromUrl(QString url, UrlOpen options)
{
    return m_content->openFromUrl(std::move(url), std::move(options));
}

void ArtifactPanelController::openUrlDetached(const QString& url, UrlOpen options, const QString& tag)
{
    // The panel shows the failure itself; the caller's tag names the line of the log.
    detach(openFromUrl(url, std::move(options)), tag + QStringLiteral(" openFromUrl"));
}

QCoro::Task<void> ArtifactPanelController::openFromBoundArtifact(BoundArtifact artifact, std::optional<QString> conversationId)
{
    return m_content->openFromBoundArtifact(std::move(artifact), std::move(conversationId));
}

void ArtifactPanelController::openVideo(const QString& url)
{
    m_content->openVideo(url, artifact_opening::titleFromPath(url));
}

void ArtifactPanelController::openSagaReview(const QString& conversationId, const QString& interruptId, const QString& sagaId,
                                             const QString& title)
{
    // The review is read through the root's client: a panel made without one has none to show.
    if (!m_http) {
        qCDebug(lcPanel).noquote() << QStringLiteral("[ArtifactPanel] saga review ") + sagaId + QStringLiteral(" not opened: no HTTP client");
        return;
    }
    // The record carries no backend id, so currentIsBoundToActiveConversation is false while a
    // review is open. An empty conversation id is stored as none.
    m_content->open(OpenArtifact{.title = title,
                                 .summary = std::nullopt,
                                 .source = kInlineSource,
                                 .format = std::nullopt,
                                 .artifact = nullptr,
                                 .backendArtifactId = std::nullopt,
                                 .openedFromConversationId = conversationId.isEmpty() ? std::nullopt : std::optional<QString>(conversationId)},
                    std::make_unique<SagaReviewGridArtifact>(m_content->clock(), *m_http, sagaId, interruptId));
    // Opening leaves the panel visible without a report of it: the periodic reload starts now,
    // so statuses move on their own while the user watches.
    if (m_content->visible() && m_content->artifact()) m_content->artifact()->onVisibilityChanged(true);
}

// Listeners hear of the new width before it is written to the preferences, from where the
// constructor reads it back.
void ArtifactPanelController::setWidth(double width)
{
    m_width = width;
    notifyLogged();
    preferences().setDouble(QString::fromLatin1(kWidthPreference), width);
}

// Looks the link up in the conversation on screen, which need not be the one the artifact was
// opened from.
QCoro::Task<std::optional<QString>> ArtifactPanelController::refreshSignedUrl(QString artifactId)
{
    return m_content->refreshSignedUrl(std::move(artifactId), m_activeConversationId);
}

// --- The conversation on screen ---

void ArtifactPanelController::setActiveConversation(std::optional<QString> id)
{
    // An empty id counts as none, so going from "" to none is no change in the comparison below.
    if (id && id->isEmpty()) id.reset();
    if (id == m_activeConversationId) return;
    // True only when a conversation gives way to none. Switching from A to B, or entering A from
    // none, leaves the panel open and only notifies.
    const bool left = m_activeConversationId.has_value() && !id;
    m_activeConversationId = std::move(id);
    if (!left) {
        m_safeNotifier->notify();
        return;
    }
    // Listeners may be rebuilding in this frame; something opened from another page before it
    // ends keeps the panel.
    const quint64 generation = m_content->generation();
    QPointer<ArtifactPanelController> self(this);
    const std::shared_ptr<FrameScheduler> scheduler = m_frames ? m_frames() : nullptr;
    if (!scheduler) return; // its root is gone
    // With generation 7 captured, an open before the frame ends raises it to 8, and the close
    // asked for 7 then does nothing. The notice goes out in either case, since the active
    // conversation has changed.
    scheduler->addPostFrameCallback([self, generation] {
        if (!self || self->m_disposed) return;
        self->closeIfStillOnGeneration(generation);
        self->m_safeNotifier->notify();
    });
}

void ArtifactPanelController::setActiveConversationId(const QString& id)
{
    setActiveConversation(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
}

// Needs an open artifact with a backend id; one without it is bound to nothing. value() gives an
// empty list for an unknown conversation and adds no entry for it.
bool ArtifactPanelController::currentIsBoundToActiveConversation() const
{
    if (!m_activeConversationId || !hasArtifact() || !openArtifact()->backendArtifactId) return false;
    const QString& id = *openArtifact()->backendArtifactId;
    const QList<BoundArtifact> list = m_bindings.value(*m_activeConversationId);
    return std::any_of(list.begin(), list.end(), [&](const BoundArtifact& a) { return a.artifactId == id; });
}

// --- Bindings ---

void ArtifactPanelController::announceBound(const QString& conversationId)
{
    // Raised before the signals, so every slot already reads the new revision.
    ++m_boundRevision;
    notifyLogged();
    Q_EMIT boundChanged(conversationId);
    Q_EMIT boundRevisionChanged();
}

// Replaces the conversation's whole list and sends nothing to the server. An empty list is ignored
// and so cannot clear bindings already held.
void ArtifactPanelController::hydrateBindings(const QString& conversationId, const QList<BoundArtifact>& artifacts)
{
    if (artifacts.isEmpty() || conversationId.isEmpty()) return;
    m_bindings.insert(conversationId, artifacts);
    announceBound(conversationId);
}

// The binding shows at once and the server is told afterwards, without waiting; nothing here takes
// the local entry back if that call fails. An artifact already in the list is neither announced
// nor sent again.
void ArtifactPanelController::bindToConversation(const QString& conversationId, const BoundArtifact& artifact)
{
    if (conversationId.isEmpty()) return;
    QList<BoundArtifact>& list = m_bindings[conversationId];
    if (list.contains(artifact)) return;
    list.append(artifact);
    // The reference into m_bindings must not be used from here on, because a slot may change the
    // bindings.
    announceBound(conversationId);
    if (m_http) detach(ArtifactIO::bindArtifact(*m_http, conversationId, artifact), QStringLiteral("[ArtifactIO] bindArtifact"));
}

// Merges into the list without telling the server. With [A, B] held, a changed B and a new C give
// [A, changed B, C] and a single announcement; the same call repeated announces nothing.
void ArtifactPanelController::recordBindings(const QString& conversationId, const QList<BoundArtifact>& artifacts)
{
    if (conversationId.isEmpty() || artifacts.isEmpty()) return;
    QList<BoundArtifact>& list = m_bindings[conversationId];
    bool changedAny = false;
    for (const BoundArtifact& artifact : artifacts) {
        const qsizetype at = list.indexOf(artifact);
        if (at < 0) {
            list.append(artifact);
            // Equality alone finds the entry, and sameFields then decides whether its details
            // differ, so a renamed artifact keeps its place in the list.
            changedAny = true;
        } else if (!list[at].sameFields(artifact)) {
            list[at] = artifact;
            changedAny = true;
        }
    }
    if (changedAny) announceBound(conversationId);
}

// The server is asked only when an entry was really removed; an unknown conversation or artifact
// id ends here silently.
void ArtifactPanelController::unbindFromConversation(const QString& conversationId, const QString& artifactId)
{
    const auto it = m_bindings.find(conversationId);
    if (it == m_bindings.end()) return;
    const qsizetype removed = it->removeIf([&](const BoundArtifact& a) { return a.artifactId == artifactId; });
    if (removed == 0) return;
    announceBound(conversationId);
    if (m_http) detach(ArtifactIO::unbindArtifact(*m_http, conversationId, artifactId), QStringLiteral("[ArtifactIO] unbindArtifact"));
}

// Adds the new version beside its parent in the conversation's list, then swaps it into the panel
// if the parent is what is open. No bind request is sent from here.
void ArtifactPanelController::applyImageDerivedVersion(const BoundArtifact& version, const QString& conversationId,
                                                       const QString& parentId)
{
    if (!conversationId.isEmpty()) {
        QList<BoundArtifact>& list = m_bindings[conversationId];
        if (!list.contains(version)) list.append(version);
        bumpConversationArtifactsRefresh(conversationId);
        announceBound(conversationId);
    }
    const std::optional<OpenArtifact>& open = openArtifact();
    // A record without a backend id differs from any parentId, so it is left alone as well.
    if (!open || open->backendArtifactId != parentId || !version.downloadUrl || version.downloadUrl->isEmpty()) return;
    // A copy, because open refers to the content's own record, which replaceOpen is about to
    // replace.
    OpenArtifact record = *open;
    record.title = version.fileName;
    record.summary = version.summary ? version.summary : open->summary;
    record.source = UrlSource{*version.downloadUrl};
    record.format = DocumentFormat::image;
    // The open id moves on to the version. With "a1" open, a version "a2" made from "a1" replaces
    // it; a later version must name "a2" as its parent to be shown, and one naming "a1" only joins
    // the list.
    record.backendArtifactId = version.artifactId;
    m_content->replaceOpen(std::move(record), std::make_unique<ImageArtifact>(*version.downloadUrl));
}

// The counter rises on every call, so two requests in a row for the same conversation can still be
// told apart. Both values are set before the signal.
void ArtifactPanelController::bumpConversationArtifactsRefresh(std::optional<QString> conversationId)
{
    m_artifactsRefreshConversation = std::move(conversationId);
    ++m_artifactsRefresh;
    Q_EMIT artifactsRefreshChanged();
}

// Gives plain maps, in the order of binding; an unknown conversation gives no rows.
QVariantList ArtifactPanelController::boundRows(const QString& conversationId) const
{
    QVariantList rows;
    for (const BoundArtifact& a : m_bindings.value(conversationId)) {
        rows.append(QVariantMap{
            {QStringLiteral("artifactId"), a.artifactId},
            {QStringLiteral("fileName"), a.fileName},
            {QStringLiteral("kind"), a.kind},
            {QStringLiteral("icon"), document_format::iconForKind(a.kind)},
            {QStringLiteral("detail"), a.kind + QStringLiteral(" · ") + bound_artifact_role::toWire(a.role).toLower()},
        });
    }
    return rows;
}

void ArtifactPanelController::openBound(const QString& conversationId, const QString& artifactId)
{
    // The loop runs over a list of its own, so a change to the bindings while the open starts does
    // not disturb it.
    const QList<BoundArtifact> bound = boundFor(conversationId);
    for (const BoundArtifact& artifact : bound) {
        if (artifact.artifactId != artifactId) continue;
        detach(openBoundArtifact(conversationId, artifact), QStringLiteral("[ArtifactPanel] open bound artifact"));
        return;
    }
}

// Takes its arguments by value, since the caller's loop variable is gone by the time a suspended
// open resumes. An artifact with a download URL opens directly; otherwise the library is asked for
// one while the panel shows loading. Failures of the opens and of the look-up are logged and not
// passed on.
QCoro::Task<void> ArtifactPanelController::openBoundArtifact(QString conversationId, BoundArtifact artifact)
{
    QPointer<ArtifactPanelController> self(this);
    if (artifact.downloadUrl && !artifact.downloadUrl->isEmpty()) {
        // The panel shows a failure itself.
        try {
            co_await openFromBoundArtifact(artifact, conversationId);
        } catch (...) {
            qCDebug(lcUi).noquote() << QStringLiteral("[ArtifactPanel] open bound artifact failed: ")
                                           + describeException(std::current_exception());
        }
        co_return;
    }
    beginLoading(artifact.fileName);
    // Must be read after beginLoading, which raises the generation: from 4 it goes to 5, and 5 is
    // what the check below expects. A value read earlier would never match, and nothing would
    // open.
    const quint64 generation = m_content->generation();
    std::optional<LibraryDocument> document;
    try {
        // With no look-up set, or one that throws, document stays empty and the panel ends on the
        // still-processing message.
        if (m_lookupDocument) {
            QCoro::Task<std::optional<LibraryDocument>> lookup = m_lookupDocument(artifact.artifactId);
            document = co_await std::move(lookup);
        }
    } catch (...) {
        qCDebug(lcUi).noquote() << QStringLiteral("[ArtifactPanel] library look-up failed: ") + describeException(std::current_exception());
    }
    // A newer open took the panel over; this one has nothing left to end.
    if (!self || self->m_disposed || self->generation() != generation) co_return;
    if (!document || document->url.isEmpty()) {
        cancelLoading(QString::fromLatin1(kStillProcessing));
        co_return;
    }
    BoundArtifact found = artifact;
    found.downloadUrl = document->url;
    // The name from the binding stays when the library has none.
    if (!document->fileName.isEmpty()) found.fileName = document->fileName;
    try {
        co_await openFromBoundArtifact(found, conversationId);
    } catch (...) {
        qCDebug(lcUi).noquote() << QStringLiteral("[ArtifactPanel] open bound artifact failed: ") + describeException(std::current_exception());
    }
}
