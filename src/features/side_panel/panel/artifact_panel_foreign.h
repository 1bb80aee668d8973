#pragma once

// The panel and its contents as its views see them: the controller, the markdown buffer and its
// text.

#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/buffers/markdown_buffer.h"
#include "features/side_panel/buffers/markdown_text_controller.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

struct ArtifactPanelControllerForeign {
    Q_GADGET
    QML_FOREIGN(ArtifactPanelController)
    QML_NAMED_ELEMENT(ArtifactPanelController)
    QML_UNCREATABLE("made by the side panel feature")
};

struct MarkdownBufferForeign {
    Q_GADGET
    QML_FOREIGN(MarkdownBuffer)
    QML_NAMED_ELEMENT(MarkdownBuffer)
    QML_UNCREATABLE("made by the artifact panel")
};

struct MarkdownTextControllerForeign {
    Q_GADGET
    QML_FOREIGN(MarkdownTextController)
    QML_NAMED_ELEMENT(MarkdownTextController)
    QML_UNCREATABLE("made by its markdown buffer")
};
