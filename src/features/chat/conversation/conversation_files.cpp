/*
 * Keeps the file list of one conversation current. A new conversation id, or a refresh from the
 * panel that concerns this conversation, leads to reload, which starts a detached fetch and
 * returns without waiting. A generation number shared by the loads decides whose result is taken.
 * The rows are formatted from the list when read, and open looks its file up in that same list
 * before handing it to the panel.
 */
#include "features/chat/conversation/conversation_files.h"

#include "models/document_format.h"
#include "net/dio_client.h"
#include "services/conversation_artifact_service.h"
#include "core/artifact_panel/abstract_artifact_panel.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/format_utils.h"

// The client is held as a bare pointer beside a weak token of its lifetime; reload must ask the
// token before it dereferences the pointer.
ConversationFilesState::ConversationFilesState(DioClient& http, QObject* parent)
    : QObject(parent)
    , m_http(&http)
    , m_httpAlive(http.lifetime())
    , m_clock(http.sharedClock())
{
}

void ConversationFilesState::setConversationId(const QString& id)
{
    if (id == m_conversationId) return;
    m_conversationId = id;
    Q_EMIT conversationIdChanged();
    reload();
}

QObject* ConversationFilesState::panel() const { return m_panel.data(); }

void ConversationFilesState::setPanel(QObject* panel)
{
    auto* controller = qobject_cast<AbstractArtifactPanel*>(panel);
    if (controller == m_panel) return;
    // Without this a replaced panel that still lives would go on causing reloads.
    disconnect(m_tick);
    m_panel = controller;
    if (controller) m_tick = connect(controller, &AbstractArtifactPanel::artifactsRefreshChanged, this, &ConversationFilesState::onRefreshTick);
    Q_EMIT panelChanged();
}

void ConversationFilesState::onRefreshTick()
{
    if (!m_panel) return;
    // A refresh that names no conversation counts for this one too; one that names another is
    // ignored.
    const std::optional<QString>& named = m_panel->artifactsRefreshConversationId();
    if (!named || *named == m_conversationId) reload();
}

void ConversationFilesState::reload()
{
    // Raised before the early return below, so clearing the conversation id also invalidates a
    // load under way. If load 1 is still waiting when load 2 starts, the counter stands at 2 and
    // the result of load 1 is dropped, whichever finishes first.
    const quint64 generation = ++m_generation;
    // The files stay while the new list loads, so the count does not drop.
    m_loading = true;
    m_hasError = false;
    Q_EMIT filesChanged();
    if (m_conversationId.isEmpty() || m_httpAlive.expired()) {
        m_files.clear();
        m_loading = false;
        Q_EMIT filesChanged();
        return;
    }
    // The lambda captures nothing and takes its values as parameters: those live in the
    // coroutine's frame, while captures would be gone with the temporary lambda after the first
    // suspension. The id is a copy, so a change of conversation during the wait does not alter the
    // request.
    detach([](QPointer<ConversationFilesState> self, DioClient& http, QString id, quint64 gen) -> QCoro::Task<void> {
        QList<BoundArtifact> files;
        bool failed = false;
        try {
            files = co_await ConversationArtifactService::list(http, id);
        } catch (...) {
            failed = true;
        }
        // A list of an older load, or of another conversation, is dropped.
        if (!self || self->m_generation != gen) co_return;
        self->m_loading = false;
        self->m_hasError = failed;
        // A failed load empties the list, so old files never stand beside the error.
        self->m_files = failed ? QList<BoundArtifact>{} : files;
        Q_EMIT self->filesChanged();
    }(QPointer<ConversationFilesState>(this), *m_http, m_conversationId, generation), QStringLiteral("[ConversationFilesIcon] load"));
}

QVariantList ConversationFilesState::rows() const
{
    QVariantList out;
    for (const BoundArtifact& a : m_files) {
        // The relative time is worked out at this read, so it grows older on screen only when the
        // rows are read again.
        out.append(QVariantMap{{"artifactId", a.artifactId},
                               {"fileName", a.fileName},
                               {"icon", document_format::iconForKind(a.kind)},
                               {"boundText", formatRelativeTime(a.boundAt, m_clock->now())}});
    }
    return out;
}

void ConversationFilesState::open(const QString& artifactId)
{
    if (!m_panel) return;
    for (const BoundArtifact& a : std::as_const(m_files)) {
        // An id that is not in the current list, perhaps dropped by a reload, opens nothing.
        if (a.artifactId == artifactId) {
            // The panel shows its own loading and failure.
            detach(m_panel->openFromBoundArtifact(a, m_conversationId.isEmpty() ? std::nullopt : std::optional<QString>(m_conversationId)), QStringLiteral("[ConversationFiles] open"));
            return;
        }
    }
}
