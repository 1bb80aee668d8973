#pragma once

// What the briefing shows, decided from the dashboard's cards on every build: the hero that most
// needs the user, the two rails and their rows, the goals band, each module's colour, and the
// period report card of an expanded row in each of its states. Pure: no services, no clock (the
// caller passes `now`).

#include "models/home_widget.h"
#include "models/period_activity_report.h"
#include "models/widget_preview/widget_preview_records.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace briefing {

// --- Card readers (a metadata key of the wrong kind counts as absent) ---

// Metadata "shapeId" after its last "." with "-" made "_", else the card's id.
QString moduleIdOf(const HomeWidget& card);
// Metadata "module" when non-empty, else moduleIdOf: the module of report requests.
QString readModuleId(const HomeWidget& card);
// Metadata "widgetInstance"'s "subjectId" when non-empty text.
std::optional<QString> readSubjectId(const HomeWidget& card);
// Metadata "subject"'s "name" when non-empty text.
std::optional<QString> readSubjectName(const HomeWidget& card);

// The label of a module's rail row, or none for a module without one (the card's title then).
std::optional<QString> railLabelOf(const QString& moduleId);
// Whether the module's rows wait for a decision ("What needs you").
bool needsYou(const QString& moduleId);

// The position of the hero among the cards, -1 for none: the first renderable card whose first
// suggestion is critical; else the first with a warning one; else the first with an analysis
// map and preview items; else the first with queued actions.
int pickHero(const QList<HomeWidget>& cards);

// The palette colour of a slot (0..11), and a module's colour: its slot in `moduleSlots`, else its
// hash's slot.
QColor paletteColor(int slot);
QColor colorForModule(const QString& moduleId, const QHash<QString, int>& moduleSlots);

struct RailEntry {
    int card = -1; // position in the card list
    QString cardId;
    QString moduleId;
    int count = 0; // preview items plus queued actions
    QString rowLabel;
    std::optional<QString> detail;
    bool isHero = false;
};
// None for a card without renderable content.
std::optional<RailEntry> tryBuildRailEntry(const HomeWidget& card);

struct HeroCard {
    int card = -1;
    PreviewTone tone = PreviewTone::neutral;
    QColor accent;
    QString title;
    QStringList bullets; // at most 3
    std::optional<QString> nextLine;
    QList<SuggestedAction> actions; // at most 3
};
HeroCard heroCardOf(const HomeWidget& card);

struct GoalRow {
    QString title;
    QString status;      // the status word, "active" when the meta holds no text
    QString statusLabel; // empty for a word outside the table
    std::optional<QColor> statusColor; // none: the theme's tertiary text colour
    std::optional<QString> horizon;
    std::optional<QString> anchorSubjectId;
    QString route; // empty when none
};
// The label and colour of a goal's status word.
QString goalStatusLabel(const QString& status);
std::optional<QColor> goalStatusColor(const QString& status);

struct Layout {
    std::optional<HeroCard> hero;
    QList<RailEntry> needsYou;
    QList<RailEntry> watching;
    std::optional<int> goalsCard; // the goals band's card, when there is one
    QList<GoalRow> goals;
    QHash<QString, int> moduleSlots; // module id -> palette slot
};
Layout layOut(const QList<HomeWidget>& cards, const QDateTime& now);

// --- The period report card of an expanded row ---

enum class Window { today, yesterday, lastWeek, lastMonth };
QString windowLabel(Window window);   // "Today", "Yesterday", "Last week", "Last month"
QString windowRequest(Window window); // "" for today, "yesterday", "last_week", "last_month"

enum class LoadStatus { loading, loaded, error };
struct ReportLoad {
    LoadStatus status = LoadStatus::loading;
    std::optional<PeriodActivityReport> report; // set when loaded
};

struct ReportCard {
    enum class Body { skeleton, error, empty, ready };
    Body body = Body::skeleton;
    bool tappable = false; // only while in error: a tap retries
    QString heading;
    QString text;        // the empty text, the error text, or the content as one paragraph
    QString contextLine; // empty when none
    QStringList bullets; // the content as bullet rows
    QString compiled;    // "Compiled <when>", empty when the report has no time
};
ReportCard reportCardOf(Window window, const std::optional<ReportLoad>& load, const QString& rowLabel,
                        const std::optional<QString>& cardSubjectName, const QDateTime& now);

} // namespace briefing
