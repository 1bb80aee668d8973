/*
 * Turns the free-form analysis of a report into plain maps and lists, and holds the tone, cutting
 * and percentage rules that go with them. flatten is the way in: it builds the overview once, runs
 * one table of section readers for each audited owner, then derives the tab labels. A section
 * reader takes a null pointer or a value of the wrong kind and still returns a map with its list
 * keys present, so the caller needs no check of its own. No state is kept between calls.
 */
#include "features/reports/audit_analysis.h"

#include "utils/json.h"
#include "utils/json_read.h"

#include <algorithm>
#include <cmath>

namespace jx = json::exact;

namespace {

// Folds "no text under this key" into empty text, so a caller cannot tell a missing value from an
// empty one.
QString auditText(const Json& obj, const char* key)
{
    return jx::textIf(obj, key).value_or(QString());
}

// The first of the keys that holds text.
QString auditFirstText(const Json& obj, std::initializer_list<const char*> keys)
{
    // The order of the keys is the order of preference: a later key is read only when the earlier
    // ones gave no text.
    for (const char* key : keys) {
        if (auto text = jx::textIf(obj, key)) return *text;
    }
    return {};
}

// The object items of a list value; nothing for any other kind.
template<typename Fn>
QVariantList auditItems(const Json* list, Fn fn, int limit = -1)
{
    QVariantList out;
    // Null is accepted so that callers can pass the result of a lookup straight in.
    if (!list || !list->is_array()) return out;
    for (const Json& item : *list) {
        // The limit counts the items kept, not those seen: with a limit of 3, a list of one text
        // and four objects gives the first three objects. A negative limit means no limit.
        if (limit >= 0 && out.size() >= limit) break;
        if (item.is_object()) out.append(fn(item));
    }
    return out;
}

// The maps carry a tone as a plain int, so the order of the enum is part of the contract with the
// view: Success 0, Error 1, Warning 2, Secondary 3.
int auditToneInt(AuditTone::Value tone) { return static_cast<int>(tone); }

QVariantMap auditNarrativesSection(const Json* value)
{
    QVariantMap out;
    out.insert(QStringLiteral("items"), auditItems(value && value->is_array() ? value : nullptr, [](const Json& item) {
        const QString trend = auditText(item, "engagementTrend");
        // The match is exact, so "Rising" with a capital gets the Secondary tone. The trend itself
        // is passed on unchanged either way.
        const AuditTone::Value tone = trend == QLatin1String("rising")      ? AuditTone::Success
                                      : trend == QLatin1String("declining") ? AuditTone::Error
                                                                            : AuditTone::Secondary;
        return QVariantMap{{QStringLiteral("narrative"), auditText(item, "narrative")},
                           {QStringLiteral("trend"), trend},
                           {QStringLiteral("trendTone"), auditToneInt(tone)},
                           {QStringLiteral("description"), auditText(item, "description")},
                           {QStringLiteral("recommendation"), auditText(item, "recommendation")}};
    }));
    return out;
}

QVariantMap auditOpportunitiesSection(const Json* value)
{
    struct Group {
        const char* key;
        const char* title;
        AuditTone::Value tone;
    };
    // The order of this table is the order in which the groups reach the view.
    static const Group groups[] = {{"captured", "Captured", AuditTone::Success},
                                   {"missed", "Missed", AuditTone::Error},
                                   {"upcoming", "Upcoming", AuditTone::Warning}};
    QVariantList out;
    if (value && value->is_object()) {
        for (const Group& g : groups) {
            const QVariantList items = auditItems(jx::listIf(*value, g.key), [](const Json& item) {
                // One reader serves all three groups, so the detail comes from the first of these
                // keys that holds text.
                return QVariantMap{{QStringLiteral("topic"), auditText(item, "topic")},
                                   {QStringLiteral("detail"), auditFirstText(item, {"details", "reason", "suggestedAction"})}};
            });
            // A group without object items is left out, which spares the view a heading over
            // nothing; the result holds from zero to three groups.
            if (items.isEmpty()) continue;
            out.append(QVariantMap{{QStringLiteral("title"), QString::fromLatin1(g.title)},
                                   {QStringLiteral("tone"), auditToneInt(g.tone)},
                                   {QStringLiteral("items"), items}});
        }
    }
    return {{QStringLiteral("groups"), out}};
}

QVariantMap auditPostItem(const Json& item)
{
    // Unlike the other fields, which take text only, the content is converted to text from
    // whatever kind it has. A missing content gives an empty post, not a dropped one.
    const Json* content = jx::at(item, "content");
    return {{QStringLiteral("content"), audit_analysis::cutPost(content ? json::toText(*content) : QString())},
            {QStringLiteral("why"), auditFirstText(item, {"whyItWorked", "whyItFailed"})}};
}

QVariantMap auditContentSection(const Json* value)
{
    // The defaults go in first so that the early return below still hands the view every key it
    // binds.
    QVariantMap out{{QStringLiteral("best"), QVariantList()}, {QStringLiteral("under"), QVariantList()},
                    {QStringLiteral("hasMix"), false}, {QStringLiteral("mix"), QString()}};
    if (!value || !value->is_object()) return out;
    out.insert(QStringLiteral("best"), auditItems(jx::listIf(*value, "bestPerformingPosts"), &auditPostItem, 3));
    out.insert(QStringLiteral("under"), auditItems(jx::listIf(*value, "underperformingPosts"), &auditPostItem, 3));
    if (const Json* mix = jx::objectIf(*value, "contentMix")) {
        // This tells that the object exists; the recommendation beside it may still be empty.
        out.insert(QStringLiteral("hasMix"), true);
        out.insert(QStringLiteral("mix"), auditText(*mix, "recommendation"));
    }
    return out;
}

QVariantMap auditAudienceSection(const Json* value)
{
    QVariantMap out{{QStringLiteral("profile"), QString()}, {QStringLiteral("hasSentiment"), false},
                    {QStringLiteral("shares"), QVariantList()}, {QStringLiteral("labels"), QStringList()},
                    {QStringLiteral("risks"), QStringList()}};
    if (!value || !value->is_object()) return out;
    out.insert(QStringLiteral("profile"), auditText(*value, "audienceProfile"));
    if (const Json* breakdown = jx::objectIf(*value, "sentimentBreakdown")) {
        // A breakdown without a positive sum leaves hasSentiment false and both lists empty. The
        // shares and the labels run in the same order, positive, neutral, negative, and must stay
        // that way to match by index.
        if (auto s = audit_analysis::sentimentOf(*breakdown)) {
            out.insert(QStringLiteral("hasSentiment"), true);
            out.insert(QStringLiteral("shares"), QVariantList{s->positiveShare, s->neutralShare, s->negativeShare});
            out.insert(QStringLiteral("labels"), s->labels);
        }
    }
    QStringList risks;
    if (const Json* list = jx::listIf(*value, "riskSignals")) {
        // Signals of every kind are kept as text here, whereas auditItems would drop those that
        // are not objects.
        for (const Json& signal : *list) risks.append(json::toText(signal));
    }
    out.insert(QStringLiteral("risks"), risks);
    return out;
}

QVariantMap auditRecommendationsSection(const Json* value)
{
    QVariantMap out;
    out.insert(QStringLiteral("items"), auditItems(value && value->is_array() ? value : nullptr, [](const Json& item) {
        const QString priority = auditText(item, "priority");
        // Only the comparison uses the lower-case form, so "High" and "HIGH" both get the Warning
        // tone; the view receives the upper-case form.
        const QString lower = priority.toLower();
        const AuditTone::Value tone = lower == QLatin1String("critical") ? AuditTone::Error
                                      : lower == QLatin1String("high")   ? AuditTone::Warning
                                                                         : AuditTone::Secondary;
        return QVariantMap{{QStringLiteral("priority"), priority.toUpper()},
                           {QStringLiteral("tone"), auditToneInt(tone)},
                           {QStringLiteral("action"), auditText(item, "action")},
                           {QStringLiteral("rationale"), auditText(item, "rationale")}};
    }));
    return out;
}

QVariantMap auditOwnerContent(const Json* analysis, const QString& ownerId)
{
    using Reader = QVariantMap (*)(const Json*);
    struct Section {
        const char* analysisKey;
        const char* name;
        Reader read;
    };
    // The first name is the key in the analysis, the second the key the view reads; they differ
    // for "content" and "audience".
    static const Section sections[] = {{"narratives", "narratives", &auditNarrativesSection},
                                       {"opportunities", "opportunities", &auditOpportunitiesSection},
                                       {"contentEffectiveness", "content", &auditContentSection},
                                       {"audienceIntelligence", "audience", &auditAudienceSection},
                                       {"recommendations", "recommendations", &auditRecommendationsSection}};
    const std::string owner = ownerId.toStdString();
    QVariantMap out;
    for (const Section& s : sections) {
        const Json* byOwner = analysis ? jx::objectIf(*analysis, s.analysisKey) : nullptr;
        const Json* value = byOwner ? json::findExact(*byOwner, owner) : nullptr;
        // The key's presence decides, not its value: an owner whose entry is of the wrong kind has
        // a shown section with nothing in it.
        const bool shown = byOwner && byOwner->contains(owner);
        QVariantMap section = s.read(value);
        section.insert(QStringLiteral("shown"), shown);
        out.insert(QString::fromLatin1(s.name), section);
    }
    return out;
}

QVariantMap auditOverviewOf(const Json* analysis)
{
    // Without an analysis this is the only key. Likewise "verdict" and "overlap" exist only when
    // "hasCompetitive" is true, so the view has to test the flags first.
    QVariantMap out{{QStringLiteral("hasAnalysis"), analysis != nullptr}};
    if (!analysis) return out;
    out.insert(QStringLiteral("headline"), auditText(*analysis, "dashboardTeaser").trimmed());
    out.insert(QStringLiteral("briefing"),
               jx::textIf(*analysis, "executiveBriefing").value_or(QStringLiteral("No briefing available.")));
    const Json* competitive = jx::objectIf(*analysis, "competitiveAnalysis");
    out.insert(QStringLiteral("hasCompetitive"), competitive != nullptr);
    if (competitive) {
        out.insert(QStringLiteral("verdict"), auditText(*competitive, "headToHeadVerdict"));
        out.insert(QStringLiteral("overlap"), auditItems(jx::listIf(*competitive, "narrativeOverlap"), [](const Json& item) {
            return QVariantMap{{QStringLiteral("topic"), auditText(item, "topic")},
                               {QStringLiteral("insight"), auditText(item, "insight")}};
        }));
    }
    return out;
}

} // namespace

// The comparison is case-sensitive, and an empty status, as for a page with no report yet, falls
// to Warning too.
AuditTone::Value audit_analysis::statusTone(const QString& status)
{
    if (status == QLatin1String("COMPLETED")) return AuditTone::Success;
    if (status == QLatin1String("FAILED")) return AuditTone::Error;
    return AuditTone::Warning;
}

QString audit_analysis::cutPost(const QString& text)
{
    constexpr int kPostLength = 100;
    if (text.size() <= kPostLength) return text;
    // The dots come on top of the limit: a text of 150 characters becomes 103 long, while one of
    // exactly 100 is returned whole.
    return text.left(kPostLength) + QStringLiteral("...");
}

// Values of 60, 30 and 30 sum to 120, so the shares are 50, 25 and 25 while the labels still print
// 60%, 30% and 30%. Since each share is rounded by itself, they need not add up to 100: three
// equal values give 33 each.
std::optional<audit_analysis::Sentiment> audit_analysis::sentimentOf(const Json& breakdown)
{
    auto number = [&breakdown](const char* key) {
        const Json* v = jx::at(breakdown, key);
        // A missing value or one that is not a number counts as 0, so a partial breakdown still
        // gives a bar.
        return v && v->is_number() ? v->get<double>() : 0.0;
    };
    const double positive = number("positive");
    const double neutral = number("neutral");
    const double negative = number("negative");
    const double sum = positive + neutral + negative;
    // Written as a negation so that a sum that is not a number is turned away as well; the
    // division below relies on it.
    if (!(sum > 0)) return std::nullopt;
    // A negative value would give a negative width, so it is held at 0: -10, 60 and 50 become 0,
    // 60 and 50.
    auto share = [sum](double v) { return std::max(0, static_cast<int>(std::lround(v / sum * 100))); };
    auto label = [](const char* name, double v) {
        return QString::fromLatin1(name) + QString::number(std::lround(v)) + QLatin1Char('%');
    };
    Sentiment s;
    s.positiveShare = share(positive);
    s.neutralShare = share(neutral);
    s.negativeShare = share(negative);
    s.labels = {label("Positive ", positive), label("Neutral ", neutral), label("Negative ", negative)};
    return s;
}

audit_analysis::Layout audit_analysis::flatten(const AuditReport& report)
{
    Layout out;
    const Json* analysis = report.aiAnalysis.get();
    out.overview = auditOverviewOf(analysis);
    // The empty id stands in when no owner is listed, so the owners list has at least one entry.
    const QStringList owners = report.auditedUserIds.isEmpty() ? QStringList{QString()} : report.auditedUserIds;
    for (const QString& owner : owners) out.owners.append(auditOwnerContent(analysis, owner));
    // Tab 0 is the overview and tab n shows owner n - 1, the first owner being "You". With three
    // owners of whom only the last is named "Acme", the tabs are "Overview", "You", "Competitor
    // 1", "Acme".
    if (report.auditedUserIds.size() > 1) {
        out.tabs << QStringLiteral("Overview") << QStringLiteral("You");
        for (int i = 1; i < report.auditedUserIds.size(); ++i) {
            // A name sent as null or empty text would leave a blank tab: it reads as no name.
            const QString name = report.auditedUserName(report.auditedUserIds.at(i)).value_or(QString());
            out.tabs << (name.isEmpty() ? QStringLiteral("Competitor ") + QString::number(i) : name);
        }
    }
    return out;
}
