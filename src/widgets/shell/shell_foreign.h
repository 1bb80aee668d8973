#pragma once

#include "core/artifact_panel/abstract_artifact_panel.h"
#include "view_models/scope_context_view_model.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The side panel as the shell's and the composer's views see it (AppRoot.artifactPanel).
struct AbstractArtifactPanelForeign {
    Q_GADGET
    QML_FOREIGN(AbstractArtifactPanel)
    QML_NAMED_ELEMENT(AbstractArtifactPanel)
    QML_UNCREATABLE("made by the side panel feature")
};

#include "app/zoom_provider.h"

// The zoom provider as the shell's zoom scope reads it (AppRoot.zoomProvider).
struct ZoomProviderForeign {
    Q_GADGET
    QML_FOREIGN(ZoomProvider)
    QML_NAMED_ELEMENT(ZoomProvider)
    QML_UNCREATABLE("made by the application root")
};

// The scope context as the scope column sees it (AppRoot.scopeContext).
struct ScopeContextViewModelForeign {
    Q_GADGET
    QML_FOREIGN(ScopeContextViewModel)
    QML_NAMED_ELEMENT(ScopeContextViewModel)
    QML_UNCREATABLE("made by the application root")
};
