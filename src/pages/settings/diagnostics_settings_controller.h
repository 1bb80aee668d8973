#pragma once

// Behind the diagnostics page at "/settings/diagnostics": "New Flow" forgets the vertical
// onboarding's saved answers and opens the flow at its first step.

#include "pages/onboarding_v2/vertical_flow_page_controller.h"

#include <QQmlEngine>

class DiagnosticsSettingsController : public VerticalFlowPageController {
    Q_OBJECT
    QML_ELEMENT
public:
    static constexpr const char* kRoute = "/settings/diagnostics";

    explicit DiagnosticsSettingsController(QObject* parent = nullptr);
    explicit DiagnosticsSettingsController(AppServices& services, QObject* parent = nullptr);

    Q_INVOKABLE void startNewFlow();
};
