#pragma once

// The header's "Copy" for markdown and CSV: the document's text as it stands (unsaved changes
// included) to the clipboard, then the toast "Copied". The text of a markdown buffer, or the
// serialised bytes of another editable buffer read as UTF-8 (the CSV text); an artifact that
// is not an editable buffer copies nothing.

#include "features/side_panel/panel/panel_header_actions.h"

class PanelCopyAction : public PanelHeaderControl {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel's frame")
public:
    PanelCopyAction(const PanelViewDeps& deps, ArtifactPanelController& panel, QObject* parent = nullptr);

    // What a copy puts on the clipboard now; none when nothing can be copied.
    std::optional<QString> copyText() const;
    Q_INVOKABLE void copy();
};
