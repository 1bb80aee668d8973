/*
 * Turns buffer changes into dirty signals until disposed, saves through the panel controller and
 * discards by reverting the buffer to its clean state.
 */
#include "features/side_panel/studio/editor_session.h"

#include "services/artifact_panel/artifact_io.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/buffers/markdown_buffer.h"

ManuscriptEditorSession::ManuscriptEditorSession(MarkdownBuffer* buffer, ArtifactPanelController* controller, QObject* parent)
    : EditorSessionContract(parent)
    , m_buffer(buffer)
    , m_controller(controller)
{
    if (buffer) m_listener = connect(buffer, &Artifact::changed, this, &ManuscriptEditorSession::onBufferChanged);
}

ManuscriptEditorSession::~ManuscriptEditorSession() { dispose(); }

MarkdownBuffer* ManuscriptEditorSession::buffer() const { return m_buffer.data(); }

ArtifactPanelController* ManuscriptEditorSession::controller() const { return m_controller.data(); }

bool ManuscriptEditorSession::isDirty() const { return m_buffer && m_buffer->isDirty(); }

void ManuscriptEditorSession::onBufferChanged()
{
    if (m_disposed) return;
    Q_EMIT dirtySignal(isDirty());
}

QCoro::Task<void> ManuscriptEditorSession::save()
{
    ArtifactPanelController* controller = m_controller.data();
    // saveToSource is not told which buffer to save, so this first checks that the controller
    // still holds this session's buffer; the exception reaches whoever awaits the task.
    if (!controller || !m_buffer || controller->content().artifact() != m_buffer.data())
        throw ArtifactStateError(QStringLiteral("This document is no longer open."));
    co_await controller->saveToSource();
}

QCoro::Task<void> ManuscriptEditorSession::discard()
{
    if (m_buffer) m_buffer->revertToClean();
    co_return;
}

void ManuscriptEditorSession::dispose()
{
    if (m_disposed) return;
    // The flag lets the destructor call this again after an explicit dispose without effect, and
    // keeps onBufferChanged silent.
    m_disposed = true;
    QObject::disconnect(m_listener);
}
