#pragma once

// The tracking plan: section by section, what the assistant checks for the user, how often and
// why (news, each social network, reviews, messages, invoices, the user's important dates), the
// accounts a section needs connected, and a catalog of further things worth watching. It is read
// once and committed once; nothing polls it. The client holds the engine its page chose and
// nothing else.
//
// The readers are strict: a present value of the wrong kind anywhere fails the whole read with
// json::TypeError (a number where a text belongs, a map where a list belongs, a number in
// "goalIds"); a null takes the default; numbers may be fractions, whose part after the point is
// cut; entries of a record list that are not maps are skipped. The section keyed exactly "dates"
// holds date rows, every other section (also "Dates") watch rows.
//
// The drafts are the page's editable copy; what goes back is built from them by commitSections.

#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class HttpEngine;

struct CadenceChoice {
    QString label;
    int value = 0;
    static CadenceChoice fromJson(const Json& json);
};

struct TrackingConnectProvider {
    QString provider;
    QString displayName;
    bool connected = false;
    static TrackingConnectProvider fromJson(const Json& json);
};

struct TrackingRow {
    QString rowId;
    // What is watched, in words; a date row's title (empty without one).
    QString source;
    std::optional<QString> identifier;
    // Null reads "as it happens".
    std::optional<int> cadenceMinutes;
    QList<CadenceChoice> cadenceOptions;
    QString why;
    bool ticked = true;
    bool automatic = false;
    bool isDateRow = false;
    std::optional<QString> title;
    // As the server writes it.
    std::optional<QString> date;
    std::optional<QString> recurrence;

    // A row of any section but "dates".
    static TrackingRow fromWatchJson(const Json& json);
    // A row of the "dates" section.
    static TrackingRow fromDateJson(const Json& json);
};

struct TrackingSectionDto {
    static constexpr const char* kDatesKey = "dates";

    QString key;
    QString title;
    QString line;
    // Null also when "connect" is missing.
    std::optional<QString> connectMode;
    QList<TrackingConnectProvider> providers;
    QList<TrackingRow> rows;
    static TrackingSectionDto fromJson(const Json& json);
};

struct TrackingCatalogEntry {
    QString key;
    QString title;
    QString line;
    QString mode = QStringLiteral("connect");
    // An entry the user asks to have set up on their behalf ("fde"); any other is one to connect.
    bool isSetUp() const { return mode == QLatin1String("fde"); }
    static TrackingCatalogEntry fromJson(const Json& json);
};

struct TrackingPlanResponse {
    QString timezoneLabel;
    // Kept, shown nowhere.
    QString timezoneIana = QStringLiteral("UTC");
    QList<TrackingSectionDto> sections;
    QList<TrackingCatalogEntry> catalog;
    static TrackingPlanResponse fromJson(const Json& json);
};

struct TrackingPlanCommitResult {
    int watchRowsCommitted = 0;
    int datesConfirmed = 0;
    int datesAdded = 0;
    int subjectsPicked = 0;
    int subjectsCustom = 0;
    QStringList connectSkipped;
    QString committedAt;
    static TrackingPlanCommitResult fromJson(const Json& json);
};

// --- The page's editable copy ---

struct TrackingConnectProviderDraft {
    QString provider;
    QString displayName;
    // Turns true after a successful connect.
    bool connected = false;
    static TrackingConnectProviderDraft fromApi(const TrackingConnectProvider& provider);
};

struct TrackingRowDraft : TrackingRow {
    // A row the user added on the page.
    bool isCustom = false;

    static TrackingRowDraft fromApi(const TrackingRow& row);
    // A watch row the user typed: source and identifier are the text, "You added this yourself."
    static TrackingRowDraft customRow(std::optional<int> cadence, QList<CadenceChoice> choices, const QString& text);
    // A one-time date the user added (the date as "yyyy-MM-dd").
    static TrackingRowDraft customDate(const QString& date, const QString& title);
};

struct TrackingSectionDraft {
    QString key;
    QString title;
    QString line;
    std::optional<QString> connectMode;
    QList<TrackingConnectProviderDraft> providers;
    // The server's rows in its order, then the added ones in the order added.
    QList<TrackingRowDraft> rows;

    bool isDates() const { return key == QLatin1String(TrackingSectionDto::kDatesKey); }
    // Ticked rows, added ones included.
    int tickedCount() const;
    // No mode or no provider: true; "choice": one provider connected; any other mode: all of them.
    bool isConnectSatisfied() const;
    // A connect the user was asked for and did not make.
    bool isConnectSkipped() const { return connectMode && !providers.isEmpty() && !isConnectSatisfied(); }

    static TrackingSectionDraft fromApi(const TrackingSectionDto& section);
};

namespace tracking_plan {
// The commit's "sections": per section in order {"key", "rows", "added", "connectSkipped" only
// when skipped}. Server rows go back as {"rowId", "ticked", "cadenceMinutes" (null included)
// outside "dates"}; added rows as {"title", "date", "recurrence"} in "dates", else {"source",
// "identifier" and "cadenceMinutes" when set}. An added row the user unticked is left out, so
// what is sent matches the count the page shows.
Json commitSections(const QList<TrackingSectionDraft>& sections);
} // namespace tracking_plan

class OnboardingTrackingPlanApi {
public:
    explicit OnboardingTrackingPlanApi(std::shared_ptr<HttpEngine> engine);

    const std::shared_ptr<HttpEngine>& engine() const { return m_engine; }

    // GET /onboarding/tracking-plan: "data" when it is a map, else the body; a body that is no
    // map reads as the empty plan (logged by its kind and size). Failures and read errors propagate.
    QCoro::Task<TrackingPlanResponse> getTrackingPlan() const;
    // POST /onboarding/tracking-plan/commit {"sections"}: "data" when it is a map, else the body;
    // a body that is no map gives the zeroed result. Failures propagate.
    QCoro::Task<TrackingPlanCommitResult> commitTrackingPlan(Json sections) const;

private:
    std::shared_ptr<HttpEngine> m_engine;
};
