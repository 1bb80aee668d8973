#pragma once

// Behind the audit page ("/audit"): loads the past audits and the configured competitors side
// by side (every load selects all competitors again), holds the period (a preset of 7, 14 or 30
// days back from the clock's now, or custom dates with the pickers' bounds), the include flag
// and the chosen competitor owners, starts an audit for the team's leader (else the signed-in
// user) and publishes the past-audit cards and the page's two-module snapshot.

#include "models/audit_report.h"
#include "services/competitor_service.h"
#include "state/screen_context_mixins.h"
#include "app/app_services.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class ToastQueue;

class AuditPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(ViewState viewState READ viewState NOTIFY loadChanged)
    Q_PROPERTY(QVariantList reportCards READ reportCards NOTIFY loadChanged)
    Q_PROPERTY(QString range READ range NOTIFY periodChanged)
    Q_PROPERTY(bool customShown READ customShown NOTIFY periodChanged)
    Q_PROPERTY(QString startText READ startText NOTIFY periodChanged)
    Q_PROPERTY(QString endText READ endText NOTIFY periodChanged)
    Q_PROPERTY(QDateTime startDate READ startDate NOTIFY periodChanged)
    Q_PROPERTY(QDateTime endDate READ endDate NOTIFY periodChanged)
    Q_PROPERTY(QDateTime startPickerFirst READ startPickerFirst NOTIFY periodChanged)
    Q_PROPERTY(QDateTime endPickerLast READ endPickerLast NOTIFY periodChanged)
    Q_PROPERTY(bool includeCompetitors READ includeCompetitors NOTIFY competitorsChanged)
    Q_PROPERTY(bool showsCompetitorBox READ showsCompetitorBox NOTIFY competitorsChanged)
    Q_PROPERTY(bool showsNoCompetitorsNote READ showsNoCompetitorsNote NOTIFY competitorsChanged)
    Q_PROPERTY(QVariantList competitorChips READ competitorChips NOTIFY competitorsChanged)
    Q_PROPERTY(QString selectAllLabel READ selectAllLabel NOTIFY competitorsChanged)
    Q_PROPERTY(bool triggering READ triggering NOTIFY triggeringChanged)
public:
    enum class ViewState { Loading, Empty, List };
    Q_ENUM(ViewState)

    explicit AuditPageController(AppServices& services, QObject* parent = nullptr);
    ~AuditPageController() override;


    ViewState viewState() const;
    QVariantList reportCards() const;
    QString range() const { return m_range; }
    bool customShown() const { return m_customShown; }
    QString startText() const { return dateText(m_start); }
    QString endText() const { return dateText(m_end); }
    QDateTime startDate() const { return m_start; }
    QDateTime endDate() const { return m_end; }
    // The start picker runs from 365 days before now to the end, the end picker from the start
    // to now.
    QDateTime startPickerFirst() const { return now().addDays(-365); }
    QDateTime endPickerLast() const { return now(); }
    bool includeCompetitors() const { return m_includeCompetitors; }
    bool showsCompetitorBox() const { return m_includeCompetitors && !m_competitors.isEmpty(); }
    bool showsNoCompetitorsNote() const { return m_includeCompetitors && m_competitors.isEmpty(); }
    QVariantList competitorChips() const;
    // "Deselect all" when every distinct owner of the rows is chosen, else "Select all".
    QString selectAllLabel() const;
    bool triggering() const { return m_triggering; }
    const QList<AuditReport>& reports() const { return m_reports; }
    const QSet<QString>& selectedCompetitorIds() const { return m_selected; }

    // The signed-in user's id; the sign-in service's unless a test gives its own reader.
    void setUserIdReader(std::function<std::optional<QString>()> reader) { m_userIdReader = std::move(reader); }
    void setScreenEnvironment(ScreenContextPublisher::Environment environment);
    std::optional<ScreenSnapshot> buildScreenSnapshot() const;

    // "MMM d, yyyy" with English month names.
    static QString dateText(const QDateTime& date);
    // "Mar 5 — Apr 4, 2026".
    static QString cardPeriod(const AuditReport& report);

    // The page is up: publishes the snapshot and loads.
    Q_INVOKABLE void start();
    // "Refresh": loads again (the skeleton shows).
    Q_INVOKABLE void refresh();
    // "7d", "14d" or "30d": the period ends now.
    Q_INVOKABLE void selectPreset(const QString& range);
    // "Custom": shows the date fields, keeping the current dates.
    Q_INVOKABLE void chooseCustom();
    // A date picked in the start or end picker (a calendar day at midnight).
    Q_INVOKABLE void setCustomStart(const QDateTime& date);
    Q_INVOKABLE void setCustomEnd(const QDateTime& date);
    Q_INVOKABLE void toggleIncludeCompetitors();
    // A chip: every row of this owner turns together.
    Q_INVOKABLE void toggleCompetitor(const QString& ownerId);
    Q_INVOKABLE void toggleSelectAll();
    // "Generate Intelligence Audit".
    Q_INVOKABLE void triggerAudit();
    // A past-audit card: pushes "/audit/<encoded id>".
    Q_INVOKABLE void openReport(const QString& reportId);

Q_SIGNALS:
    void loadChanged();
    void periodChanged();
    void competitorsChanged();
    void triggeringChanged();

private:
    QCoro::Task<void> load(int generation);
    QCoro::Task<void> runTrigger(QString userId);
    std::optional<QString> effectiveUserId() const;
    QStringList distinctOwnerIds() const;
    QDateTime now() const;

    // The root the page was made over; it outlives the page.
    QPointer<AppServices> m_services;
    ToastQueue& m_toasts;
    std::unique_ptr<ScreenContextRegistrar> m_screenContext;
    ScreenContextPublisher::Environment m_screenEnvironment;
    bool m_screenEnvironmentSet = false;
    std::function<std::optional<QString>()> m_userIdReader;
    QList<AuditReport> m_reports;
    QList<Competitor> m_competitors;
    QSet<QString> m_selected;
    QString m_range = QStringLiteral("30d");
    QDateTime m_start;
    QDateTime m_end;
    bool m_customShown = false;
    bool m_includeCompetitors = true;
    bool m_loading = true;
    bool m_triggering = false;
    bool m_started = false;
    int m_generation = 0;
};
