#pragma once

#include "core/artifact_panel/abstract_artifact_panel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The side panel as the composer's views see it (AppRoot.artifactPanel), and the shell's, which
// import it from here: the composer is the lowest feature whose views name the type.
struct AbstractArtifactPanelForeign {
    Q_GADGET
    QML_FOREIGN(AbstractArtifactPanel)
    QML_NAMED_ELEMENT(AbstractArtifactPanel)
    QML_UNCREATABLE("made by the side panel feature")
};
