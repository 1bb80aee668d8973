/*
 * Keeps a studio page tied to the markdown document shown in the artifact panel. Start-up either
 * adopts the buffer the panel already holds or fetches the document, opens it in the panel and
 * adopts the result, asking first if the panel has unsaved edits. A session wraps the adopted
 * buffer, and the changed() signal passes it and its ids on to the toolbar and dock. Later panel
 * changes are followed after the frame by swapping or dropping the session. A generation number,
 * raised for each new opening, lets one that has been overtaken stop after its waits.
 */
#include "features/side_panel/editors/studio_workspace_controller.h"

#include "app/app_services.h"
#include "app/toast_queue.h"
#include "models/document.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/buffers/markdown_buffer.h"
#include "services/document_service.h"
#include "services/request_failure.h"
#include "features/side_panel/studio/editor_session.h"
#include "theme/ui/kit_enums.h"
#include "features/side_panel/studio/studio_scaffold_model.h"
#include "utils/async.h"
#include "utils/frame_scheduler.h"
#include "utils/log_categories.h"
#include "utils/path_segment.h"
#include "features/composer/voice_services.h"


namespace {

// Null when nothing is open, when the format is not markdown, or when the artifact is gone or is
// no MarkdownBuffer. Callers compare the result with the session's buffer, so two nulls must not
// be taken for a match without a further check.
MarkdownBuffer* studioBufferOf(const OpenArtifact* open)
{
    if (!open || open->format != DocumentFormat::markdown) return nullptr;
    return qobject_cast<MarkdownBuffer*>(open->artifact.data());
}

} // namespace

StudioWorkspaceController::StudioWorkspaceController(AppServices& services, ArtifactPanelController* panel, QString fileId,
                                                     ManuscriptOpenPayload payload, QString location, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_panel(panel)
    , m_location(std::move(location))
    , m_fileId(std::move(fileId))
    , m_payload(std::move(payload))
    , m_scaffold(new StudioScaffoldModel(services, this))
    , m_toolbar(new StudioToolbarModel(services, this))
    , m_about(new AboutThisWorkModel(services.http(), this))
    , m_dock(new AskTrevikDockModel(services.toasts(), &services.composerSession(), &rootTranscription(services), {}, this))
    , m_chapterRail(new ChapterRailModel(services.clock(), this))
{
    m_scaffold->guardLocation(m_location);
    m_about->setProjectId(projectId());
    // Each changed() also refreshes the parts, so a method that alters the session or the panel's
    // document has only to emit it. The direct call below covers the state before the first
    // signal.
    connect(this, &StudioWorkspaceController::changed, this, &StudioWorkspaceController::syncParts);
    syncParts();
}

// Reads everything afresh from the panel and the session, so it may run at any time. Without a
// session the toolbar and the dock are handed a null buffer.
void StudioWorkspaceController::syncParts()
{
    m_toolbar->setPanel(m_panel.data());
    m_toolbar->setBuffer(buffer());
    m_toolbar->setConversationId(conversationId());
    m_dock->setBackendArtifactId(backendArtifactId());
    m_dock->setBuffer(buffer());
}

StudioWorkspaceController::~StudioWorkspaceController()
{
    // Cut first, so that nothing the panel signals during the teardown reaches a half-destroyed
    // page.
    QObject::disconnect(m_panelSub);
    // The scaffold goes first: it lets go of the session before the session ends.
    m_scaffold->setSession(nullptr);
    // Ended here by hand because the scaffold is a child object, and children are deleted only in
    // the QObject destructor, after this class's members are gone.
    m_session.reset();
    ArtifactPanelController* panel = m_panel.data();
    if (!m_openedHere || !panel || !panel->openArtifact()) return;
    // Closed after the frame, and only when what this page opened is still what the panel shows.
    const QString openedId = panel->openArtifact()->id;
    // The work may run when this page no longer exists, so it captures the panel and the id and
    // never the page itself.
    afterFrame([target = QPointer<ArtifactPanelController>(panel), openedId] {
        if (target && target->openArtifact() && target->openArtifact()->id == openedId) target->close();
    });
}

const OpenArtifact* StudioWorkspaceController::open() const
{
    return m_panel && m_panel->openArtifact() ? &*m_panel->openArtifact() : nullptr;
}

MarkdownBuffer* StudioWorkspaceController::buffer() const { return m_session ? m_session->buffer() : nullptr; }
QObject* StudioWorkspaceController::bufferObject() const { return buffer(); }
QObject* StudioWorkspaceController::panelObject() const { return m_panel.data(); }

StudioWorkspaceController::View StudioWorkspaceController::view() const
{
    // An error wins over loading. Otherwise the workspace shows only while the panel's buffer is
    // the session's own. In the gap between a panel change and the queued resync the two differ,
    // and the page reads as Loading.
    if (m_error) return View::Error;
    if (m_loading || !m_panel || !m_session || !buffer()) return View::Loading;
    return studioBufferOf(open()) == buffer() ? View::Workspace : View::Loading;
}

StudioWorkspaceController::Body StudioWorkspaceController::body() const
{
    // A manuscript shows its chapter rail whatever the edit mode. The mode is still kept and
    // counts again if the manuscript flag is cleared.
    if (m_manuscript) return Body::ChapterRail;
    return m_editMode ? Body::Editor : Body::Preview;
}

QString StudioWorkspaceController::backendArtifactId() const
{
    const OpenArtifact* record = open();
    return record && studioBufferOf(record) == buffer() ? record->backendArtifactId.value_or(QString()) : QString();
}

// The conversation the document was opened from comes first. When that is absent or empty, the
// panel's active conversation stands in, and without a panel the result is empty.
QString StudioWorkspaceController::conversationId() const
{
    const OpenArtifact* record = open();
    if (record && record->openedFromConversationId && !record->openedFromConversationId->isEmpty())
        return *record->openedFromConversationId;
    return m_panel ? m_panel->activeConversationIdText() : QString();
}

void StudioWorkspaceController::toggleEditMode()
{
    m_editMode = !m_editMode;
    Q_EMIT changed();
}

// Ends loading with an error that cannot be retried. A caller that wants a retry must set
// m_canRetry after this call and emit changed() again, as coldStart does.
void StudioWorkspaceController::fail(const QString& text)
{
    m_loading = false;
    m_error = text;
    m_canRetry = false;
    Q_EMIT changed();
}

// Runs the work after the current frame, or immediately, before returning, when there is no
// scheduler. Callers must have their own state ready before they call.
void StudioWorkspaceController::afterFrame(std::function<void()> work) const
{
    // Without a scheduler there is no frame to wait for.
    const std::shared_ptr<FrameScheduler> frames = m_services.frames();
    if (!frames) {
        work();
        return;
    }
    frames->addPostFrameCallback(std::move(work));
}

void StudioWorkspaceController::requestPop() { m_scaffold->leavePage(); }

// --- Start ---

void StudioWorkspaceController::start()
{
    if (m_started) return;
    m_started = true;
    // The scaffold keeps this callback, so it holds the page weakly and does nothing once the page
    // has gone.
    m_scaffold->setReload([self = QPointer<StudioWorkspaceController>(this)]() -> QCoro::Task<void> {
        if (self) co_await self->reload();
    });
    // Connected before bootstrap, so the panel's signals during the opening arrive too;
    // onPanelChanged does not resync while loading.
    if (m_panel) m_panelSub = connect(m_panel, &ArtifactPanelController::changed, this, &StudioWorkspaceController::onPanelChanged);
    bootstrap();
}

void StudioWorkspaceController::bootstrap()
{
    if (!m_panel) {
        fail(QString::fromLatin1(kNotAStudioDocument));
        return;
    }
    if (warmStart()) return;
    // Replacing the panel's document may cost its unsaved edits: ask first.
    const OpenArtifact* current = open();
    auto* editable = current ? qobject_cast<EditableArtifact*>(current->artifact.data()) : nullptr;
    // Only a dirty editable artifact needs the question. With an empty panel, a read-only artifact
    // or a clean buffer the opening starts at once.
    if (!editable || !editable->isDirty()) {
        detach(coldStart(++m_generation), QStringLiteral("[StudioWorkspace] open"));
        return;
    }
    m_askingPanelEdits = true;
    m_panelEditsQuestion = QStringLiteral("You have unsaved changes to \"") + current->title +
                           QStringLiteral("\". Save them before opening this document in Studio?");
    Q_EMIT changed();
}

bool StudioWorkspaceController::warmStart()
{
    if (!m_payload.artifact) return false;
    const OpenArtifact& given = *m_payload.artifact;
    const OpenArtifact* current = open();
    MarkdownBuffer* buffer = studioBufferOf(&given);
    // Needs the same record id and the same artifact object. If the panel rebuilt the buffer under
    // the same id, the payload's one is stale and the document is opened cold instead.
    if (!buffer || !current || current->id != given.id || current->artifact != given.artifact) return false;
    m_title = current->title;
    // An unknown stamp counts as no manuscript for now, and the record is then asked for the real
    // answer.
    m_manuscript = buffer->manuscript() == MarkdownBuffer::Manuscript::yes;
    if (buffer->manuscript() == MarkdownBuffer::Manuscript::unknown)
        checkManuscriptStamp(current->backendArtifactId.value_or(QString()));
    finishBootstrap();
    return true;
}

void StudioWorkspaceController::answerPanelEdits(int choice)
{
    if (!m_askingPanelEdits) return;
    // Cleared before acting, so a second answer to the same question is ignored.
    m_askingPanelEdits = false;
    Q_EMIT changed();
    if (choice == UnsavedChangesChoice::Save) {
        detach(saveThenColdStart(++m_generation), QStringLiteral("[StudioWorkspace] save then open"));
    } else if (choice == UnsavedChangesChoice::Discard) {
        detach(coldStart(++m_generation), QStringLiteral("[StudioWorkspace] open"));
    } else {
        // The panel keeps its edits; the studio leaves at once.
        requestPop();
    }
}

QCoro::Task<void> StudioWorkspaceController::saveThenColdStart(quint64 generation)
{
    QPointer self(this);
    QPointer<ArtifactPanelController> panel = m_panel;
    bool saved = false;
    try {
        if (panel) {
            co_await panel->saveToSource();
            saved = true;
        }
    } catch (...) {
        if (self)
            m_services.toasts().show(QStringLiteral("Could not save"), friendlyFailureText(std::current_exception()),
                                     ToastVariant::error);
    }
    // A newer opening may have started during the save. Without this check the older one would go
    // on to replace the panel's document or leave the page.
    if (!self || generation != m_generation) co_return;
    // Covers a failed save and a panel that has gone. Going on to coldStart would replace the
    // buffer whose edits were not stored.
    if (!saved) {
        requestPop();
        co_return;
    }
    co_await coldStart(generation);
}

QCoro::Task<void> StudioWorkspaceController::coldStart(quint64 generation)
{
    QPointer self(this);
    QPointer<ArtifactPanelController> panel = m_panel;
    if (!panel) co_return;
    try {
        panel->beginLoading(QStringLiteral("Document"));
        DocumentService documents(m_services.http());
        const record_fetch::Read<Document> read = co_await documents.readDocumentById(m_fileId);
        if (!self || generation != m_generation) co_return;
        if (read.outcome == record_fetch::ReadOutcome::failed) {
            // The library did not answer: the document may well be there and ready.
            if (panel) panel->cancelLoading(QString::fromLatin1(kLoadFailed));
            fail(QString::fromLatin1(kLoadFailed));
            // Has to follow fail(), which clears the flag. A document without a record or a file
            // link, handled below, stays without a retry.
            m_canRetry = true;
            Q_EMIT changed();
            co_return;
        }
        const std::optional<Document>& record = read.record;
        if (!record || !record->documentUrl || record->documentUrl->isEmpty()) {
            if (panel) panel->cancelLoading(QString::fromLatin1(kProcessing));
            fail(QString::fromLatin1(kProcessing));
            co_return;
        }
        const QString backendId = !record->id.isEmpty() ? record->id : m_fileId;
        m_manuscript = record->isManuscript();
        m_title = !record->fileName.isEmpty() ? record->fileName : QStringLiteral("Document");
        ArtifactPanelContent::UrlOpen options;
        options.format = DocumentFormat::markdown;
        options.title = m_title;
        options.backendArtifactId = backendId;
        options.contentHash = record->contentHash;
        // Without a save path the panel has no destination and a save fails plainly.
        if (record->canSave) options.saveUrl = QStringLiteral("/documents/") + pathSegment(backendId) + QStringLiteral("/content");
        const QString url = *record->documentUrl;
        if (!panel) co_return;
        auto opening = panel->openFromUrl(url, options);
        co_await opening;
        if (!self || generation != m_generation) co_return;
        // Set only once the opening has finished, since it allows the destructor to close the
        // panel's document. A warm start never sets it, so a document that was open before the
        // page stays open after it.
        m_openedHere = true;
        m_openedRecordId = panel && panel->openArtifact() ? panel->openArtifact()->id : QString();
        finishBootstrap();
    } catch (...) {
        if (!self || generation != m_generation) co_return;
        fail(friendlyFailureText(std::current_exception()));
        m_canRetry = true; // the document's file could not be read
        Q_EMIT changed();
    }
}

void StudioWorkspaceController::finishBootstrap()
{
    // Looks at what the panel really holds now, so an opening that ended without a markdown buffer
    // becomes an error here.
    MarkdownBuffer* buffer = studioBufferOf(open());
    if (!buffer) {
        dropSession();
        fail(QString::fromLatin1(kNotAStudioDocument));
        return;
    }
    adopt(buffer);
    m_loading = false;
    m_error.reset();
    Q_EMIT changed();
}

void StudioWorkspaceController::adopt(MarkdownBuffer* buffer)
{
    // The new session is given to the scaffold before the move below destroys the old one, so the
    // scaffold never points at a dead session.
    auto session = std::make_unique<ManuscriptEditorSession>(buffer, m_panel.data());
    m_scaffold->setSession(session.get());
    m_session = std::move(session);
    m_scaffold->setTitle(m_title);
}

void StudioWorkspaceController::dropSession()
{
    m_scaffold->setSession(nullptr);
    m_session.reset();
}

// --- The manuscript stamp ---

void StudioWorkspaceController::checkManuscriptStamp(const QString& backendId)
{
    if (backendId.isEmpty()) return;
    detach(fetchStamp(backendId), QStringLiteral("[StudioWorkspace] manuscript stamp"));
}

QCoro::Task<void> StudioWorkspaceController::fetchStamp(QString backendId)
{
    QPointer self(this);
    try {
        DocumentService documents(m_services.http());
        const std::optional<Document> record = co_await documents.getDocumentById(backendId);
        if (!self) co_return;
        // A lookup that returns no record counts as unstamped, while one that throws leaves the
        // flag as it was.
        const bool stamped = record && record->isManuscript();
        // Only the page's flag: the buffer is not told.
        if (stamped != m_manuscript) {
            m_manuscript = stamped;
            Q_EMIT changed();
        }
    } catch (const std::exception& error) {
        qCDebug(lcUi).noquote() << QStringLiteral("[StudioWorkspace] manuscript-stamp check failed: ") + QString::fromUtf8(error.what());
    }
}

// --- Following the panel ---

void StudioWorkspaceController::onPanelChanged()
{
    Q_EMIT changed();
    if (m_loading || m_error || !m_session || m_resyncQueued) return;
    // The second test matters when both are null: they compare equal, yet there is no document to
    // stay with.
    if (studioBufferOf(open()) == buffer() && buffer()) return;
    // Set before afterFrame, which may run the work at once and clear it. Set afterwards, it would
    // stay true and block later resyncs. It also folds several changes in one frame into one
    // resync.
    m_resyncQueued = true;
    afterFrame([self = QPointer<StudioWorkspaceController>(this)] {
        if (!self) return;
        self->m_resyncQueued = false;
        self->resyncSession();
    });
}

void StudioWorkspaceController::resyncSession()
{
    // Checked again because a reload, a failure or another document may have come between the
    // queueing and this call.
    if (!m_panel || !m_session || m_loading || m_error) return;
    MarkdownBuffer* now = studioBufferOf(open());
    if (now && now == buffer()) return;
    // The panel holds something the studio did not open: leaving no longer closes it. A buffer
    // rebuilt under the same record (a discard) is still the document the studio opened.
    if (!open() || open()->id != m_openedRecordId) m_openedHere = false;
    if (now) {
        m_title = open()->title;
        // An unknown stamp keeps the present flag: a manuscript whose buffer is rebuilt as unknown
        // still shows its chapter rail.
        if (now->manuscript() != MarkdownBuffer::Manuscript::unknown) m_manuscript = now->manuscript() == MarkdownBuffer::Manuscript::yes;
        adopt(now);
        Q_EMIT changed();
        return;
    }
    dropSession();
    fail(QString::fromLatin1(kGone));
}

void StudioWorkspaceController::retry()
{
    if (!canRetry()) return;
    // Cleared before the reload starts, so a second press does not open the document twice.
    m_canRetry = false;
    detach(reload(), QStringLiteral("[StudioWorkspace] open"));
}

QCoro::Task<void> StudioWorkspaceController::reload()
{
    if (!m_panel) co_return;
    m_loading = true;
    m_error.reset();
    // Announces Loading before the wait begins. The raised generation below makes any opening
    // still in progress stop at its next check.
    Q_EMIT changed();
    // No question this time: the stored version replaces the buffer with the unsaved edits.
    auto task = coldStart(++m_generation);
    co_await task;
}
