#pragma once

// Behind the report page ("/reports/:reportId"): reads the report once when the page starts,
// again only from "Try again" in the error state, and publishes what the page shows, decided in
// C++ once per load (report_detail_view). A tapped row's route goes to the router. Publishes the
// "reports.detail" snapshot while a report is loaded.

#include "models/reports/report_detail.h"
#include "features/reports/report_detail_view.h"
#include "services/reports_service.h"
#include "state/screen_context_mixins.h"
#include "app/app_services.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class ReportDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QVariantMap routeArguments READ routeArguments WRITE setRouteArguments NOTIFY routeChanged)
    Q_PROPERTY(QString reportId READ reportId NOTIFY routeChanged)
    Q_PROPERTY(Body body READ body NOTIFY stateChanged)
    Q_PROPERTY(QString frameTitle READ frameTitle NOTIFY stateChanged)
    Q_PROPERTY(bool contentMissing READ contentMissing NOTIFY stateChanged)
    Q_PROPERTY(bool showsAllEmpty READ showsAllEmpty NOTIFY stateChanged)
    Q_PROPERTY(QString footerText READ footerText NOTIFY stateChanged)
    Q_PROPERTY(bool showsSeeing READ showsSeeing NOTIFY stateChanged)
    Q_PROPERTY(QString seeingHeadline READ seeingHeadline NOTIFY stateChanged)
    Q_PROPERTY(QStringList seeingBullets READ seeingBullets NOTIFY stateChanged)
    Q_PROPERTY(bool showsWhere READ showsWhere NOTIFY stateChanged)
    // {name, statusLabel, metricLine, daysLabel, showsSecondLine, tone, accented, route}
    Q_PROPERTY(QVariantList goalRows READ goalRows NOTIFY stateChanged)
    Q_PROPERTY(bool showsMoved READ showsMoved NOTIFY stateChanged)
    // {title, snippet, route}
    Q_PROPERTY(QVariantList noteRows READ noteRows NOTIFY stateChanged)
    // {title, snippet, sentiment, sentimentTone, route}
    Q_PROPERTY(QVariantList mentionRows READ mentionRows NOTIFY stateChanged)
    Q_PROPERTY(bool showsMentionsDivider READ showsMentionsDivider NOTIFY stateChanged)
    Q_PROPERTY(QString countersLine READ countersLine NOTIFY stateChanged)
    Q_PROPERTY(bool showsCountersDivider READ showsCountersDivider NOTIFY stateChanged)
    Q_PROPERTY(bool showsWho READ showsWho NOTIFY stateChanged)
    Q_PROPERTY(QString whoHeading READ whoHeading NOTIFY stateChanged)
    // {name, relationshipLabel, relationshipTone, headline, bullets, untracked}
    Q_PROPERTY(QVariantList touchedRows READ touchedRows NOTIFY stateChanged)
    Q_PROPERTY(bool showsNext READ showsNext NOTIFY stateChanged)
    Q_PROPERTY(QString nextHeading READ nextHeading NOTIFY stateChanged)
    // {chipLabel, tone, accented, title, rationale}
    Q_PROPERTY(QVariantList actionRows READ actionRows NOTIFY stateChanged)
public:
    enum class Body { Loading, Report, Error };
    Q_ENUM(Body)

    explicit ReportDetailController(AppServices& services, QObject* parent = nullptr);
    ~ReportDetailController() override;


    QVariantMap routeArguments() const { return m_routeArguments; }
    void setRouteArguments(const QVariantMap& arguments);
    QString reportId() const { return m_id; }
    Body body() const;
    QString frameTitle() const { return m_report ? m_view.title : QStringLiteral("Report"); }
    bool contentMissing() const { return m_view.contentMissing; }
    bool showsAllEmpty() const { return m_view.showsAllEmpty; }
    QString footerText() const { return m_view.footer; }
    bool showsSeeing() const { return m_view.showsSeeing; }
    QString seeingHeadline() const { return m_view.seeingHeadline; }
    QStringList seeingBullets() const { return m_view.seeingBullets; }
    bool showsWhere() const { return m_view.showsWhere; }
    QVariantList goalRows() const;
    bool showsMoved() const { return m_view.showsMoved; }
    QVariantList noteRows() const;
    QVariantList mentionRows() const;
    bool showsMentionsDivider() const { return !m_view.notes.isEmpty() && !m_view.mentions.isEmpty(); }
    QString countersLine() const { return m_view.countersLine; }
    bool showsCountersDivider() const
    {
        return !m_view.countersLine.isEmpty() && (!m_view.notes.isEmpty() || !m_view.mentions.isEmpty());
    }
    bool showsWho() const { return m_view.showsWho; }
    QString whoHeading() const { return m_view.whoHeading; }
    QVariantList touchedRows() const;
    bool showsNext() const { return m_view.showsNext; }
    QString nextHeading() const { return m_view.nextHeading; }
    QVariantList actionRows() const;

    const std::optional<ReportDetail>& report() const { return m_report; }
    std::optional<ScreenSnapshot> buildSnapshot() const;
    // Where the snapshot goes; the root's active screen context unless a test gives its own.
    void setScreenEnvironment(ScreenContextPublisher::Environment environment);

    // The page is up: publishes the snapshot builder and loads.
    Q_INVOKABLE void start();
    // "Try again" of the error state.
    Q_INVOKABLE void retry();
    // A tapped row: its route, nothing when empty.
    Q_INVOKABLE void open(const QString& route);

Q_SIGNALS:
    void routeChanged();
    void stateChanged();

private:
    QCoro::Task<void> load();
    QDateTime now() const;

    // The root the page was made over; it outlives the page.
    QPointer<AppServices> m_services;
    ReportsService m_service;
    std::unique_ptr<SingleEntityScreenContext> m_screenContext;
    ScreenContextPublisher::Environment m_screenEnvironment;
    bool m_screenEnvironmentSet = false;
    QVariantMap m_routeArguments;
    QString m_id;
    std::optional<ReportDetail> m_report;
    report_detail_view::Layout m_view;
    bool m_started = false;
    bool m_loading = true;
    bool m_failed = false;
    int m_loadGeneration = 0;
};
