#pragma once

// The conversation sidebar's state as the shell's middle column uses it: navigation through
// the application's navigator, errors as toasts, the application's foreground state. The shell's
// controller makes one each time the column's list comes and lets it go with the list.

#include "features/shell/app_sidebar_state.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

class AppServices;

class AppSidebarModel : public AppSidebarState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell's controller")
public:
    // Navigates through the root's navigator, shows errors as the root's toasts and follows the
    // root's application lifecycle.
    explicit AppSidebarModel(AppServices& services, QObject* parent = nullptr);
};

struct ConversationListModelForeign {
    Q_GADGET
    QML_FOREIGN(ConversationListModel)
    QML_ANONYMOUS
};
