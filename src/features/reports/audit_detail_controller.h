#pragma once

// Behind the audit detail page ("/audit/:reportId"): reads the report, follows it while the
// server writes it (a single-shot poll on the clock, armed 10 s after each read that still finds
// it pending or processing), and publishes the page's body, its status header, the flattened
// analysis and the tabs. Every read carries a generation: only the newest changes the page or
// arms the poll, so a late tick and a "Refresh" never leave two polls running. A 404, or a reply
// without a readable report, reads "Report not found"; a failed read shows the error view on
// the first read and keeps the page (and the poll) as they were afterwards.

#include "models/audit_report.h"
#include "features/reports/audit_analysis.h"
#include "services/audit_service.h"
#include "state/screen_context_mixins.h"
#include "app/app_services.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <optional>

class ToastQueue;

class AuditDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QVariantMap routeArguments READ routeArguments WRITE setRouteArguments NOTIFY routeChanged)
    Q_PROPERTY(QString reportId READ reportId NOTIFY routeChanged)
    Q_PROPERTY(Body body READ body NOTIFY stateChanged)
    Q_PROPERTY(bool showsPdf READ showsPdf NOTIFY stateChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY stateChanged)
    Q_PROPERTY(int statusTone READ statusTone NOTIFY stateChanged)
    Q_PROPERTY(QString dateRangeLabel READ dateRangeLabel NOTIFY stateChanged)
    Q_PROPERTY(QString usersText READ usersText NOTIFY stateChanged)
    Q_PROPERTY(QString failureReason READ failureReason NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap overview READ overview NOTIFY stateChanged)
    Q_PROPERTY(QVariantList owners READ owners NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap firstOwner READ firstOwner NOTIFY stateChanged)
    Q_PROPERTY(bool tabbed READ tabbed NOTIFY tabsChanged)
    Q_PROPERTY(QStringList tabs READ tabs NOTIFY tabsChanged)
    Q_PROPERTY(int currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged)
public:
    enum class Body { Skeleton, NotFound, LoadError, Generating, Failed, Report };
    Q_ENUM(Body)
    static constexpr std::chrono::milliseconds kPollInterval{10000};

    explicit AuditDetailController(AppServices& services, QObject* parent = nullptr);
    ~AuditDetailController() override;


    QVariantMap routeArguments() const { return m_routeArguments; }
    void setRouteArguments(const QVariantMap& arguments);
    QString reportId() const { return m_reportId; }
    Body body() const;
    bool showsPdf() const { return m_report && m_report->isCompleted(); }
    QString statusText() const { return m_report ? m_report->status : QString(); }
    int statusTone() const;
    QString dateRangeLabel() const { return m_report ? m_report->dateRangeLabel() : QString(); }
    QString usersText() const;
    QString failureReason() const { return m_report ? m_report->errorMessage.value_or(QString()) : QString(); }
    QVariantMap overview() const { return m_layout.overview; }
    QVariantList owners() const { return m_layout.owners; }
    QVariantMap firstOwner() const;
    bool tabbed() const { return !m_tabs.isEmpty(); }
    QStringList tabs() const { return m_tabs; }
    int currentTab() const { return m_currentTab; }
    void setCurrentTab(int index);
    bool pollArmed() const { return m_pollArmed; }
    // Reads that have come back, the dropped older ones included.
    int readsFinished() const { return m_readsFinished; }
    const std::optional<AuditReport>& report() const { return m_report; }

    // The "audit.detail" envelope: "id", "status", "dateRange", "platforms" (when any),
    // "userCount", "includeCompetitors"; none while no report is loaded.
    std::optional<Json> serializeReport() const;
    std::optional<ScreenSnapshot> buildSnapshot() const;
    // Where the snapshot goes; the root's active screen context unless a test gives its own.
    void setScreenEnvironment(ScreenContextPublisher::Environment environment);

    // The page is up: publishes the snapshot builder and makes the first read.
    Q_INVOKABLE void start();
    // "Refresh" and "Try again": reads again without the skeleton.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void downloadPdf();
    // "Go Back": pops the page.
    Q_INVOKABLE void goBack();

Q_SIGNALS:
    void routeChanged();
    void stateChanged();
    void tabsChanged();
    void currentTabChanged();

private:
    QCoro::Task<void> fetchReport(int generation);
    QCoro::Task<void> pollAfterInterval(int token);
    QCoro::Task<void> runDownload();
    void armPoll();
    void cancelPoll();
    void setupTabs();
    QDateTime now() const;

    // The root the page was made over; it outlives the page.
    QPointer<AppServices> m_services;
    ToastQueue& m_toasts;
    AuditService m_service;
    std::unique_ptr<SingleEntityScreenContext> m_screenContext;
    ScreenContextPublisher::Environment m_screenEnvironment;
    bool m_screenEnvironmentSet = false;
    QVariantMap m_routeArguments;
    QString m_reportId;
    std::optional<AuditReport> m_report;
    audit_analysis::Layout m_layout;
    QStringList m_tabs;
    int m_currentTab = 0;
    bool m_loading = true;
    bool m_loadFailed = false;
    bool m_started = false;
    bool m_pollArmed = false;
    int m_generation = 0;
    int m_pollToken = 0;
    int m_readsFinished = 0;
};
