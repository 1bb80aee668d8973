#pragma once

// Behind the plan sheet page ("/onboarding/plan-sheets", "/_dev/plan-sheets"): every plan sheet of
// the user, one card each, edited in place and approved one by one. While the server still builds
// the sheets the page shows its placeholder and reads again 4 s after each answer (one read at a
// time; an older answer never replaces a newer one, and once the sheets are there a late
// "generating" changes nothing). When the last sheet is approved here the page hands back to the
// walker 600 ms later (inside onboarding only).
//
// The sheet states are the page's: a reload replaces them (and drops the old ones with their
// fields), except after a row conflict, which replaces only the sheet that conflicted so the
// other sheets keep their edits, answers and amounts.

#include "features/onboarding/plans/plan_page_controller.h"
#include "features/onboarding/plans/plan_sheet_entries.h"
#include "features/onboarding/plans/plan_sheet_state.h"
#include "features/onboarding/plans/onboarding_plan_sheet_api.h"
#include "features/onboarding/plans/row_edit/row_patcher.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QQmlEngine>

#include <memory>
#include <optional>

class OnboardingPlanSheetController : public PlanPageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(Body body READ body NOTIFY changed)
    Q_PROPERTY(bool generating READ generating NOTIFY changed)
    Q_PROPERTY(bool degraded READ degraded NOTIFY changed)
    Q_PROPERTY(QVariantList sheets READ sheetObjects NOTIFY sheetsChanged)
    // The sheets as the page's list shows them: heads, rows and feet, approved sheets folded.
    Q_PROPERTY(PlanSheetEntriesModel* entries READ entries CONSTANT)
    Q_PROPERTY(bool allApproved READ allApproved NOTIFY changed)
    Q_PROPERTY(RowPatcher* rowPatcher READ rowPatcher NOTIFY changed)
public:
    enum class Body { Loading, NoGoals, LoadError, Plan };
    Q_ENUM(Body)

    static constexpr int kPollMs = 4000;
    static constexpr int kGoalTake = 50;
    static constexpr const char* kApproveFailed = "Something went wrong. Please try again.";
    explicit OnboardingPlanSheetController(AppServices& services, QObject* parent = nullptr);
    ~OnboardingPlanSheetController() override;

    Body body() const;
    bool generating() const { return m_generating; }
    bool degraded() const { return m_degraded; }
    const QList<PlanSheetState*>& sheets() const { return m_states; }
    QVariantList sheetObjects() const;
    bool allApproved() const;
    RowPatcher* rowPatcher() const { return m_patcher; }
    PlanSheetEntriesModel* entries() { return &m_entries; }
    PlanSheetState* sheet(const QString& sheetId) const;

    Q_INVOKABLE void start();
    // "Try again".
    Q_INVOKABLE void retry() { bootstrap(); }
    // "Approve plan" of the sheet.
    Q_INVOKABLE void approve(const QString& sheetId);
    // A row editor's rewrite (a RowPatchResult) of the sheet's row: the row read again from it.
    Q_INVOKABLE void applyRowPatch(const QString& sheetId, const QString& rowKey, const QVariant& result);
    // A row editor met a sheet approved elsewhere: that sheet is read again.
    Q_INVOKABLE void reloadAfterConflict(const QString& sheetId);

Q_SIGNALS:
    void sheetsChanged();

private:
    void bootstrap();
    void fetchSheets(bool isPoll, std::optional<QString> onlySheet = std::nullopt);
    void applySheets(const PlanSheetsResponse& response, const std::optional<QString>& onlySheet);
    void schedulePoll();
    void stopPolling() { ++m_pollToken; }
    void maybeHandOff();
    // A state of the page for the sheet: its goal names, its row editors sending through the
    // page's patcher and reporting here.
    PlanSheetState* makeState(const PlanSheet& sheet);

    std::unique_ptr<OnboardingPlanSheetApi> m_api;
    RowPatcher* m_patcher = nullptr;
    QList<PlanSheetState*> m_states;
    PlanSheetEntriesModel m_entries{this};
    QHash<QString, QString> m_goalNames;
    bool m_loading = true;
    bool m_generating = false;
    bool m_noGoals = false;
    bool m_loadFailed = false;
    bool m_degraded = false;
    // The sheets are final: polling has stopped and a late "generating" is ignored.
    bool m_ready = false;
    bool m_reading = false;
    bool m_pollDue = false;
    bool m_approvedHere = false;
    int m_pollToken = 0;
};
