/*
 * Turns display records into the QVariantMaps that the QML side draws, and holds the text and
 * grouping rules behind them. An onboarding proposal becomes a ratification record, whose
 * toVariant gives a map that ratificationSections then reads back by key to list the accordion
 * sections. The key strings are therefore a contract between those two functions: a key renamed on
 * one side only makes its section lose its count or vanish, with no error. Nothing here keeps
 * state apart from two constant lookup tables.
 */
#include "features/chat_cards/strategist/strategist_display.h"

#include "theme/ui/layout_helpers.h"

#include <QHash>

QVariantMap QuestionCardDisplay::toVariant() const
{
    // The kind goes out as a plain int, the form in which a view can compare it with the enum. A
    // missing progressLabel becomes an empty string, so a reader of the map cannot tell absent
    // from empty.
    return {{QStringLiteral("kind"), int(StrategistDisplayKind::Question)},
            {QStringLiteral("question"), question},
            {QStringLiteral("options"), options},
            {QStringLiteral("recommendedIndex"), recommendedIndex},
            {QStringLiteral("reasoning"), reasoning},
            {QStringLiteral("reasoningSource"), reasoningSource},
            {QStringLiteral("progressLabel"), progressLabel.value_or(QString())},
            {QStringLiteral("caption"), caption},
            {QStringLiteral("busy"), busy}};
}

QVariantMap StrategyRatificationDisplay::toVariant() const
{
    // The account structs are not types QML can read, so each level is rebuilt as a list of plain
    // maps. Group order and account order are kept.
    QVariantList groups;
    for (const RatificationAccountGroup& group : accountGroups) {
        QVariantList accounts;
        for (const RatificationAccount& account : group.accounts) {
            accounts << QVariantMap{{QStringLiteral("kind"), account.kind}, {QStringLiteral("label"), account.label}};
        }
        groups << QVariantMap{{QStringLiteral("label"), group.label}, {QStringLiteral("accounts"), accounts}};
    }
    return {{QStringLiteral("kind"), int(StrategistDisplayKind::Ratification)},
            {QStringLiteral("title"), title},
            {QStringLiteral("summary"), summary},
            {QStringLiteral("accountGroups"), groups},
            {QStringLiteral("cadenceText"), cadenceText},
            {QStringLiteral("actions"), actions},
            {QStringLiteral("body"), body},
            {QStringLiteral("primaryLabel"), primaryLabel},
            {QStringLiteral("secondaryLabel"), secondaryLabel}};
}

namespace strategist {

namespace {
// The nearest whole number of units, halves going up.
int strategistNearestUnits(int minutes, int unit) { return (minutes + unit / 2) / unit; }

// Also decides what counts as a brand: a kind without an entry here is drawn as neutral by
// chipStyle. Keys match by exact case, so "LinkedIn" would not be found. The table is built on the
// first call and shared afterwards.
const QHash<QString, QString>& strategistBrandColors()
{
    static const QHash<QString, QString> colors{
        {QStringLiteral("linkedin"), QStringLiteral("#0A66C2")}, {QStringLiteral("twitter"), QStringLiteral("#0F1419")},
        {QStringLiteral("x"), QStringLiteral("#0F1419")},        {QStringLiteral("youtube"), QStringLiteral("#CC0000")},
        {QStringLiteral("facebook"), QStringLiteral("#1877F2")}, {QStringLiteral("instagram"), QStringLiteral("#C13584")},
        {QStringLiteral("reddit"), QStringLiteral("#FF4500")},   {QStringLiteral("whatsapp"), QStringLiteral("#25D366")}};
    return colors;
}

QString strategistNeutralIcon(const QString& kind)
{
    static const QHash<QString, QString> icons{
        {QStringLiteral("news"), QStringLiteral("newspaper")},
        {QStringLiteral("keyword"), QStringLiteral("search")},
        {QStringLiteral("keyword-intent"), QStringLiteral("lightbulb")},
        {QStringLiteral("keyword-competitor"), QStringLiteral("star")},
        {QStringLiteral("trend"), QStringLiteral("chartColumn")},
        {QStringLiteral("business-app"), QStringLiteral("monitor")},
        {QStringLiteral("shopify"), QStringLiteral("rocket")},
        {QStringLiteral("unsupported"), QStringLiteral("circleAlert")}};
    return icons.value(kind, QStringLiteral("globe"));
}
} // namespace

// Each range is tested only after the smaller ones have been ruled out, so the order of the checks
// matters. Rounding can reach the next unit's size without changing the wording: 1439 minutes
// gives (1439 + 30) / 60 = 24 and reads "every 24 hours", while 1440 reads "once a day".
QString humanizeCadenceMinutes(int minutes)
{
    if (minutes <= 1) return QStringLiteral("I'll check in nearly real-time.");
    if (minutes <= 90) return QStringLiteral("I'll check in every %1 minutes.").arg(minutes);
    // The plural is right for every value that gets here: the smallest, 91, gives (91 + 30) / 60 =
    // 2.
    if (minutes < 1440) return QStringLiteral("I'll check in every %1 hours.").arg(strategistNearestUnits(minutes, 60));
    if (minutes < 10080) {
        // From 1440 to 2159 minutes this is 1, hence the singular wording; 2160 gives (2160 + 720)
        // / 1440 = 2. The weeks below work alike, turning to 2 at 15120 minutes.
        const int days = strategistNearestUnits(minutes, 1440);
        return days > 1 ? QStringLiteral("I'll check in every %1 days.").arg(days) : QStringLiteral("I'll check in once a day.");
    }
    const int weeks = strategistNearestUnits(minutes, 10080);
    return weeks > 1 ? QStringLiteral("I'll check in every %1 weeks.").arg(weeks) : QStringLiteral("I'll check in weekly.");
}

StrategyRatificationDisplay onboardingProposalToRatification(const OnboardingProposalParts& parts)
{
    StrategyRatificationDisplay display;
    display.title = parts.name.isEmpty() ? QStringLiteral("Here's the plan I'd run for you.") : parts.name;
    display.summary = parts.narrative;
    // An absent list and an empty one both leave accountGroups empty, which makes
    // ratificationSections drop the tracking section instead of drawing an empty one.
    if (parts.subjectNames && !parts.subjectNames->isEmpty()) {
        RatificationAccountGroup group{QStringLiteral("WHAT I'LL WATCH"), {}};
        for (const QString& name : *parts.subjectNames) group.accounts.append({QStringLiteral("keyword"), name});
        display.accountGroups.append(group);
    }
    if (parts.routineDescriptions) display.actions = *parts.routineDescriptions;
    // Zero and negative cadences count as not set yet, so they must be caught here:
    // humanizeCadenceMinutes would word them as nearly real-time. A value of 1 does get that
    // wording.
    display.cadenceText = !parts.cadenceMinutes || *parts.cadenceMinutes < 1
                              ? QStringLiteral("I'll set the cadence once we lock this in. You can always retune it from the Strategy page.")
                              : humanizeCadenceMinutes(*parts.cadenceMinutes);
    // The advisory comes first, then the warnings in their given order, parted by blank lines.
    // Blank texts are skipped, so they leave no empty paragraph or bare "Heads-up: ". With no
    // notes at all, the body repeats the narrative that is also the summary.
    QStringList notes;
    if (parts.advisory && !parts.advisory->trimmed().isEmpty()) notes << parts.advisory->trimmed();
    for (const OnboardingCompetitionWarning& warning : parts.warnings) {
        if (!warning.reason.trimmed().isEmpty()) notes << QStringLiteral("Heads-up: ") + warning.reason.trimmed();
    }
    display.body = notes.isEmpty() ? parts.narrative : notes.join(QStringLiteral("\n\n"));
    display.primaryLabel = QStringLiteral("Lock it in");
    display.secondaryLabel = QStringLiteral("Tweak something");
    return display;
}

QVariantList ratificationSections(const QVariantMap& display)
{
    // Keys, titles and icon names are read as Latin-1, so a literal passed here has to stay within
    // plain ASCII; a UTF-8 dash or quote would come out garbled.
    const auto section = [](RatificationSection::Value part, const char* key, const char* title, int count, const char* icon) {
        return QVariantMap{{QStringLiteral("key"), QString::fromLatin1(key)},
                           {QStringLiteral("part"), int(part)},
                           {QStringLiteral("title"), QString::fromLatin1(title)},
                           {QStringLiteral("count"), count},
                           {QStringLiteral("icon"), QString::fromLatin1(icon)}};
    };
    QVariantList out;
    const QVariantList groups = display.value(QStringLiteral("accountGroups")).toList();
    if (!groups.isEmpty()) {
        // Counts accounts across all groups, not the groups: two groups of 3 and 2 accounts give
        // 5. Groups without accounts still get the section, with -1 in place of a zero.
        int accounts = 0;
        for (const QVariant& group : groups) accounts += int(group.toMap().value(QStringLiteral("accounts")).toList().size());
        out << section(RatificationSection::Track, "track", "What I will track for you", accounts >= 1 ? accounts : -1, "globe");
    }
    out << section(RatificationSection::Cadence, "cadence", "How often I will check", -1, "clock");
    // The record stores a QStringList, which toList converts; a missing key gives an empty list
    // and so no section. Cadence and narrative are added regardless of their text.
    const int actions = int(display.value(QStringLiteral("actions")).toList().size());
    if (actions > 0) out << section(RatificationSection::Actions, "actions", "What I will do", actions, "workflow");
    out << section(RatificationSection::Narrative, "narrative", "Why I think this will work", -1, "lightbulb");
    return out;
}

QVariantMap chipStyle(const QString& kind)
{
    const QString color = strategistBrandColors().value(kind);
    // The provider asset is looked up for brand kinds only, and stays empty if there is none. The
    // neutral icon is filled in either way, so a brand without an asset still has "globe" to fall
    // back on.
    const QString asset = color.isEmpty() ? QString() : layout::providerIconAsset(kind).value_or(QString());
    return {{QStringLiteral("brand"), !color.isEmpty()},
            {QStringLiteral("color"), color},
            {QStringLiteral("providerIcon"), asset},
            {QStringLiteral("icon"), strategistNeutralIcon(kind)}};
}

} // namespace strategist
