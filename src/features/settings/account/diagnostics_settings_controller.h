#pragma once

// Behind the diagnostics page at "/settings/diagnostics": "Upload Logs" for administrators and
// debuggers only, "Copy", "Contact us", and "New Flow", which forgets the vertical onboarding's
// saved answers and opens the flow at its first step. Its moves happen only while the page
// still shows, that is while the controller lives and the router still stands at its route.

#include "theme/view_services.h"
#include "widgets/diagnostics/copy_options_controller.h"

#include <QObject>
#include <QQmlEngine>

#include <optional>

class DiagnosticsSettingsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(bool uploadLogsShown READ uploadLogsShown CONSTANT)
    // What the page's copy sheet shows and does.
    Q_PROPERTY(CopyOptionsController* copyOptions READ copyOptions CONSTANT)
public:
    static constexpr const char* kRoute = "/settings/diagnostics";
    // Where "New Flow" goes: the vertical onboarding's first step.
    static constexpr const char* kNewFlowRoute = "/onboarding/vertical";

    // Made by its route over the root.
    explicit DiagnosticsSettingsController(AppServices& services, QObject* parent = nullptr);

    CopyOptionsController* copyOptions() const { return m_copyOptions; }

    Q_INVOKABLE void startNewFlow();
    // Replaces the location with the settings contact page.
    Q_INVOKABLE void openContact();

    // Whether the signed-in user's role lets them upload logs: "ADMIN" or "DEBUG" in any case.
    static bool roleMayUploadLogs(const std::optional<QString>& role);
    bool uploadLogsShown() const;

private:
    void replaceIfShown(const QString& location);

    ViewServices m_services;
    CopyOptionsController* m_copyOptions;
};
