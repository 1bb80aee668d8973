/*
 * Puts the text of the open artifact on the clipboard: copyText() finds the text, and copy()
 * writes it and confirms with a toast, or does nothing when there is none.
 */
#include "features/side_panel/panel/panel_copy_action.h"

#include "app/toast_queue.h"
#include "features/side_panel/buffers/markdown_buffer.h"
#include "services/artifact_panel/open_artifact.h"

#include <QClipboard>
#include <QGuiApplication>

PanelCopyAction::PanelCopyAction(const PanelViewDeps& deps, ArtifactPanelController& panel, QObject* parent)
    : PanelHeaderControl(deps, panel, parent)
{
}

std::optional<QString> PanelCopyAction::copyText() const
{
    const OpenArtifact* record = open();
    const QObject* shown = record ? record->artifact.data() : nullptr;
    // Asked before the general editable case, so a markdown buffer gives its raw text without
    // going through serialize().
    if (const auto* markdown = qobject_cast<const MarkdownBuffer*>(shown)) return markdown->rawMarkdown();
    if (const auto* editable = qobject_cast<const EditableArtifact*>(shown)) return QString::fromUtf8(editable->serialize());
    return std::nullopt;
}

void PanelCopyAction::copy()
{
    const std::optional<QString> text = copyText();
    if (!text) return;
    QGuiApplication::clipboard()->setText(*text);
    toast(QStringLiteral("Copied"), QString(), ToastVariant::success);
}
