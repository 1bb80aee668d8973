#pragma once

// The application root's objects only the shell's views read.

#include "app/zoom_provider.h"
#include "view_models/scope_context_view_model.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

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
