/*
 * Reads the two JSON reply shapes, the live mentions and the stored dossier, into one view model.
 * fromCurrentMentions() and fromDossierReport() are the entry points; each gathers the total, the
 * platform counts, the date label, the synthesis and the rows through the smaller readers above
 * them. Most fields of the wrong kind are treated as missing and get a fallback. The two row
 * readers fill different fields, and this difference is what later decides between rich and simple
 * rows.
 */
#include "features/reports/mentions_report_view_model.h"

#include "models/reports/report_json_rules.h"

#include <QLocale>

#include <cmath>

namespace {

namespace jx = json::exact;

// Treats an empty text as missing, so callers can fall back with a plain presence test. Text made
// only of spaces is kept.
std::optional<QString> nonEmptyTextAt(const Json& obj, std::string_view key)
{
    std::optional<QString> text = jx::textIf(obj, key);
    if (text && text->isEmpty()) return std::nullopt;
    return text;
}

// Accepts a null object so that callers can pass an optional sub-object straight in. Lower-casing
// lets "Negative" match the lower-case words that MentionsReportContent compares with.
std::optional<QString> lowerTextAt(const Json* obj, std::string_view key)
{
    if (!obj) return std::nullopt;
    const std::optional<QString> text = jx::textIf(*obj, key);
    if (!text) return std::nullopt;
    return text->toLower();
}

// Positive number entries, cut to integers.
MentionCountMap platformCounts(const Json& data)
{
    MentionCountMap out;
    const Json* map = jx::objectIf(data, "byPlatform");
    if (!map) return out;
    for (auto it = map->begin(); it != map->end(); ++it) {
        // Must come before get<double>(), which throws for a value such as a string.
        if (!it.value().is_number()) continue;
        const double value = it.value().get<double>();
        // The count is tested again after the cut: 0.5 passes here but becomes 0 and is dropped
        // below, while 2.9 is kept as 2.
        if (!(value > 0)) continue;
        const std::optional<int> count = mentions_json::asInt(&it.value());
        if (count && *count > 0) out.append({QString::fromStdString(it.key()), *count});
    }
    return out;
}

std::optional<int> truncatedTotal(const Json& data)
{
    const Json* total = jx::at(data, "totalMentions");
    // A total sent as text, such as "12", counts as missing, and the caller's own fallback
    // applies.
    if (!total || !total->is_number()) return std::nullopt;
    return mentions_json::asInt(total);
}

} // namespace

std::optional<int> mentions_json::asInt(const Json* value) { return report_json::asIntValue(value); }

// Unlike platformCounts(), this keeps zero counts. Entries without an integer value are skipped,
// and anything but an object gives an empty map.
MentionCountMap mentions_json::intMap(const Json* value)
{
    MentionCountMap out;
    if (!value || !value->is_object()) return out;
    for (auto it = value->begin(); it != value->end(); ++it)
        if (const std::optional<int> n = asInt(&it.value())) out.append({QString::fromStdString(it.key()), *n});
    return out;
}

int MentionsCounters::countOf(const MentionCountMap& map, const QString& key)
{
    // A linear search with an exact, case-sensitive match; the first entry wins and an absent key
    // counts as 0.
    for (const auto& [name, count] : map)
        if (name == key) return count;
    return 0;
}

MentionsCounters MentionsCounters::fromJson(const Json& json)
{
    return {mentions_json::intMap(jx::at(json, "byType")), mentions_json::intMap(jx::at(json, "bySentiment")),
            mentions_json::asInt(jx::at(json, "urgent")).value_or(0)};
}

MentionsSynthesis MentionsSynthesis::fromLiveSynthesis(const Json* value)
{
    MentionsSynthesis s;
    if (!value || !value->is_object()) return s;
    const Json* analysis = jx::objectIf(*value, "aiAnalysis");
    s.executiveSummary = nonEmptyTextAt(*value, "executiveSummary");
    // The summary beside the analysis is preferred. An empty one counts as missing, so "" outside
    // and "Calm day" inside gives "Calm day".
    if (!s.executiveSummary && analysis) s.executiveSummary = nonEmptyTextAt(*analysis, "executiveSummary");
    if (analysis)
        if (const Json* counters = jx::objectIf(*analysis, "counters")) s.counters = MentionsCounters::fromJson(*counters);
    // Only the live synthesis gets a time. One from a stored dossier has none, so its "Summary
    // updated" line stays empty.
    s.composedAt = report_json::parseDate(*value, "composedAt");
    return s;
}

// Here value is the analysis object itself, so the summary and counters are read directly from it,
// not from a nested "aiAnalysis".
MentionsSynthesis MentionsSynthesis::fromReportAiAnalysis(const Json* value)
{
    MentionsSynthesis s;
    if (!value || !value->is_object()) return s;
    s.executiveSummary = nonEmptyTextAt(*value, "executiveSummary");
    if (const Json* counters = jx::objectIf(*value, "counters")) s.counters = MentionsCounters::fromJson(*counters);
    return s;
}

MentionRowItem MentionRowItem::fromLiveJson(const Json& json)
{
    // Stricter than nonEmptyTextAt(): text of only spaces is dropped too, which lets a blank title
    // be shown as "Untitled mention". Text that passes is returned untrimmed.
    const auto notBlank = [&json](std::string_view key) -> std::optional<QString> {
        std::optional<QString> text = jx::textIf(json, key);
        if (text && text->trimmed().isEmpty()) return std::nullopt;
        return text;
    };
    // The author and content are left unset, which makes MentionsReportContent show these rows as
    // simple ones.
    MentionRowItem row;
    row.id = nonEmptyTextAt(json, "id");
    row.title = notBlank("title");
    row.snippet = notBlank("snippet");
    row.sentiment = lowerTextAt(&json, "sentiment");
    row.sourceUrl = nonEmptyTextAt(json, "sourceUrl");
    row.platform = jx::textIf(json, "platform").value_or(QString());
    row.createdAt = report_json::parseDate(json, "createdAt");
    return row;
}

MentionRowItem MentionRowItem::fromReportJson(const Json& json)
{
    // Sentiment, type, rationale and score sit in this nested object; without it the row is still
    // made, with those four unset.
    const Json* character = jx::objectIf(json, "mentionCharacter");
    MentionRowItem row;
    row.sentiment = lowerTextAt(character, "sentiment");
    row.sourceUrl = nonEmptyTextAt(json, "url");
    row.platform = jx::textIf(json, "platform").value_or(QStringLiteral("news"));
    // The author and content always get a value and the title none, which is the pattern
    // MentionsReportContent recognises as rich. No id is read either, so a tap on such a row can
    // only open its link.
    row.author = jx::textIf(json, "author").value_or(QStringLiteral("Unknown"));
    row.content = jx::textIf(json, "content").value_or(QString());
    if (character) {
        row.type = jx::textIf(*character, "type");
        row.rationale = jx::textIf(*character, "rationale");
        row.relevanceScore = mentions_json::asInt(jx::at(*character, "relevanceScore"));
    }
    return row;
}

MentionsReportViewModel MentionsReportViewModel::fromCurrentMentions(const Json& data, const QDateTime& now)
{
    MentionsReportViewModel vm;
    vm.mentions = report_json::records<MentionRowItem>(data, "mentions", MentionRowItem::fromLiveJson);
    vm.byPlatform = platformCounts(data);
    // A total in the reply wins over the number of rows: a total of 40 with 10 rows reads 40. Only
    // without a usable number are the rows counted.
    vm.totalMentions = truncatedTotal(data).value_or(static_cast<int>(vm.mentions.size()));
    const MentionsSynthesis synthesis = MentionsSynthesis::fromLiveSynthesis(jx::at(data, "synthesis"));
    if (!synthesis.isEmpty()) vm.synthesis = synthesis;
    const std::optional<QDateTime> windowStart = report_json::parseDate(data, "windowStart");
    // The day is taken in local time, as is now below: a start at 23:30 UTC on 1 May is 2 May for
    // a user at UTC+2. Without a start the date is invalid, which reads as "Today".
    const QDate day = windowStart ? windowStart->toLocalTime().date() : QDate();
    if (!day.isValid() || day == now.toLocalTime().date()) vm.dateLabel = QStringLiteral("Today");
    else vm.dateLabel = QLocale(QLocale::English).toString(day, QStringLiteral("MMM d, yyyy"));
    // Tests the local synthesis because vm.synthesis may be unset. With no mentions there is
    // nothing to summarise, so no hint is given.
    if (!synthesis.executiveSummary && vm.totalMentions > 0) vm.pendingHint = QStringLiteral("Summary is being prepared.");
    return vm;
}

MentionsReportViewModel MentionsReportViewModel::fromDossierReport(const Json& data)
{
    MentionsReportViewModel vm;
    // The fallback here is 0, not the number of rows as in the live reply.
    vm.totalMentions = truncatedTotal(data).value_or(0);
    vm.byPlatform = platformCounts(data);
    if (const std::optional<QDateTime> completedAt = report_json::parseDate(data, "completedAt")) {
        const QDate day = completedAt->toLocalTime().date();
        // Pads with zeros, so 7 March 2024 gives "2024-03-07". Without completedAt the label keeps
        // its default.
        vm.dateLabel = QStringLiteral("%1-%2-%3")
                           .arg(day.year(), 4, 10, QLatin1Char('0'))
                           .arg(day.month(), 2, 10, QLatin1Char('0'))
                           .arg(day.day(), 2, 10, QLatin1Char('0'));
    }
    const Json* analysis = jx::objectIf(data, "aiAnalysis");
    // Set even when the analysis is missing, so a present synthesis does not mean that it holds a
    // summary or counters; readers must test those separately.
    vm.synthesis = MentionsSynthesis::fromReportAiAnalysis(analysis);
    const Json* enriched = jx::listIf(data, "enrichedMentions");
    // An empty "enrichedMentions" list counts as missing and gives way to the analysis's
    // "significantMentions". With neither source the rows stay empty.
    if (enriched && !enriched->empty()) vm.mentions = report_json::records<MentionRowItem>(data, "enrichedMentions", MentionRowItem::fromReportJson);
    else if (analysis)
        vm.mentions = report_json::records<MentionRowItem>(*analysis, "significantMentions", MentionRowItem::fromReportJson);
    return vm;
}
