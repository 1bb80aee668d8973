#pragma once

// The conversation sidebar's state as the shell's middle column uses it: navigation through
// the application's router, errors as toasts, the application's foreground state.

#include "state/app_sidebar_state.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

class AppSidebarModel : public AppSidebarState {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit AppSidebarModel(QObject* parent = nullptr);
};

struct ConversationListModelForeign {
    Q_GADGET
    QML_FOREIGN(ConversationListModel)
    QML_ANONYMOUS
};
