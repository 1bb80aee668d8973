#pragma once

// The conversation sidebar's state as the shell's middle column uses it: navigation through
// the application's router, errors as toasts, the application's foreground state.

#include "state/app_sidebar_state.h"

#include <QQmlParserStatus>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

class AppSidebarModel : public AppSidebarState, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
public:
    explicit AppSidebarModel(QObject* parent = nullptr);

    // The application's foreground changes come from the lifecycle of the engine's root.
    void classBegin() override;
    void componentComplete() override {}
};

struct ConversationListModelForeign {
    Q_GADGET
    QML_FOREIGN(ConversationListModel)
    QML_ANONYMOUS
};
