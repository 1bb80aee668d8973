/*
 * Reduces the dashboard's cards to plain values the briefing can draw. layOut gives the modules
 * their palette slots, picks the hero, walks the cards once to fill the two rails, and finally
 * builds the goal rows from the first goals card that has items. The text readers at the top turn
 * empty text into none, so that callers can chain fallbacks with value_or. Hero, rail entries and
 * goals card refer to cards by position, so a Layout belongs with the very list it was built from.
 * reportCardOf stands apart and maps the load state of one expanded row to a card.
 */
#include "features/home/briefing/briefing_layout.h"

#include "models/goal.h"
#include "models/widget_preview/home_widget_preview.h"
#include "theme/ui/layout_helpers.h"
#include "utils/json_read.h"
#include "features/home/briefing/briefing_rules.h"

#include <QSet>

namespace briefing {

namespace {

namespace ex = json::exact;

const Json* metadataObject(const HomeWidget& card, std::string_view key)
{
    return card.metadata ? ex::objectIf(*card.metadata, key) : nullptr;
}

// Accepts a null object, so a lookup through metadataObject needs no check of its own: a missing
// map, a missing key and empty text all end as none.
std::optional<QString> nonEmptyText(const Json* obj, std::string_view key)
{
    if (!obj) return std::nullopt;
    std::optional<QString> text = ex::textIf(*obj, key);
    if (!text || text->isEmpty()) return std::nullopt;
    return text;
}

// The same rule as nonEmptyText, for text that has already been read out of a record.
std::optional<QString> nonEmpty(const std::optional<QString>& text)
{
    return text && !text->isEmpty() ? text : std::nullopt;
}

std::optional<SuggestedAction> firstSuggestion(const HomeWidget& card)
{
    const QList<SuggestedAction> actions = HomeWidgetPreview::suggestedActions(card).value;
    if (actions.isEmpty()) return std::nullopt;
    return actions.first();
}

// The briefing shows a queue's size and its first action only: it never makes the others.
int queueCount(const HomeWidget& card) { return HomeWidgetPreview::actionQueueGlance(card).value.count; }

// Warning and neutral break out of the switch to share the colour after it, which also serves a
// value outside the cases.
QColor toneColor(PreviewTone tone)
{
    switch (tone) {
    case PreviewTone::critical: return QColor::fromRgba(0xFFD9534F);
    case PreviewTone::success: return QColor::fromRgba(0xFF2D8B3D);
    case PreviewTone::info: return QColor::fromRgba(0xFF0078D4);
    case PreviewTone::warning:
    case PreviewTone::neutral: break;
    }
    return QColor::fromRgba(0xFFD97548);
}

// Unlike nonEmptyText this lets empty text through, so a caller that must not see it wraps the
// result in nonEmpty, as layOut does for the anchor subject.
std::optional<QString> metaText(const HomeWidgetPreviewItem& item, std::string_view key)
{
    return item.meta ? ex::textIf(*item.meta, key) : std::nullopt;
}

} // namespace

// "home.inbox-queue" gives "inbox_queue". Without a dot lastIndexOf returns -1, so the cut starts
// at 0 and keeps the whole id. The card id used as fallback is returned as it is, hyphens
// included. The tables below are keyed by the underscore form.
QString moduleIdOf(const HomeWidget& card)
{
    const std::optional<QString> shapeId = card.metadata ? nonEmptyText(card.metadata.get(), "shapeId") : std::nullopt;
    if (!shapeId) return card.id;
    QString module = shapeId->mid(shapeId->lastIndexOf(QLatin1Char('.')) + 1);
    return module.replace(QLatin1Char('-'), QLatin1Char('_'));
}

// An explicit "module" is taken word for word, without the dot and hyphen treatment of moduleIdOf,
// so the two functions can differ for one card. Rails and colours go by moduleIdOf.
QString readModuleId(const HomeWidget& card)
{
    if (card.metadata)
        if (std::optional<QString> module = nonEmptyText(card.metadata.get(), "module")) return *module;
    return moduleIdOf(card);
}

std::optional<QString> readSubjectId(const HomeWidget& card) { return nonEmptyText(metadataObject(card, "widgetInstance"), "subjectId"); }

std::optional<QString> readSubjectName(const HomeWidget& card) { return nonEmptyText(metadataObject(card, "subject"), "name"); }

// The table is built once, on the first call. A module added here gets a fixed row label;
// tryBuildRailEntry falls back to the card's title for the rest.
std::optional<QString> railLabelOf(const QString& moduleId)
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("messaging_queue"), QStringLiteral("Direct messages waiting")},
        {QStringLiteral("engagement_queue"), QStringLiteral("Public comments waiting")},
        {QStringLiteral("inbox_queue"), QStringLiteral("Emails ready for your decision")},
        {QStringLiteral("reviews_queue"), QStringLiteral("Reviews to respond to")},
        {QStringLiteral("calendar_queue"), QStringLiteral("Calendar decisions")},
        {QStringLiteral("tasks"), QStringLiteral("Overdue tasks")},
        {QStringLiteral("party_voter_concerns_inbox"), QStringLiteral("Voter concerns inbox")},
        {QStringLiteral("party_issue_pulse"), QStringLiteral("Constituency issues")},
        {QStringLiteral("mandate_executions"), QStringLiteral("Engine activity")},
        {QStringLiteral("content_proposals"), QStringLiteral("Post ideas waiting")},
        {QStringLiteral("party_press_coverage"), QStringLiteral("Important developments")},
        {QStringLiteral("news_watch"), QStringLiteral("Stories to watch")},
        {QStringLiteral("marketing_signal"), QStringLiteral("Marketing signal")},
        {QStringLiteral("competitors"), QStringLiteral("Competitors active in 24h")},
        {QStringLiteral("mentions_dossier"), QStringLiteral("Mentions of you")},
        {QStringLiteral("special_days"), QStringLiteral("Special days this week")},
        {QStringLiteral("party_leader_spotlight"), QStringLiteral("Leader spotlight")},
    };
    const auto it = labels.constFind(moduleId);
    if (it == labels.constEnd()) return std::nullopt;
    return *it;
}

// A module outside this set lands in the watching rail, so a new queue module has to be added here
// to be listed among the decisions.
bool needsYou(const QString& moduleId)
{
    static const QSet<QString> modules{
        QStringLiteral("tasks"),           QStringLiteral("calendar_queue"),
        QStringLiteral("messaging_queue"), QStringLiteral("engagement_queue"),
        QStringLiteral("inbox_queue"),     QStringLiteral("reviews_queue"),
        QStringLiteral("party_voter_concerns_inbox"), QStringLiteral("party_issue_pulse"),
        QStringLiteral("mandate_executions"), QStringLiteral("content_proposals"),
    };
    return modules.contains(moduleId);
}

// One pass finds all four ranks. A critical suggestion ends the search at once, while the lower
// ranks note their first position and wait for the end. With a warning at 0, an analysis at 1 and
// a critical at 2 the result is 2; without the critical card it is 0.
int pickHero(const QList<HomeWidget>& cards)
{
    int warning = -1;
    int analysed = -1;
    int queued = -1;
    for (int i = 0; i < cards.size(); ++i) {
        const HomeWidget& card = cards.at(i);
        if (!HomeWidgetPreview::hasRenderableContent(card)) continue;
        if (const std::optional<SuggestedAction> first = firstSuggestion(card)) {
            if (first->tone == PreviewTone::critical) return i;
            if (first->tone == PreviewTone::warning && warning < 0) warning = i;
        }
        // The analysis map only has to exist, whatever it holds, but the card must also have
        // preview items. The test for a position already found comes first and spares later cards
        // the lookups.
        if (analysed < 0 && metadataObject(card, "analysis") && !HomeWidgetPreview::previewItems(card).value.isEmpty()) analysed = i;
        if (queued < 0 && queueCount(card) > 0) queued = i;
    }
    if (warning >= 0) return warning;
    if (analysed >= 0) return analysed;
    return queued;
}

QColor paletteColor(int slot) { return layout::stripPaletteColor(slot); }

QColor colorForModule(const QString& moduleId, const QHash<QString, int>& moduleSlots)
{
    const auto it = moduleSlots.constFind(moduleId);
    // A module outside the map falls back to its bare hash: 27 % 12 gives slot 3, even if another
    // module holds that slot in the map.
    return paletteColor(it != moduleSlots.constEnd() ? *it : int(paletteHash(moduleId) % kPaletteSlots));
}

// Leaves card and isHero at their defaults, since a single card knows neither its position nor the
// hero; layOut fills them in.
std::optional<RailEntry> tryBuildRailEntry(const HomeWidget& card)
{
    if (!HomeWidgetPreview::hasRenderableContent(card)) return std::nullopt;
    RailEntry entry;
    entry.cardId = card.id;
    entry.moduleId = moduleIdOf(card);
    const QList<HomeWidgetPreviewItem> items = HomeWidgetPreview::previewItems(card).value;
    const HomeWidgetPreview::ActionQueueGlance queue = HomeWidgetPreview::actionQueueGlance(card).value;
    // Three preview items and a queue of two give 5. The queue adds its full size, though only its
    // first action is read for the detail.
    entry.count = int(items.size()) + queue.count;
    entry.rowLabel = railLabelOf(entry.moduleId).value_or(card.title);
    const std::optional<HomeWidgetAnalysis> analysis = HomeWidgetPreview::analysis(card).value;
    // The first source that exists settles the detail: the analysis headline, then the first
    // preview item, then the first queued action, then the card's subtitle. An analysis with an
    // empty headline falls through to the items, but once there is an item, its title closes the
    // chain and the queue is not consulted.
    if (analysis && nonEmpty(analysis->headline)) entry.detail = analysis->headline;
    else if (!items.isEmpty()) entry.detail = nonEmpty(items.first().subtitle).value_or(items.first().title);
    else if (queue.first) entry.detail = queue.first->context.value_or(queue.first->source);
    else entry.detail = nonEmpty(card.subtitle);
    return entry;
}

// The first suggestion sets tone, accent and next line, so the order of the suggestions matters.
// The card position stays -1 until layOut sets it.
HeroCard heroCardOf(const HomeWidget& card)
{
    HeroCard hero;
    const QList<SuggestedAction> actions = HomeWidgetPreview::suggestedActions(card).value;
    const QList<HomeWidgetPreviewItem> items = HomeWidgetPreview::previewItems(card).value;
    const std::optional<HomeWidgetAnalysis> analysis = HomeWidgetPreview::analysis(card).value;
    const std::optional<SuggestedAction> first = actions.isEmpty() ? std::nullopt : std::optional(actions.first());
    const std::optional<QString> headline = analysis ? nonEmpty(analysis->headline) : std::nullopt;
    hero.tone = first ? first->tone : PreviewTone(PreviewTone::neutral);
    hero.accent = toneColor(hero.tone);

    const bool urgent = first && (first->tone == PreviewTone::critical || first->tone == PreviewTone::warning);
    // An urgent suggestion outranks the preview items as the title; a calmer one comes after them.
    // With an item "Budget vote" and a suggestion "Reply to Ana", a warning tone shows the
    // suggestion and an info tone shows the item.
    if (urgent && !first->title.isEmpty()) hero.title = first->title;
    else if (!items.isEmpty() && !items.first().title.isEmpty()) hero.title = items.first().title;
    else if (first && !first->title.isEmpty()) hero.title = first->title;
    else if (headline) hero.title = *headline;
    else hero.title = card.title;

    if (headline) hero.bullets << *headline;
    // The headline counts towards the limit of three: with it come two analysis bullets, and
    // without it there are two at the most.
    if (analysis) hero.bullets << analysis->bullets.mid(0, 2);
    // Subtitles only stand in when the analysis yielded no line at all; they are not mixed with
    // its bullets.
    if (hero.bullets.isEmpty()) {
        if (nonEmpty(card.subtitle)) hero.bullets << *card.subtitle;
        if (!items.isEmpty() && items.first().subtitle) hero.bullets << *items.first().subtitle;
    }
    hero.bullets = hero.bullets.mid(0, 3);
    if (first) hero.nextLine = nonEmpty(first->description);
    hero.actions = actions.mid(0, 3);
    return hero;
}

QString goalStatusLabel(const QString& status)
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("pending"), QStringLiteral("Pending")},       {QStringLiteral("active"), QStringLiteral("Active")},
        {QStringLiteral("on_pace"), QStringLiteral("On track")},      {QStringLiteral("off_pace"), QStringLiteral("Behind pace")},
        {QStringLiteral("achieved"), QStringLiteral("Achieved")},     {QStringLiteral("abandoned"), QStringLiteral("Abandoned")},
    };
    // value returns an empty string for a status outside the table, and the row then has no label.
    return labels.value(status);
}

// "pending" and "abandoned" have a label but no colour of their own, so they return none just like
// an unknown word.
std::optional<QColor> goalStatusColor(const QString& status)
{
    if (status == QLatin1String("active")) return QColor::fromRgba(0xFF0078D4);
    if (status == QLatin1String("on_pace") || status == QLatin1String("achieved")) return QColor::fromRgba(0xFF2D8B3D);
    if (status == QLatin1String("off_pace")) return QColor::fromRgba(0xFFD97548);
    return std::nullopt;
}

Layout layOut(const QList<HomeWidget>& cards, const QDateTime& now)
{
    Layout out;
    QStringList modules;
    modules.reserve(cards.size());
    for (const HomeWidget& card : cards) modules << moduleIdOf(card);
    // Slots are assigned from all the cards, including goals and cards without content, before
    // anything is filtered. A card that loses its content therefore doesn't shift the colours of
    // the other modules. The order of the cards does matter, because earlier modules choose first.
    out.moduleSlots = assignModuleSlots(modules);

    // The hero is picked from the whole list, so it can be a goals card. As goals cards get no
    // rail row, no entry is then marked isHero.
    const int hero = pickHero(cards);
    if (hero >= 0) {
        out.hero = heroCardOf(cards.at(hero));
        out.hero->card = hero;
    }
    for (int i = 0; i < cards.size(); ++i) {
        const QString& module = modules.at(i);
        if (module == QLatin1String("goals")) {
            // The first goals card with items wins. Further goals cards, and empty ones, are
            // dropped by the continue instead of turning up in a rail.
            if (!out.goalsCard && !HomeWidgetPreview::previewItems(cards.at(i)).value.isEmpty()) out.goalsCard = i;
            continue;
        }
        std::optional<RailEntry> entry = tryBuildRailEntry(cards.at(i));
        if (!entry) continue;
        entry->card = i;
        // The hero's card keeps its row in the rail and is only flagged there, so the view can
        // tell that it is shown twice.
        entry->isHero = i == hero;
        (needsYou(module) ? out.needsYou : out.watching) << *entry;
    }
    if (out.goalsCard) {
        for (const HomeWidgetPreviewItem& item : HomeWidgetPreview::previewItems(cards.at(*out.goalsCard)).value) {
            GoalRow row;
            row.title = item.title;
            const std::optional<QString> horizonEnd = metaText(item, "horizonEnd");
            // A missing status becomes "active" before it is weighed against the days left. Label
            // and colour are then looked up from the resulting row.status, not from the raw text,
            // so that the three agree.
            row.status = goalStatusBesideHorizon(metaText(item, "status").value_or(QStringLiteral("active")), horizonDays(horizonEnd, now));
            row.statusLabel = goalStatusLabel(row.status);
            row.statusColor = goalStatusColor(row.status);
            row.horizon = horizonLabel(horizonEnd, now);
            row.anchorSubjectId = nonEmpty(metaText(item, "anchorSubjectId"));
            row.route = item.route.value_or(QString());
            out.goals << row;
        }
    }
    return out;
}

QString windowLabel(Window window)
{
    switch (window) {
    case Window::today: return QStringLiteral("Today");
    case Window::yesterday: return QStringLiteral("Yesterday");
    case Window::lastWeek: return QStringLiteral("Last week");
    case Window::lastMonth: return QStringLiteral("Last month");
    }
    return {};
}

// Today has no word of its own and yields an empty string, as does a value outside the enum.
QString windowRequest(Window window)
{
    switch (window) {
    case Window::today: return {};
    case Window::yesterday: return QStringLiteral("yesterday");
    case Window::lastWeek: return QStringLiteral("last_week");
    case Window::lastMonth: return QStringLiteral("last_month");
    }
    return {};
}

// The guards run from least to most known: no load yet, failed load, load without a finished
// report, and finally a ready report. The order matters because load is dereferenced after the
// first guard and report after the third.
ReportCard reportCardOf(Window window, const std::optional<ReportLoad>& load, const QString& rowLabel,
                        const std::optional<QString>& cardSubjectName, const QDateTime& now)
{
    ReportCard card;
    // A load that was never started looks the same as one under way: the default card is the
    // skeleton.
    if (!load || load->status == LoadStatus::loading) return card;
    if (load->status == LoadStatus::error) {
        card.body = ReportCard::Body::error;
        card.tappable = true;
        card.text = QStringLiteral("Couldn't load this report. Tap to retry.");
        return card;
    }
    const std::optional<PeriodActivityReport>& report = load->report;
    // A load can succeed and still bring nothing to show, either because there is no report or
    // because its status isn't ready. That is the empty state, which isn't tappable, unlike the
    // error.
    if (!report || report->status != PeriodReportStatus::ready) {
        card.body = ReportCard::Body::empty;
        card.heading = windowLabel(window) + QStringLiteral(" report");
        switch (window) {
        case Window::yesterday:
            card.text = QStringLiteral("No report for yesterday yet. I compile these overnight, so tomorrow morning will have one.");
            break;
        case Window::lastWeek:
            card.text = QStringLiteral("No report for last week yet. I put these together once the week wraps up, so check back after it closes out.");
            break;
        case Window::lastMonth: card.text = QStringLiteral("Your first monthly report lands after the month closes."); break;
        case Window::today: break;
        }
        return card;
    }
    card.body = ReportCard::Body::ready;
    const bool global = report->scope == PeriodReportScope::global;
    if (global) card.heading = QStringLiteral("Your overall activity");
    else card.heading = nonEmpty(report->title).value_or(windowLabel(window) + QStringLiteral(" report"));
    if (global) {
        card.contextLine = QStringLiteral("This is your overall activity, not just ") + rowLabel + QLatin1Char('.');
    } else {
        // A module report is about the row itself. For other scopes the report's own subject name
        // goes before the card's, and with neither the context line stays empty.
        const std::optional<QString> about = report->scope == PeriodReportScope::module
                                                 ? std::optional(rowLabel)
                                                 : (nonEmpty(report->subjectName) ? report->subjectName : cardSubjectName);
        if (about) card.contextLine = QStringLiteral("For ") + *about;
    }
    // Content fills either the bullets or the text, not both. A ready report without content
    // leaves both empty and still shows its heading.
    if (report->content && !report->content->isEmpty()) {
        if (report->isBulletedContent()) card.bullets = report->bulletLines();
        else card.text = *report->content;
    }
    if (report->generatedAt) card.compiled = QStringLiteral("Compiled ") + briefing::relativeTime(*report->generatedAt, now);
    return card;
}

} // namespace briefing
