#pragma once

#include "core/artifact_panel/abstract_artifact_panel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The side panel as the shell's and the composer's views see it (AppRoot.artifactPanel).
struct AbstractArtifactPanelForeign {
    Q_GADGET
    QML_FOREIGN(AbstractArtifactPanel)
    QML_NAMED_ELEMENT(AbstractArtifactPanel)
    QML_UNCREATABLE("made by the side panel feature")
};
