#pragma once

// Behind the tracking plan page ("/onboarding/tracking-plan"): table by table, what the
// assistant checks for the user, how often and why. The user unticks rows, sets cadences, adds
// rows and dates, connects the accounts a section needs in place and asks for catalog entries;
// the commit sends the edited drafts and the page goes to the walker at once.
//
// What is committed is what the page shows: the button counts the ticked rows, an unticked
// added row is not sent, and a connected account never goes out as skipped. A successful
// connect marks the provider connected in every section that lists it, and the commit waits
// while a connect or a catalog request runs, so no flag of one in flight is sent. One connect or
// catalog request runs at a time.
//
// Each card's own state (rows shown, the open date form, what is typed) is kept here by section
// key, so it outlives every rebuild of the card.

#include "features/onboarding/plans/plan_page_controller.h"
#include "features/onboarding/plans/tracking_sections_model.h"
#include "features/onboarding/plans/onboarding_tracking_plan_api.h"
#include "features/onboarding/plans/tracking_section_card.h"

#include <QDateTime>
#include <QHash>
#include <QQmlEngine>
#include <QSet>
#include <QVariantList>

#include <optional>

class OnboardingTrackingPlanController : public PlanPageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(Body body READ body NOTIFY changed)
    Q_PROPERTY(TrackingSectionsModel* sections READ sections CONSTANT)
    // One map per catalog entry (tracking_card::catalogRow).
    Q_PROPERTY(QVariantList catalog READ catalog NOTIFY changed)
    // "Times shown in India time."; empty without a label.
    Q_PROPERTY(QString timezoneLine READ timezoneLine NOTIFY changed)
    // Neither sections nor catalog entries.
    Q_PROPERTY(bool nothingToTrack READ nothingToTrack NOTIFY changed)
    Q_PROPERTY(int tickedCount READ tickedCount NOTIFY changed)
    Q_PROPERTY(QString commitLabel READ commitLabel NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool canCommit READ canCommit NOTIFY changed)
    // The date picker's range: 1 January of last year to 1 January five years ahead.
    Q_PROPERTY(QDateTime pickFirst READ pickFirst NOTIFY changed)
    Q_PROPERTY(QDateTime pickLast READ pickLast NOTIFY changed)
public:
    enum class Body { Loading, LoadError, Ready };
    Q_ENUM(Body)

    static constexpr const char* kCommitFailed = "Something went wrong. Please try again.";
    static constexpr const char* kConnectFailed = "Couldn't connect. Please try again.";
    static constexpr const char* kRequestFailed = "Couldn't send that request. Please try again.";
    explicit OnboardingTrackingPlanController(AppServices& services, QObject* parent = nullptr);
    ~OnboardingTrackingPlanController() override;

    Body body() const;
    TrackingSectionsModel* sections() { return &m_sections; }
    QVariantList catalog() const;
    QString timezoneLine() const;
    bool nothingToTrack() const { return m_drafts && m_drafts->isEmpty() && m_catalog.isEmpty(); }
    int tickedCount() const;
    QString commitLabel() const { return QStringLiteral("Track these for me (%1)").arg(tickedCount()); }
    bool saving() const { return isBusy(Save); }
    bool canCommit() const { return m_drafts && !isBusy(Save) && !m_connecting && !m_requesting; }
    QDateTime pickFirst() const;
    QDateTime pickLast() const;

    const std::optional<QList<TrackingSectionDraft>>& drafts() const { return m_drafts; }
    QString connectingProvider() const { return m_connecting.value_or(QString()); }
    QString requestingKey() const { return m_requesting.value_or(QString()); }
    QSet<QString> requestedKeys() const { return m_requested; }

    Q_INVOKABLE void start();
    // "Try again" of the load error card.
    Q_INVOKABLE void retry() { load(); }

    // The plan's edits, each by section key and row position in the section.
    Q_INVOKABLE void toggleRow(const QString& sectionKey, int row);
    Q_INVOKABLE void setCadence(const QString& sectionKey, int row, int minutes);
    // A typed watch row, with the cadence and choices of the section's first row.
    Q_INVOKABLE void addRow(const QString& sectionKey, const QString& text);
    // A one-time date, written "yyyy-MM-dd".
    Q_INVOKABLE void addDateRow(const QString& sectionKey, const QString& title, const QDate& date);

    // The cards' own state.
    Q_INVOKABLE void showAllRows(const QString& sectionKey);
    // Kept for the next rebuild; the field already shows it.
    Q_INVOKABLE void setAddText(const QString& sectionKey, const QString& text);
    // Enter or the add icon: the trimmed text as a row (nothing when empty), the field cleared
    // and every row shown.
    Q_INVOKABLE void submitAddRow(const QString& sectionKey);
    Q_INVOKABLE void openAddDate(const QString& sectionKey);
    // Closes the form and clears its title and date.
    Q_INVOKABLE void cancelAddDate(const QString& sectionKey);
    Q_INVOKABLE void setDateTitle(const QString& sectionKey, const QString& text);
    // The picker's choice (its day in local time).
    Q_INVOKABLE void pickDate(const QString& sectionKey, const QDateTime& date);
    // "Add": nothing without a trimmed title and a date; else the date row, the form closed and
    // cleared, every row shown.
    Q_INVOKABLE void submitAddDate(const QString& sectionKey);

    // A provider's Connect or chip: the sign-in in place (one connect or request at a time).
    Q_INVOKABLE void connectProvider(const QString& sectionKey, const QString& provider);
    // A catalog entry's button: the team asked to bring it in.
    Q_INVOKABLE void requestCatalogEntry(const QString& key);
    // "Track these for me".
    Q_INVOKABLE void continueOnboarding();

private:
    enum Op { Save };

    void load();
    void refresh();
    TrackingSectionDraft* section(const QString& key);
    TrackingRowDraft* row(const QString& sectionKey, int row);
    QDate today() const;

    std::unique_ptr<OnboardingTrackingPlanApi> m_api;
    TrackingSectionsModel m_sections;
    std::optional<QList<TrackingSectionDraft>> m_drafts;
    QList<TrackingCatalogEntry> m_catalog;
    QString m_timezoneLabel;
    QHash<QString, TrackingCardView> m_views;
    bool m_loading = true;
    bool m_loadFailed = false;
    std::optional<QString> m_connecting;
    std::optional<QString> m_requesting;
    QSet<QString> m_requested;
};
