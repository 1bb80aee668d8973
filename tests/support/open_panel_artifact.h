#pragma once

// Puts a small markdown document into a panel at once, without a download: for tests of what
// surrounds the panel (the shell, its guard, the chat and composer), not of opening itself.

#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/buffers/markdown_buffer.h"

#include <memory>

inline void openPanelArtifact(ArtifactPanelController& panel, const QString& title, std::optional<QString> backendArtifactId = std::nullopt,
                              std::optional<QString> conversationId = std::nullopt)
{
    panel.content().open(OpenArtifact{.title = title,
                                      .summary = std::nullopt,
                                      .source = kInlineSource,
                                      .format = DocumentFormat::markdown,
                                      .artifact = nullptr,
                                      .backendArtifactId = std::move(backendArtifactId),
                                      .openedFromConversationId = std::move(conversationId)},
                         std::unique_ptr<Artifact>(MarkdownBuffer::fromBytes(QByteArray("# ") + title.toUtf8())));
}
