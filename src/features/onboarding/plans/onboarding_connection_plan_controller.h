#pragma once

// Behind the connection plan page ("/onboarding/connection-plan", "/_dev/connection-plan"): the
// accounts the assistant needs for the committed goals, connected in place one at a time (a
// sign-in, or a setup wizard opened on top), the team asked for the ones the user cannot
// connect, one billing tool chosen where the plan offers several, and the acknowledgement, after
// which the page hands back to the walker.
//
// It says only what happened: "On it." once the server said the request was made, a billing
// tool's name only while its connect has not failed, and Continue waits for a running connect so
// nothing being connected is sent as skipped. Goal names are decoration: without them the "For:"
// chips are left out, and only the plan read decides the error card.
//
// What each row shows and what the acknowledgement holds are pure rules (connection_plan) over
// what the page holds.

#include "features/onboarding/plans/plan_page_controller.h"
#include "services/connections/oauth_connect_launcher.h"
#include "features/onboarding/plans/onboarding_connection_plan_api.h"

#include <QColor>
#include <QHash>
#include <QQmlEngine>
#include <QSet>
#include <QVariantList>

#include <optional>

namespace connection_plan {

// "zoho_books" and "razorpay": folded into one row with a chooser when a section holds several.
bool isBillingProvider(const QString& provider);

// One entry of a section: a plain row, or the section's billing rows folded into one.
struct DisplayRow {
    std::optional<ConnectionPlanRow> row;
    QList<ConnectionPlanRow> comboRows;
    bool isCombo() const { return !row.has_value(); }
};
// The other rows in plan order, then the billing rows at the end: two or more as one combo,
// one as a plain row.
QList<DisplayRow> displayRows(const QList<ConnectionPlanRow>& rows);

// Distinct goal ids over every row's "forGoalIds" and every no-connection entry's goal.
int goalCount(const ConnectionPlanResponse& plan);
// "You picked 1 goal. Here's ..." or "You picked <n> goals. Here's ...".
QString headerLine(int goalCount);

// The category of an assisted request: the row's own, else what follows "assisted:" in its
// provider; none otherwise.
std::optional<QString> assistedCategory(const ConnectionPlanRow& row);
// What a sign-in connects: the row's connectVia (its product passed on, empty included), else
// the row's provider with no product.
OAuthConnectTarget connectTarget(const ConnectionPlanRow& row);
// The wizard of a row set up by hand, by its provider; none for any other provider.
std::optional<QString> wizardPage(const ConnectionPlanRow& row);

// Every needed then optional provider that is not connected (duplicates kept), and the billing
// choice when one was made.
ConnectionPlanAck acknowledgement(const ConnectionPlanResponse& plan, const std::optional<QString>& billingChoice);

// The names of the ids that have one, in id order.
QStringList goalChipNames(const QStringList& ids, const QHash<QString, QString>& names);
// The rows' goal ids in the order first met.
QStringList goalIdUnion(const QList<ConnectionPlanRow>& rows);

// A provider's square: its white logo on the brand colour, a line icon on the neutral square,
// or (neither) the empty neutral square.
struct Glyph {
    QColor colour;
    QString logo;
    QString icon;
};
Glyph glyphOf(const QString& provider);

} // namespace connection_plan

class OnboardingConnectionPlanController : public PlanPageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(Body body READ body NOTIFY changed)
    Q_PROPERTY(QString headerLine READ headerLine NOTIFY changed)
    Q_PROPERTY(bool degraded READ degraded NOTIFY changed)
    Q_PROPERTY(QStringList connectedLabels READ connectedLabels NOTIFY changed)
    // One map per display row: kind (RowKind), key, title, why, note, dimmed, goalNames, glyph
    // and secondGlyph (maps: colour, logo, icon, hasLogo), action (Action), actionEnabled,
    // chosenLabel, chooser (popup items).
    Q_PROPERTY(QVariantList neededRows READ neededRows NOTIFY changed)
    Q_PROPERTY(QVariantList optionalRows READ optionalRows NOTIFY changed)
    // One map per entry: goalName (empty without a name), note.
    Q_PROPERTY(QVariantList nothingNeeded READ nothingNeeded NOTIFY changed)
    Q_PROPERTY(bool allEmpty READ allEmpty NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)
public:
    enum class Body { Loading, NoGoals, LoadError, Confirmed, Content };
    Q_ENUM(Body)
    enum class RowKind { Plain, Combo };
    Q_ENUM(RowKind)
    enum class Action { Connect, Connecting, AskTeam, Asking, OnIt, Choose, Skipped, Chosen };
    Q_ENUM(Action)

    static constexpr const char* kAckFailed = "Something went wrong. You can try again or come back later.";
    static constexpr const char* kAssistFailed = "I couldn't send that request. Please try again.";
    static constexpr const char* kBillingNone = "none";
    static constexpr int kSweepMs = 1200;
    explicit OnboardingConnectionPlanController(AppServices& services, QObject* parent = nullptr);
    ~OnboardingConnectionPlanController() override;

    Body body() const;
    QString headerLine() const;
    bool degraded() const { return m_plan && m_plan->degraded; }
    QStringList connectedLabels() const;
    QVariantList neededRows() const { return rowsOf(Section::Needed); }
    QVariantList optionalRows() const { return rowsOf(Section::Optional); }
    QVariantList nothingNeeded() const;
    bool allEmpty() const { return m_plan && m_plan->isEmpty(); }
    bool submitting() const { return isBusy(Submit); }
    bool canContinue() const;

    std::optional<ConnectionPlanResponse> plan() const { return m_plan; }
    QString connectingProvider() const { return m_connecting.value_or(QString()); }
    std::optional<QString> billingChoice() const { return m_billingChoice; }

    // Opens the page: the engine, its two clients, the foreground listener and the first load.
    Q_INVOKABLE void start();
    // "Try again" of the error card.
    Q_INVOKABLE void retry() { bootstrap(); }
    // Connect or "Ask my team" of the display row with this key (a provider, or "billing").
    Q_INVOKABLE void activate(const QString& key);
    // A value of the billing chooser: a billing provider's wire name, or "none".
    Q_INVOKABLE void chooseBilling(const QString& value);
    Q_INVOKABLE void continueOnboarding();

protected:
    void returnedToForeground() override { refreshPlan(); }

private:
    enum Op { Submit };
    enum class Section { Needed, Optional };

    QVariantList rowsOf(Section section) const;
    QVariantMap plainRow(const ConnectionPlanRow& row, bool dimmed) const;
    QVariantMap comboRow(const QList<ConnectionPlanRow>& rows, bool dimmed) const;
    std::optional<ConnectionPlanRow> rowForKey(const QString& key) const;
    bool isRequested(const ConnectionPlanRow& row) const;

    void bootstrap();
    void refreshPlan();
    QCoro::Task<void> refreshed();
    QCoro::Task<bool> connectRow(ConnectionPlanRow row);
    // Opens the wizard page over the window and completes with true once it has closed while
    // this page is still open; false when it could not be opened or the page went meanwhile.
    QCoro::Task<bool> openOnTop(QString pageName);
    void requestAssisted(const ConnectionPlanRow& row);

    std::unique_ptr<OnboardingConnectionPlanApi> m_api;
    std::optional<ConnectionPlanResponse> m_plan;
    QHash<QString, QString> m_goalNames;
    bool m_loading = true;
    bool m_noGoals = false;
    bool m_loadFailed = false;
    bool m_confirmed = false;
    std::optional<QString> m_connecting;
    QSet<QString> m_askingCategories;
    QSet<QString> m_requestedCategories;
    std::optional<QString> m_billingChoice;
};
