#pragma once

// Behind the reports page, one of four views fixed by the route's kind: the reports on the
// subjects the leader tracks (grouped by region), on the goals the leader pursues, the mentions
// dossiers (with "Compile mine now", one request at a time) and the social-media audits. Loads
// at start, on "Try again" and after a dossier request; a later load's answer is the one kept.
// Publishes the "reports.<kind>" snapshot.

#include "models/reports/reports_list.h"
#include "models/reports/special_reports_list.h"
#include "features/reports/reports_page_view.h"
#include "features/reports/mentions_dossier_service.h"
#include "services/reports_service.h"
#include "state/screen_context_mixins.h"
#include "app/app_services.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

class ToastQueue;

class ReportsPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QVariantMap routeArguments READ routeArguments WRITE setRouteArguments NOTIFY routeChanged)
    Q_PROPERTY(Kind kind READ kind NOTIFY routeChanged)
    Q_PROPERTY(QString title READ title NOTIFY routeChanged)
    Q_PROPERTY(QString introKey READ introKey NOTIFY routeChanged)
    Q_PROPERTY(QString introBody READ introBody NOTIFY routeChanged)
    Q_PROPERTY(QString introExample READ introExample NOTIFY routeChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY routeChanged)
    // The mentions view: "Compile mine now" on the empty card and the bar above the list.
    Q_PROPERTY(bool offersCompile READ offersCompile NOTIFY routeChanged)
    Q_PROPERTY(Body body READ body NOTIFY stateChanged)
    Q_PROPERTY(bool compiling READ compiling NOTIFY stateChanged)
    // [{state, countText, expanded, districts: [{name, cards: [card]}]}]; a card is
    // {key, title, subtitle, strips: [{label, summary, live, chevron, reportId}]}.
    Q_PROPERTY(QVariantList regions READ regions NOTIFY stateChanged)
    // The goal cards, or the subject cards outside any region.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY stateChanged)
    // [{key, label, title, subtitle}] in server order.
    Q_PROPERTY(QVariantList specialCards READ specialCards NOTIFY stateChanged)
    // The period menu: [{value, label, icon}].
    Q_PROPERTY(QVariantList periods READ periods CONSTANT)
public:
    enum class Kind { Subjects, Goals, Mentions, SocialMedia };
    Q_ENUM(Kind)
    enum class Body { Loading, Error, Empty, List };
    Q_ENUM(Body)

    explicit ReportsPageController(AppServices& services, QObject* parent = nullptr);
    ~ReportsPageController() override;


    QVariantMap routeArguments() const { return m_routeArguments; }
    void setRouteArguments(const QVariantMap& arguments);
    Kind kind() const { return static_cast<Kind>(m_kind); }
    QString title() const { return reports_page_view::pageTitle(m_kind); }
    QString introKey() const { return reports_page_view::introKey(m_kind); }
    QString introBody() const { return reports_page_view::introBody(m_kind); }
    QString introExample() const { return reports_page_view::introExample(m_kind); }
    QString emptyText() const { return reports_page_view::emptyText(m_kind); }
    bool offersCompile() const { return m_kind == reports_page_view::Kind::mentions; }
    Body body() const;
    bool compiling() const { return m_compiling; }
    QVariantList regions() const;
    QVariantList cards() const;
    QVariantList specialCards() const;
    static QVariantList periods();

    std::optional<ScreenSnapshot> buildSnapshot() const;
    void setScreenEnvironment(ScreenContextPublisher::Environment environment);

    Q_INVOKABLE void start();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void toggleRegion(int index);
    // A live slot strip: "/reports/<encoded id>"; nothing for an empty id.
    Q_INVOKABLE void openReport(const QString& reportId);
    // A special card: its "detailRoute", only when the router knows it.
    Q_INVOKABLE void openSpecial(int index);
    // A period of the menu ("1d", "7d", "30d", "1y"); ignored while a request runs.
    Q_INVOKABLE void compile(const QString& period);

Q_SIGNALS:
    void routeChanged();
    void stateChanged();

private:
    QCoro::Task<void> fetch();
    QCoro::Task<void> runCompile(QString period);
    Json snapshotEnvelope() const;

    // The root the page was made over; it outlives the page.
    QPointer<AppServices> m_services;
    ToastQueue& m_toasts;
    ReportsService m_service;
    MentionsDossierService m_dossiers;
    std::unique_ptr<ScreenContextRegistrar> m_screenContext;
    ScreenContextPublisher::Environment m_screenEnvironment;
    bool m_screenEnvironmentSet = false;
    QVariantMap m_routeArguments;
    reports_page_view::Kind m_kind = reports_page_view::Kind::subjects;
    ReportsListResponse m_list;
    QList<SpecialReportItem> m_special;
    reports_page_view::Grouping m_grouping;
    QSet<int> m_expanded;
    bool m_started = false;
    bool m_loading = true;
    bool m_failed = false;
    bool m_compiling = false;
    int m_loadGeneration = 0;
};
