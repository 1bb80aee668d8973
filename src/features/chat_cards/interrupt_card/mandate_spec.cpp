/*
 * Reads a drafted rule from JSON, writes it back, and turns its places and action into short
 * phrases for the card. Reading is lenient: names are looked up in the enum tables at the top, and
 * whatever does not fit takes a default. The functions in mandate_text work on their arguments
 * alone and keep nothing between calls except constants built on first use.
 */
#include "features/chat_cards/interrupt_card/mandate_spec.h"

#include "utils/json_read.h"

#include <QRegularExpression>

namespace {

using MandateActionV = MandateActionType;
// The names stand in capitals because fromString raises the incoming text before it looks here.
const json::enums::Entry<MandateActionV::Value> kMandateActionTypes[] = {
    {MandateActionV::EMPTY_ACTION, "EMPTY_ACTION"}, {MandateActionV::NOTIFY, "NOTIFY"},   {MandateActionV::ALERT, "ALERT"},
    {MandateActionV::DRAFT, "DRAFT"},               {MandateActionV::EXECUTE, "EXECUTE"}, {MandateActionV::ESCALATE, "ESCALATE"},
};
// Indexed directly by the enum's value, so order and count must follow MandateActionType::Value:
// DRAFT is 3 and gives "Draft a reply". A new type without a label here would read past the end.
const char* const kMandateActionLabels[] = {"Observe only", "Notify me",   "Alert me",
                                            "Draft a reply", "Take action", "Escalate to a human"};

using MandatePriorityV = MandateSpecPriority;
const json::enums::Entry<MandatePriorityV::Value> kMandatePriorities[] = {
    {MandatePriorityV::LOW, "LOW"}, {MandatePriorityV::MEDIUM, "MEDIUM"}, {MandatePriorityV::HIGH, "HIGH"}, {MandatePriorityV::URGENT, "URGENT"}};

using MandateDispositionV = MandateProposalDisposition;
const json::enums::Entry<MandateDispositionV::Value> kMandateDispositions[] = {
    {MandateDispositionV::create, "create"}, {MandateDispositionV::update, "update"}, {MandateDispositionV::extend, "extend"}};

std::optional<QString> mandateUpper(const std::optional<QString>& text)
{
    // No text stays no text, so the lookup finds nothing and the caller's default applies.
    return text ? std::optional<QString>(text->toUpper()) : std::nullopt;
}

// Each element in its text form; a value that is no list gives none.
QStringList mandateTextList(const Json& obj, std::string_view key)
{
    QStringList out;
    if (const Json* list = json::exact::listIf(obj, key)) {
        for (const Json& item : *list) out.append(json::toText(item));
    }
    return out;
}

} // namespace

MORVANE_WIRE_ENUM_IMPL(MandateActionType, kMandateActionTypes)
MORVANE_WIRE_ENUM_IMPL(MandateSpecPriority, kMandatePriorities)
MORVANE_WIRE_ENUM_IMPL(MandateProposalDisposition, kMandateDispositions)

MandateActionType MandateActionType::fromString(const std::optional<QString>& text)
{
    // "draft" is raised to "DRAFT" and matches; an unknown word such as "archive" becomes NOTIFY,
    // so a misspelt type never turns into one that acts.
    return json::enums::find(mandateUpper(text), kMandateActionTypes).value_or(NOTIFY);
}

QString MandateActionType::label() const { return QString::fromUtf8(kMandateActionLabels[m_value]); }

MandateSpecPriority MandateSpecPriority::fromString(const std::optional<QString>& text)
{
    return json::enums::find(mandateUpper(text), kMandatePriorities).value_or(MEDIUM);
}

QString MandateSpecPriority::label() const { return wire().toLower(); }

MandateProposalDisposition MandateProposalDisposition::fromWire(const std::optional<QString>& text)
{
    // The names of this table are in lower case, so the text is passed as it came and compared
    // without regard to case: "Extend" gives extend.
    return json::enums::find(text, kMandateDispositions, Qt::CaseInsensitive).value_or(create);
}

MandateSpec MandateSpec::fromJson(const Json& obj)
{
    namespace ex = json::exact;
    MandateSpec spec;
    // A list, a number or null gives the defaults: empty texts, NOTIFY, MEDIUM and no approval.
    if (!obj.is_object()) return spec;
    spec.name = ex::optAsText(obj, "name").value_or(QString());
    spec.condition = ex::optAsText(obj, "condition").value_or(QString());
    spec.action = ex::optAsText(obj, "action").value_or(QString());
    spec.description = ex::textIf(obj, "description");
    spec.boundTo = mandateTextList(obj, "boundTo");
    spec.actionType = MandateActionType::fromString(ex::textIf(obj, "actionType"));
    spec.priority = MandateSpecPriority::fromString(ex::textIf(obj, "priority"));
    // Must come after actionType is read, because the fallback asks that type. EXECUTE without the
    // flag gives true, NOTIFY without it gives false, and a flag that is present wins over both.
    spec.requiresApproval = ex::boolIf(obj, "requiresApproval").value_or(spec.actionType.asksFirstByDefault());
    spec.anchorSubjectIds = mandateTextList(obj, "anchorSubjectIds");
    spec.updatesMandateId = ex::textIf(obj, "updatesMandateId");
    spec.extendsMandateId = ex::textIf(obj, "extendsMandateId");
    spec.boundToAddenda = mandateTextList(obj, "boundToAddenda");
    return spec;
}

Json MandateSpec::toJson() const
{
    Json out = Json::object();
    json::put(out, "name", name);
    json::put(out, "condition", condition);
    json::put(out, "action", action);
    json::putIf(out, "description", description);
    out["boundTo"] = json::fromStringList(boundTo);
    json::put(out, "actionType", actionType.wire());
    json::put(out, "priority", priority.wire());
    // Written even when false, so that reading the result again does not fall back to the default
    // of the action type.
    out["requiresApproval"] = requiresApproval;
    out["anchorSubjectIds"] = json::fromStringList(anchorSubjectIds);
    json::putIf(out, "updatesMandateId", updatesMandateId);
    json::putIf(out, "extendsMandateId", extendsMandateId);
    out["boundToAddenda"] = json::fromStringList(boundToAddenda);
    return out;
}

namespace mandate_text {

QString humanReadableBoundTo(const QString& place)
{
    const QString trimmed = place.trimmed();
    if (trimmed.isEmpty()) return {};
    // Only the first two parts count, so "news.layer3.x" reads "News (alerts)". value() gives an
    // empty string for a part that is not there, so "youtube" without a dot reads "YouTube".
    const QStringList parts = trimmed.split(QLatin1Char('.'));
    const QString pipeline = parts.value(0).toLower();
    const QString layer = parts.value(1).toLower();
    if (pipeline.isEmpty()) return place;
    static const QHash<QString, QString> known{
        {QStringLiteral("twitter"), QStringLiteral("Twitter")},     {QStringLiteral("news"), QStringLiteral("News")},
        {QStringLiteral("youtube"), QStringLiteral("YouTube")},     {QStringLiteral("linkedin"), QStringLiteral("LinkedIn")},
        {QStringLiteral("instagram"), QStringLiteral("Instagram")}, {QStringLiteral("facebook"), QStringLiteral("Facebook")},
    };
    // A pipeline outside the table gets a capital first letter: "podcasts.daily" becomes "Podcasts
    // (daily)".
    const QString label = known.value(pipeline, pipeline.left(1).toUpper() + pipeline.mid(1));
    if (layer.isEmpty()) return label;
    const QString layerName = layer == QLatin1String("layer2")   ? QStringLiteral("filter out")
                              : layer == QLatin1String("layer3") ? QStringLiteral("alerts")
                                                                 : layer;
    return label + QStringLiteral(" (") + layerName + QLatin1Char(')');
}

QString deriveActionLabel(const QString& action, MandateActionType type)
{
    QString text = action.trimmed();
    if (text.isEmpty()) return type.label();
    // A blank must follow the mark, so "Send at 9.30, then wait" is cut to "Send at 9.30" and not
    // at the point inside the number.
    static const QRegularExpression clauseEnd(QStringLiteral("[.,;]\\s"));
    if (const QRegularExpressionMatch end = clauseEnd.match(text); end.hasMatch()) {
        text = text.left(end.capturedStart());
    }
    text = text.trimmed();
    static const QRegularExpression leadingJoin(QStringLiteral("^(and|but|or)\\s+"),
                                                QRegularExpression::CaseInsensitiveOption);
    // The pattern is tied to the start, so one joining word goes at most: "and then reply" leaves
    // "then reply". The capital is set afterwards, on the letter that is now first.
    text.remove(leadingJoin);
    if (!text.isEmpty() && !text.at(0).isUpper()) text[0] = text.at(0).toUpper();
    if (text.size() > 40) {
        // The cut at 40 characters goes back to the last blank so that no word is halved: with
        // that blank at index 36, 36 characters remain. A single word longer than 40 has no blank
        // and is cut at 40.
        text = text.left(40);
        const qsizetype blank = text.lastIndexOf(QLatin1Char(' '));
        if (blank > 0) text = text.left(blank);
    }
    // The text can end up empty although the action was not: ". wait" is cut before its first
    // character and gives the type's label.
    return text.isEmpty() ? type.label() : text;
}

QString extendSentence(const std::optional<QString>& extendedRuleName, const QStringList& addenda)
{
    QStringList places;
    for (const QString& addendum : addenda) {
        const QString readable = humanReadableBoundTo(addendum);
        if (!readable.isEmpty()) places.append(readable);
    }
    QString placesText;
    // The count is taken after blank places are dropped, so "news" beside an empty entry reads as
    // one place. Three places read "News, YouTube and Facebook".
    if (places.isEmpty()) {
        placesText = QStringLiteral("a new channel");
    } else if (places.size() == 1) {
        placesText = places.first();
    } else {
        placesText = places.mid(0, places.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + places.last();
    }
    const QString name = extendedRuleName.value_or(QString()).trimmed();
    if (name.isEmpty()) return QStringLiteral("I'm extending this rule — adding %1.").arg(placesText);
    // Both values go into one arg() call, so a rule name that contains "%2" is not filled in by a
    // second pass.
    return QStringLiteral("I'm extending \"%1\" — adding %2.").arg(name, placesText);
}

} // namespace mandate_text
