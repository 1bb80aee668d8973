#pragma once

#include "view_models/team_selector_gate_controller.h"

#include <QObject>
#include <QQmlEngine>

// The team selector route's controller, for its page.
struct TeamSelectorGateControllerForeign {
    Q_GADGET
    QML_FOREIGN(TeamSelectorGateController)
    QML_NAMED_ELEMENT(TeamSelectorGateController)
};
