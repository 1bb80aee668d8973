/*
 * Takes a tap through locating ffmpeg to either edit mode or the setup dialog, whose answer comes
 * back through setupFinished. The pill counts as opening during the search and while the panel is
 * busy entering edit mode.
 */
#include "features/side_panel/panel/video_edit/video_edit_entry.h"

#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/video/video_tools.h"
#include "utils/async.h"

VideoEditEntry::VideoEditEntry(QObject* parent) : QObject(parent) {}

void VideoEditEntry::setPanel(ArtifactPanelController* panel)
{
    if (m_panel == panel) return;
    if (m_panel) disconnect(m_panel, nullptr, this, nullptr);
    m_panel = panel;
    if (panel) connect(panel, &ArtifactPanelController::changed, this, &VideoEditEntry::changed);
    Q_EMIT changed();
}

bool VideoEditEntry::opening() const
{
    return m_locating || (m_panel && m_panel->videoEditBusy());
}

void VideoEditEntry::activate()
{
    // m_setup blocks a second tap while a setup is pending, so only one dialog is asked for.
    if (!m_panel || opening() || m_setup) return;
    VideoTools* tools = m_panel->videoTools();
    if (!tools) {
        // The panel tells the user this computer isn't set up.
        m_panel->startVideoEditMode();
        return;
    }
    m_locating = true;
    Q_EMIT changed();
    // The entry is passed as a parameter, not captured: parameters live in the coroutine's frame,
    // while captures would die with this local lambda at the first suspension.
    auto run = [](QPointer<VideoEditEntry> self, VideoTools* tools) -> QCoro::Task<void> {
        QCoro::Task<std::optional<FfmpegBinaries>> locating = tools->ffmpeg.locate();
        const std::optional<FfmpegBinaries> found = co_await std::move(locating);
        if (!self) co_return;
        self->m_locating = false;
        Q_EMIT self->changed();
        if (!self->m_panel) co_return;
        if (found) {
            self->m_panel->startVideoEditMode();
            co_return;
        }
        auto* setup = new VideoToolsSetup(*tools, self);
        self->m_setup = setup;
        Q_EMIT self->setupNeeded(setup);
    };
    detach(run(QPointer<VideoEditEntry>(this), tools), QStringLiteral("VideoEditEntry.activate"));
}

void VideoEditEntry::setupFinished(bool installed)
{
    // Deletion is deferred, so the pointer is cleared at once to let the next tap through.
    if (m_setup) m_setup->deleteLater();
    m_setup.clear();
    if (installed && m_panel) m_panel->startVideoEditMode();
}
