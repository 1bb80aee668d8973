/*
 * Works out, without keeping state, everything the strategy draft cards display. For a
 * first-generation draft, ratificationView gathers accounts, topics, reasons, the shortest cadence
 * and the plan bullets into one map; for a second-generation draft, sheetView splits the streams
 * and lists the routines. The remaining functions turn minutes into wording and clean up what the
 * user typed before it is sent. Blank text counts as missing nearly throughout, so most values are
 * trimmed before they are tested.
 */
#include "features/chat_cards/cards/strategy_draft_rules.h"

#include "config/env_config.h"
#include "features/chat/chat_payloads/strategy_draft_payloads.h"
#include "utils/json.h"

#include <QVariantList>

namespace strategy_draft {

namespace {
// Both the display order of a subject's accounts and the list of accepted platforms: an identifier
// under another key yields no account.
const char* const kDraftPlatformOrder[] = {"twitter", "linkedin", "youtube", "website"};
// Start value for the search for the smallest cadence, 2^30 minutes, far above real ones; it is
// turned into 0 before it leaves minCadenceMinutes.
constexpr int kDraftNoCadence = 1 << 30;
constexpr qsizetype kDraftSummaryLimit = 90;

// Skips missing and blank texts and gives the first real one trimmed, or an empty string when
// there is none.
QString draftFirstTrimmed(const QList<std::optional<QString>>& texts)
{
    for (const auto& text : texts) {
        if (text && !text->trimmed().isEmpty()) return text->trimmed();
    }
    return {};
}

// The reason line: the label in bold italic dark accent, then the server's reasoning, escaped.
QString draftReasonLine(const char* label, const std::optional<QString>& reasoning)
{
    if (!reasoning) return {};
    // The line is rich text, so a "<" in the server's reasoning must be escaped to show as a
    // character. The label goes in as it is and must hold no markup of its own.
    return QStringLiteral("<i><b><font color=\"#B85C2E\">") + QString::fromUtf8(label) + QStringLiteral(" · </font></b>")
           + reasoning->toHtmlEscaped() + QStringLiteral("</i>");
}

// A stream without a cadence gets the default, so the view has a number to start its cadence row
// with.
QVariantMap draftStreamRow(const CommittedStreamRef& stream)
{
    return {{QStringLiteral("id"), stream.id},
            {QStringLiteral("label"), stream.label},
            {QStringLiteral("provider"), stream.provider},
            {QStringLiteral("cadenceMinutes"), stream.cadenceMinutes ? *stream.cadenceMinutes : kDefaultCadenceMinutes}};
}
} // namespace

// Accepts a single string or an array and gives a list either way; other types give an empty list.
// " acme " becomes one entry, "acme"; an array of "a", 3 and " " becomes just "a". A single string
// is never split, so "a, b" stays one entry.
QStringList coerceList(const Json& value)
{
    QStringList out;
    if (value.is_string()) {
        const QString text = json::toQt(value.get<std::string>()).trimmed();
        if (!text.isEmpty()) out << text;
    } else if (value.is_array()) {
        for (const Json& element : value) {
            if (!element.is_string()) continue;
            const QString text = json::toQt(element.get<std::string>()).trimmed();
            if (!text.isEmpty()) out << text;
        }
    }
    return out;
}

// Goes subject by subject, and within a subject in platform order. A handle named by two subjects
// is listed twice, unlike topics, which are made unique.
QList<TrackedAccount> trackedAccounts(const StrategyDraftPayloadV1& draft)
{
    QList<TrackedAccount> out;
    for (const ProposedSubjectManifest& subject : draft.subjects) {
        if (!subject.identifiers || !subject.identifiers->is_object()) continue;
        for (const char* platform : kDraftPlatformOrder) {
            const auto it = subject.identifiers->find(platform);
            if (it == subject.identifiers->end()) continue;
            for (const QString& handle : coerceList(*it)) out.append({handle, QString::fromLatin1(platform)});
        }
    }
    return out;
}

// Collects the subjects' keywords first and then the topics the decisions are bound to, each once,
// in order of first appearance. The comparison is case-sensitive, so "AI" and "ai" are two topics.
QStringList trackedTopics(const StrategyDraftPayloadV1& draft)
{
    QStringList out;
    const auto add = [&out](const QString& topic) {
        if (!out.contains(topic)) out << topic;
    };
    for (const ProposedSubjectManifest& subject : draft.subjects) {
        if (!subject.identifiers || !subject.identifiers->is_object()) continue;
        const auto it = subject.identifiers->find("keywords");
        if (it == subject.identifiers->end()) continue;
        for (const QString& keyword : coerceList(*it)) add(keyword);
    }
    for (const ProposedDecisionManifest& decision : draft.decisions) {
        if (!decision.boundTo) continue;
        for (const QString& entry : *decision.boundTo) {
            // Entries have the form "keyword:topic". The split is at the first colon, so
            // "keyword:a:b" gives "a:b"; entries with another prefix or no colon are passed over.
            const qsizetype colon = entry.indexOf(QLatin1Char(':'));
            if (colon < 0 || entry.left(colon) != QLatin1String("keyword")) continue;
            const QString topic = entry.mid(colon + 1).trimmed();
            if (!topic.isEmpty()) add(topic);
        }
    }
    return out;
}

std::optional<QString> accountsReasoning(const StrategyDraftPayloadV1& draft)
{
    QList<std::optional<QString>> texts;
    for (const ProposedSubjectManifest& subject : draft.subjects) texts << subject.reasoning;
    const QString first = draftFirstTrimmed(texts);
    return first.isEmpty() ? std::nullopt : std::optional<QString>(first);
}

// Reasons for topics are taken from the decisions, whereas those for accounts come from the
// subjects.
std::optional<QString> topicsReasoning(const StrategyDraftPayloadV1& draft)
{
    QList<std::optional<QString>> texts;
    for (const ProposedDecisionManifest& decision : draft.decisions) texts << decision.reasoning;
    const QString first = draftFirstTrimmed(texts);
    return first.isEmpty() ? std::nullopt : std::optional<QString>(first);
}

// Zero and negative cadences are ignored, and 0 is returned when no decision has a positive one.
// Cadences of 1440, 0 and 60 give 60.
int minCadenceMinutes(const StrategyDraftPayloadV1& draft)
{
    int least = kDraftNoCadence;
    for (const ProposedDecisionManifest& decision : draft.decisions) {
        const int minutes = decision.cadence.clampedMinutes;
        if (minutes > 0 && minutes < least) least = minutes;
    }
    return least == kDraftNoCadence ? 0 : least;
}

// Each bound is inclusive and the first match wins: 60 is "every hour", 61 is "every few hours"
// and 241 is already "every day". Zero or less would read as near real-time, so ratificationView
// calls this only for a positive cadence.
QString cadenceWord(int minutes)
{
    if (minutes <= 5) return QStringLiteral("in near real-time");
    if (minutes <= 60) return QStringLiteral("every hour");
    if (minutes <= 240) return QStringLiteral("every few hours");
    if (minutes <= 1440) return QStringLiteral("every day");
    if (minutes <= 10080) return QStringLiteral("every week");
    return QStringLiteral("occasionally");
}

QString cadenceObjectPhrase(bool hasAccounts, bool hasTopics)
{
    if (hasAccounts && hasTopics) return QStringLiteral("these accounts and topics");
    if (hasAccounts) return QStringLiteral("these accounts");
    if (hasTopics) return QStringLiteral("these topics");
    return QStringLiteral("these for you");
}

// Shortens prose to a title by trying a sentence end, then a dash, then a comma. Only the first
// occurrence of each separator is looked at, and the separator is dropped: "Watch rivals, then
// report. Weekly" is cut at position 25 to "Watch rivals, then report".
QString actionSummary(const QString& prose)
{
    const QString s = prose.trimmed();
    if (s.isEmpty()) return s;
    const auto cutAt = [&s](const QString& separator, qsizetype from) -> std::optional<QString> {
        const qsizetype at = s.indexOf(separator);
        // A cut at position 0 would leave an empty title, hence the lower bound of 1 for the first
        // two separators.
        if (at >= from && at <= kDraftSummaryLimit) return s.left(at).trimmed();
        return std::nullopt;
    };
    if (auto cut = cutAt(QStringLiteral(". "), 1)) return *cut;
    if (auto cut = cutAt(QStringLiteral(" — "), 1)) return *cut;
    // A comma counts only from position 36 on, so that a short opening phrase doesn't become the
    // whole title.
    if (auto cut = cutAt(QStringLiteral(", "), 36)) return *cut;
    if (s.size() <= kDraftSummaryLimit) return s;
    // 87 characters and the ellipsis make at most 88, within the limit of 90.
    return s.left(87).trimmed() + QStringLiteral("…");
}

// Lists the actions of all decisions first, then the routines. A bullet can be opened only when
// its full text says more than its title.
QList<PlanBullet> planBullets(const StrategyDraftPayloadV1& draft)
{
    QList<PlanBullet> out;
    for (const ProposedDecisionManifest& decision : draft.decisions) {
        for (const ProposedActionManifest& action : decision.actions) {
            const QString full = action.prose.trimmed();
            const QString title = actionSummary(full);
            // The index is the list's size before the append, so it runs on across actions and
            // routines: two actions and one routine get 0, 1 and 2. The card's set of open bullets
            // refers to these positions.
            out.append({int(out.size()), title, full, std::nullopt, full != title});
        }
    }
    for (const SpawnedRoutineManifest& routine : draft.routines) {
        const QString description = routine.description.trimmed();
        const QString cadence = routine.cadence.trimmed();
        // A routine without a description shows its type as title and as full text, and then can't
        // be expanded.
        out.append({int(out.size()), routine.routineType, description.isEmpty() ? routine.routineType : routine.description,
                    cadence.isEmpty() ? std::nullopt : std::optional<QString>(cadence),
                    !description.isEmpty() && description != routine.routineType});
    }
    return out;
}

QString displayHandle(const QString& handle, const QString& platform)
{
    if (platform == QLatin1String("linkedin") || platform == QLatin1String("twitter")) return QStringLiteral("@") + handle;
    return handle;
}

// An empty string means the platform has no colour of its own here, as for "website".
QString accountBrandColor(const QString& platform)
{
    if (platform == QLatin1String("linkedin")) return QStringLiteral("#0A66C2");
    if (platform == QLatin1String("twitter")) return QStringLiteral("#0F1419");
    if (platform == QLatin1String("youtube")) return QStringLiteral("#CC0000");
    return {};
}

QString heroTitle(const StrategyDraftPayloadV1& draft)
{
    const QString title = draft.goalSummary.value_or(QString()).trimmed();
    return title.isEmpty() ? QStringLiteral("A plan I would put in motion") : title;
}

QString cadenceSentence(int minutes, bool hasAccounts, bool hasTopics)
{
    return QStringLiteral("I can check ") + cadenceObjectPhrase(hasAccounts, hasTopics)
           + QStringLiteral(" <b><font color=\"#B85C2E\">") + cadenceWord(minutes) + QStringLiteral("</font></b>.");
}

QString ribbonByline() { return BrandConfig::appName() + QStringLiteral(" · just now"); }

// The keys are the contract with the view. The shows… flags are worked out here from the same
// lists and cadence as the content, so a section is announced only when it has something to show.
QVariantMap ratificationView(const StrategyDraftPayloadV1& draft)
{
    const QList<TrackedAccount> accounts = trackedAccounts(draft);
    const QStringList topics = trackedTopics(draft);
    QVariantList accountRows;
    for (const TrackedAccount& account : accounts) {
        accountRows << QVariantMap{{QStringLiteral("handle"), account.handle},
                                   {QStringLiteral("platform"), account.platform},
                                   {QStringLiteral("display"), displayHandle(account.handle, account.platform)},
                                   {QStringLiteral("brandColor"), accountBrandColor(account.platform)}};
    }
    QVariantList bulletRows;
    for (const PlanBullet& bullet : planBullets(draft)) {
        bulletRows << QVariantMap{{QStringLiteral("index"), bullet.index},
                                  {QStringLiteral("title"), bullet.title},
                                  {QStringLiteral("fullText"), bullet.fullText},
                                  {QStringLiteral("cadence"), bullet.cadence.value_or(QString())},
                                  {QStringLiteral("expandable"), bullet.expandable}};
    }
    const int cadence = minCadenceMinutes(draft);
    return {{QStringLiteral("byline"), ribbonByline()},
            {QStringLiteral("heroTitle"), heroTitle(draft)},
            {QStringLiteral("accounts"), accountRows},
            {QStringLiteral("topics"), topics},
            {QStringLiteral("accountsWhy"), draftReasonLine("Why these accounts", accountsReasoning(draft))},
            {QStringLiteral("topicsWhy"), draftReasonLine("Why these topics", topicsReasoning(draft))},
            {QStringLiteral("showsTracking"), !accounts.isEmpty() || !topics.isEmpty()},
            {QStringLiteral("showsCadence"), cadence > 0},
            {QStringLiteral("cadenceSentence"), cadence > 0 ? cadenceSentence(cadence, !accounts.isEmpty(), !topics.isEmpty()) : QString()},
            {QStringLiteral("bullets"), bulletRows},
            {QStringLiteral("showsActions"), !bulletRows.isEmpty()},
            {QStringLiteral("narrative"), draft.narrative.trimmed()}};
}

// A field holding only blanks counts as untouched and gives the draft's own text. The result is
// still empty when the draft's text is blank too.
LockInValues lockInValues(const QString& nameField, const QString& noteField, const QString& proposedName,
                          const QString& proposedNarrative)
{
    const QString name = nameField.trimmed();
    const QString narrative = noteField.trimmed();
    return {name.isEmpty() ? proposedName.trimmed() : name, narrative.isEmpty() ? proposedNarrative.trimmed() : narrative};
}

// Empty when the draft starts a plan of its own. The paused sentence is added only to an attach
// notice, never shown alone.
QString attachNoticeText(const StrategyDraftPayloadV2& draft)
{
    if (!draft.attachToStrategy) return {};
    QString text = draft.attachToStrategy->name
                   + QStringLiteral(". Confirming adds this goal to that plan instead of starting a new one.");
    if (draft.attachTargetPaused) {
        text += QStringLiteral(" That plan is paused right now, so this goal will wait until you resume it.");
    }
    return text;
}

QVariantMap sheetView(const StrategyDraftPayloadV2& draft)
{
    QVariantList watch;
    QVariantList calendar;
    // Each stream lands in exactly one of the two lists, and both keep the draft's order.
    for (const CommittedStreamRef& stream : draft.streams) (stream.isCalendar() ? calendar : watch) << draftStreamRow(stream);
    QVariantList routines;
    for (const CommittedRoutineRef& routine : draft.routines) {
        routines << QVariantMap{{QStringLiteral("name"), routine.name},
                                {QStringLiteral("cadenceLabel"), routine.cadenceLabel.trimmed()}};
    }
    return {{QStringLiteral("byline"), ribbonByline()},
            {QStringLiteral("proposedName"), draft.proposedName},
            {QStringLiteral("proposedNarrative"), draft.proposedNarrative},
            {QStringLiteral("attachNotice"), attachNoticeText(draft)},
            {QStringLiteral("watchStreams"), watch},
            {QStringLiteral("calendarStreams"), calendar},
            {QStringLiteral("routines"), routines},
            {QStringLiteral("showsBlocks"), !draft.streams.isEmpty() || !draft.routines.isEmpty()}};
}

// Built on first use and kept for the life of the program, so the returned reference stays valid.
// The picker's rows and the label text both draw on this list and so agree in wording.
const QList<CadencePreset>& cadencePresets()
{
    static const QList<CadencePreset> presets = {{QStringLiteral("Every 15 minutes"), 15},
                                                 {QStringLiteral("Hourly"), 60},
                                                 {QStringLiteral("A few times a day"), 360},
                                                 {QStringLiteral("Once a day"), 1440}};
    return presets;
}

// Presets are tried before the general wording, so 60 gives "Hourly" and 1440 "Once a day".
// Otherwise whole hours are shown as hours: 120 gives "Every 2 hours", while 90 gives "Every 90
// minutes".
QString displayLabelForMinutes(int minutes)
{
    if (minutes < 1) return QStringLiteral("Not checking right now");
    for (const CadencePreset& preset : cadencePresets()) {
        if (preset.minutes == minutes) return preset.label;
    }
    if (minutes < 60) return QStringLiteral("Every %1 minute%2").arg(minutes).arg(minutes == 1 ? "" : "s");
    if (minutes % 60 == 0) {
        const int hours = minutes / 60;
        return QStringLiteral("Every %1 hour%2").arg(hours).arg(hours == 1 ? "" : "s");
    }
    return QStringLiteral("Every %1 minutes").arg(minutes);
}

std::optional<QString> refinementNote(const QVariant& dialogResult, const QString& text)
{
    // The type is checked first because toBool also converts other types, such as the string
    // "true". Only a real true counts as confirmation; an undefined result means the dialog was
    // dismissed.
    if (dialogResult.typeId() != QMetaType::Bool || !dialogResult.toBool()) return std::nullopt;
    const QString note = text.trimmed();
    return note.isEmpty() ? std::nullopt : std::optional<QString>(note);
}

} // namespace strategy_draft
