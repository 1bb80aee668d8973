#include "features/side_panel/panel/artifact_view_mode.h"

#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/buffers/markdown_buffer.h"

ArtifactViewModeController::ArtifactViewModeController(QObject* parent)
    : QObject(parent)
{
}

void ArtifactViewModeController::setMode(ArtifactViewMode::Value mode)
{
    if (mode == m_mode) return;
    m_mode = mode;
    Q_EMIT modeChanged();
}

void ArtifactViewModeController::syncWith(const ArtifactPanelController* panel)
{
    const OpenArtifact* open = panel && panel->openArtifact() ? &*panel->openArtifact() : nullptr;
    const std::optional<QString> id = open ? std::optional(open->id) : std::nullopt;
    if (id == m_syncedArtifactId) return;
    m_syncedArtifactId = id;
    if (const auto* markdown = open ? qobject_cast<const MarkdownBuffer*>(open->artifact.data()) : nullptr)
        setMode(markdown->rawMarkdown().trimmed().isEmpty() ? ArtifactViewMode::Edit : ArtifactViewMode::Preview);
}
