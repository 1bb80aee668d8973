#pragma once

// Behind the diagnostics page at "/settings/diagnostics": "Upload Logs" for administrators and
// debuggers only, "Copy", "Contact us", and "New Flow", which forgets the vertical onboarding's
// saved answers and opens the flow at its first step.

#include "pages/onboarding_v2/vertical_flow_page_controller.h"

#include <QQmlEngine>

class DiagnosticsSettingsController : public VerticalFlowPageController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool uploadLogsShown READ uploadLogsShown CONSTANT)
public:
    static constexpr const char* kRoute = "/settings/diagnostics";

    explicit DiagnosticsSettingsController(QObject* parent = nullptr);
    explicit DiagnosticsSettingsController(AppServices& services, QObject* parent = nullptr);

    Q_INVOKABLE void startNewFlow();
    // Replaces the location with the settings contact page.
    Q_INVOKABLE void openContact();

    // Whether the signed-in user's role lets them upload logs: "ADMIN" or "DEBUG" in any case.
    static bool roleMayUploadLogs(const std::optional<QString>& role);
    bool uploadLogsShown() const;
};
