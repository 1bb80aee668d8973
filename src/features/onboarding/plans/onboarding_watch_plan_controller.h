#pragma once

// Behind the watch plan page ("/onboarding/watch-plan", "/_dev/watch-plan"): what the assistant
// will watch, waited for while the server gathers it (a read 4 s after each "warming" answer, one
// read at a time; an older answer never replaces a newer one and a late "warming" never undoes a
// ready plan), edited row by row, shown in a time zone the user can change, and committed once.
//
// A time zone change reads the plan again in the new zone and keeps the user's edits: the tick
// and cadence of every row whose candidate is still proposed, and the rows the user added. The
// add rows' typed text is held per section key and survives every reload.

#include "features/onboarding/plans/plan_page_controller.h"
#include "features/onboarding/plans/watch_plan_editor.h"
#include "features/onboarding/plans/onboarding_watch_plan_api.h"
#include "features/onboarding/plans/row_edit/row_patcher.h"

#include <QHash>
#include <QQmlEngine>
#include <QVariantList>

#include <memory>
#include <optional>

namespace watch_plan {
// The plan's sections as the editor's (sections without rows skipped); with `kept`, the rows of
// the same candidate take the kept tick and cadence, and the kept rows the user added follow.
struct SectionData {
    QString key;
    QString title;
    QString kind;
    QList<Row> rows;
};
QList<SectionData> buildSections(const QList<WatchPlanSection>& sections, const QList<SectionData>* kept = nullptr);
// The picker's nine zones: value, label.
QVariantList timezoneItems();
} // namespace watch_plan

class OnboardingWatchPlanController : public PlanPageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(Body body READ body NOTIFY changed)
    Q_PROPERTY(bool warming READ warming NOTIFY changed)
    Q_PROPERTY(bool alreadyLocked READ alreadyLocked NOTIFY changed)
    Q_PROPERTY(bool committing READ committing NOTIFY changed)
    Q_PROPERTY(bool commitFailed READ commitFailed NOTIFY changed)
    Q_PROPERTY(QVariantList sections READ sectionObjects NOTIFY sectionsChanged)
    // The sections' rows and add rows as one list, for the page's lazy view.
    Q_PROPERTY(WatchPlanEntries* entries READ entries CONSTANT)
    Q_PROPERTY(QStringList automatic READ automatic NOTIFY changed)
    Q_PROPERTY(QString failuresNote READ failuresNote NOTIFY changed)
    Q_PROPERTY(bool timezoneShown READ timezoneShown NOTIFY changed)
    Q_PROPERTY(QString timezoneLine READ timezoneLine NOTIFY changed)
    Q_PROPERTY(QString timezone READ timezone NOTIFY changed)
    Q_PROPERTY(bool savingTimezone READ savingTimezone NOTIFY changed)
    Q_PROPERTY(QVariantList timezoneItems READ timezoneItems CONSTANT)
    Q_PROPERTY(int tickedCount READ tickedCount NOTIFY countChanged)
    Q_PROPERTY(QString commitLabel READ commitLabel NOTIFY countChanged)
    Q_PROPERTY(bool canCommit READ canCommit NOTIFY countChanged)
    Q_PROPERTY(QString emptyKindLabel READ emptyKindLabel NOTIFY changed)
    Q_PROPERTY(QVariantList emptyKindItems READ emptyKindItems NOTIFY changed)
    Q_PROPERTY(FormTextHolder* emptyText READ emptyText CONSTANT)
    Q_PROPERTY(RowPatcher* rowPatcher READ rowPatcher NOTIFY changed)
public:
    enum class Body { Loading, LoadError, Confirmed, Plan };
    Q_ENUM(Body)

    static constexpr int kPollMs = 4000;
    static constexpr const char* kTimezoneFailed = "Could not update your time zone. Please try again.";
    explicit OnboardingWatchPlanController(AppServices& services, QObject* parent = nullptr);
    ~OnboardingWatchPlanController() override;

    Body body() const;
    bool warming() const { return m_warming; }
    bool alreadyLocked() const { return m_alreadyLocked; }
    bool committing() const { return isBusy(Commit); }
    bool commitFailed() const { return m_commitFailed; }
    QVariantList sectionObjects() const;
    const QList<WatchSectionState*>& sections() const { return m_sections; }
    WatchPlanEntries* entries() const { return m_entries; }
    QStringList automatic() const;
    QString failuresNote() const;
    bool timezoneShown() const { return m_timezone.has_value(); }
    QString timezoneLine() const;
    QString timezone() const { return m_timezone.value_or(QString()); }
    bool savingTimezone() const { return isBusy(Timezone); }
    QVariantList timezoneItems() const { return watch_plan::timezoneItems(); }
    int tickedCount() const;
    QString commitLabel() const;
    bool canCommit() const { return tickedCount() > 0 && !committing(); }
    QString emptyKindLabel() const { return watch_plan::menuLabel(m_emptyKind); }
    QVariantList emptyKindItems() const;
    FormTextHolder* emptyText() const { return m_emptyText; }
    RowPatcher* rowPatcher() const { return m_patcher; }
    // The rows the commit sends, in section and row order.
    QList<WatchPlanCommitRow> commitRows() const;

    Q_INVOKABLE void start();
    Q_INVOKABLE void retry() { bootstrap(); }
    Q_INVOKABLE void commit();
    // A zone chosen in the picker: nothing for the current one.
    Q_INVOKABLE void chooseTimezone(const QString& zone);
    Q_INVOKABLE void chooseEmptyKind(const QString& kind);
    // The empty card's field: the row goes to the section of the chosen kind (made when none).
    Q_INVOKABLE void addFromEmpty();

Q_SIGNALS:
    void sectionsChanged();
    void countChanged();

private:
    enum Op { Commit, Timezone };

    void bootstrap();
    void fetchPlan(bool isPoll, bool keepEdits = false);
    void applyPlan(const WatchPlanResponse& plan, bool keepEdits);
    void setSections(const QList<watch_plan::SectionData>& sections);
    QList<watch_plan::SectionData> sectionData() const;
    FormTextHolder* addTextFor(const QString& key);
    void schedulePoll();

    std::unique_ptr<OnboardingWatchPlanApi> m_api;
    RowPatcher* m_patcher = nullptr;
    QList<WatchSectionState*> m_sections;
    WatchPlanEntries* m_entries;
    QHash<QString, FormTextHolder*> m_addTexts;
    FormTextHolder* m_emptyText;
    QHash<QString, QString> m_goalNames;
    QList<AutomaticRow> m_automatic;
    QList<WatchPlanFailure> m_failures;
    std::optional<QString> m_timezone;
    std::optional<QString> m_regionLabel;
    QString m_emptyKind = QStringLiteral("news");
    bool m_loading = true;
    bool m_warming = false;
    bool m_loadFailed = false;
    bool m_confirmed = false;
    bool m_alreadyLocked = false;
    bool m_commitFailed = false;
    bool m_ready = false;
    bool m_reading = false;
    bool m_pollDue = false;
    int m_pollToken = 0;
};
