#pragma once

// The rules of the four proposal pages the walker opens (competitors, outcomes, places and
// important dates) that need no page: reading each page's part of the substep's configuration,
// the words and marks their cards show, and the exact answer each page commits.
//
// Reading is strict where a page's contract is strict: a value of the wrong kind fails with
// json::TypeError, and the page shows its error view. Each function says where it is lenient.

#include "features/onboarding/research/research_records.h"
#include "features/onboarding/walker/walker_records.h"
#include "utils/json_fwd.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace competitors_page {

constexpr const char* kDefaultTitle = "Keep an eye on your competitors";
// "title" (text, else the default) and "competitorProposals" (a list; absent is none; items
// that are not maps are skipped). A value of the wrong kind anywhere fails.
struct Config {
    QString title = QString::fromLatin1(kDefaultTitle);
    QList<CompetitorProposalEntry> proposals;
    static Config fromConfig(const Json& config);
};
// {"confirmed": the ticked ids in tick order, "deselected": the unticked proposals' ids in
// proposal order}.
Json commitBody(const QStringList& ticked, const QList<CompetitorProposalEntry>& proposals);

} // namespace competitors_page

namespace achievement_page {

// The map items of the config's "proposals"; none when it is absent or not a list. A title,
// type or rationale that is not text fails.
QList<AchievementProposalEntry> proposalsOf(const Json& config);

// The confidence mark: nothing at 0 or below, green from 0.75, orange below.
enum class Dot { None, Sure, Unsure };
Dot dotFor(double confidence);
// The line under "Do it all for me" for a number of outcomes.
QString doItAllLine(int count);
// The line above the row; empty from four outcomes on.
QString openingLine(int count);
// The types of the ticked positions, in tick order, without empty types and repeats.
QStringList picksOf(const QList<int>& ticked, const QList<AchievementProposalEntry>& proposals);

} // namespace achievement_page

namespace footprint_page {

constexpr const char* kDefaultTitle = "Where do you operate?";
constexpr const char* kDefaultDescription = "Add each location, site, or outlet. You can mark one as your head office.";
// The page's part of the configuration. Lenient for the blocks ("footprintConfig" that is not a
// map, "locations" that is not a list, a location that is not a map: their defaults) and for
// "maxLocations" (not an integer: 8); strict for every text and flag.
struct Config {
    QString title = QString::fromLatin1(kDefaultTitle);
    int maxLocations = 8;
    QString description;
    // The proposed locations in server order; a single empty one when none is proposed.
    QList<OperatesLocationSeed> locations;
    bool proposed = false; // the server listed at least one location
    bool prefilled = false;
    bool singleLocationLikely = false;
    // The locations are candidates: not a prefill, and at least one was listed.
    bool candidates() const { return !prefilled && proposed; }
    // The one-location card comes first.
    bool singleMode() const { return singleLocationLikely && !candidates(); }
    static Config fromConfig(const Json& config);
};
// {"locations": one {"name": trimmed} per named row in row order, "isHq": true on the head
// office only}. Rows with a blank name are left out, the head office too.
Json commitBody(const QList<OperatesLocationSeed>& rows);

} // namespace footprint_page

namespace dates_page {

constexpr const char* kDefaultTitle = "Important dates we'll track for you";

// How often a date of the user's own repeats, in the menu's order.
enum class Recurrence { OneTime, Annual, Monthly, Quarterly };
constexpr Recurrence kRecurrences[] = {Recurrence::OneTime, Recurrence::Annual, Recurrence::Monthly, Recurrence::Quarterly};
QString wireOf(Recurrence recurrence);
QString labelOf(Recurrence recurrence);

struct Proposal {
    QString id;
    QString title;
    // None when the server gave no date, or one that is no ISO-8601 date or date-time.
    std::optional<QDate> date;
    QString category;
    QString recurrence;
    QString priority;
    std::optional<QString> notes; // trimmed; blank is none
    // Every key is text or absent; another kind fails.
    static Proposal fromJson(const Json& json);
};
struct Config {
    QString title = QString::fromLatin1(kDefaultTitle);
    QList<Proposal> proposals; // in display order
    // "title" (text) and "importantDateProposals" (a list; absent is none; items that are not
    // maps are dropped), sorted by priority. A value of the wrong kind fails.
    static Config fromConfig(const Json& config);
};

// "urgent" 3, "high" 2, "medium" 1, anything else 0 (case-sensitive).
int priorityRank(const QString& priority);
// Highest rank first; equal ranks keep the server's order.
QList<Proposal> sortByPriority(QList<Proposal> proposals);

// "d MMM yyyy" in the default locale.
QString formatDate(const QDate& date);
// What a card shows where the date stands: the formatted date, or "Date to confirm".
QString dateText(const std::optional<QDate>& date);
// "formation" is "Company milestone"; any other with its first character upper-cased.
QString categoryLabel(const QString& category);
// "repeats yearly", "repeats monthly", "repeats quarterly", "one-time"; any other unchanged.
QString recurrenceCopy(const QString& recurrence);
// The category label and the recurrence copy, whichever are not empty, joined by " · ".
QString metaLine(const Proposal& proposal);
// "Urgent" (critical) and "High" (warning); none for any other priority.
struct PriorityChip {
    QString label;
    int tone = 0; // an ElegantTone value
};
std::optional<PriorityChip> priorityChipOf(const QString& priority);

// The bounds of the form's date picker: 1 January of last year, 1 January twenty years ahead.
QDate firstPickable(const QDate& today);
QDate lastPickable(const QDate& today);

struct CustomDate {
    QString id; // "custom-<n>", never sent
    QString title;
    QDate date;
    Recurrence recurrence = Recurrence::Annual;
    std::optional<QString> notes;
    // {"title", "date" as "yyyy-MM-dd", "recurrence" (wire), "notes" only when there is one}.
    Json toJson() const;
};
// {"confirmed": the ticked ids in tick order, "deselected": the unticked proposals' ids in
// display order, "added": the custom dates in the order added}.
Json commitBody(const QStringList& ticked, const QList<Proposal>& proposals, const QList<CustomDate>& added);

} // namespace dates_page
