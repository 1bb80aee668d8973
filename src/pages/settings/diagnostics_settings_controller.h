#pragma once

// Behind the diagnostics page at "/settings/diagnostics": "Upload Logs" for administrators and
// debuggers only, "Copy", "Contact us", and "New Flow", which forgets the vertical onboarding's
// saved answers and opens the flow at its first step. Its moves happen only while the page
// still shows, that is while the controller lives and the router still stands at its route.

#include "theme/view_services.h"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>

#include <optional>

class DiagnosticsSettingsController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool uploadLogsShown READ uploadLogsShown CONSTANT)
public:
    static constexpr const char* kRoute = "/settings/diagnostics";
    // Where "New Flow" goes: the vertical onboarding's first step.
    static constexpr const char* kNewFlowRoute = "/onboarding/vertical";

    explicit DiagnosticsSettingsController(QObject* parent = nullptr);
    explicit DiagnosticsSettingsController(AppServices& services, QObject* parent = nullptr);

    void classBegin() override { m_services.take(this); }
    void componentComplete() override { }

    Q_INVOKABLE void startNewFlow();
    // Replaces the location with the settings contact page.
    Q_INVOKABLE void openContact();

    // Whether the signed-in user's role lets them upload logs: "ADMIN" or "DEBUG" in any case.
    static bool roleMayUploadLogs(const std::optional<QString>& role);
    bool uploadLogsShown() const;

private:
    void replaceIfShown(const QString& location);

    ViewServices m_services;
};
