/*
 * Holds the text rules of a plan sheet as functions without shared state: they turn stored plan
 * values into the lines, chips and names a page shows, and typed input back into values. Several
 * stored values pack their fields into one string separated by "|", and the budget answer uses
 * ":". Incomplete values mostly fall back to a plainer text or an empty result. seedBudget() and
 * budgetAnswer() are a pair and must agree on the answer's format.
 */
#include "features/onboarding/plans/plan_sheet_rules.h"

#include <QDateTime>

#include <algorithm>

namespace plan_sheet {

namespace {

struct ChoiceAlternatives {
    const char* key;
    const char* options[3];
};
// Alternatives offered beside the current value, looked up by the row's key; a row with another
// key gets no more than its current value.
constexpr ChoiceAlternatives kChoiceAlternatives[] = {
    {"channel", {"email", "WhatsApp", "LinkedIn"}},
    {"primary_channel", {"organic social", "paid ads", "email"}},
};

constexpr const char* kMonthAbbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Expects the tone already trimmed and in lower case, as ladderStepLine() passes it. An unlisted
// tone is used as it stands: "gentle" gives "a gentle reminder".
QString sheetTonePhrase(const QString& tone)
{
    if (tone.isEmpty()) return QStringLiteral("a reminder");
    if (tone == QLatin1String("polite")) return QStringLiteral("a friendly reminder");
    if (tone == QLatin1String("firm")) return QStringLiteral("a firmer nudge");
    if (tone == QLatin1String("urgent")) return QStringLiteral("an urgent follow-up");
    return QStringLiteral("a ") + tone + QStringLiteral(" reminder");
}

QString sheetFolded(const QString& text) { return text.trimmed().toLower(); }

} // namespace

QString valueText(const Json& value)
{
    if (value.is_null()) return {};
    return json::toText(value);
}

// Reads day, channel and tone: "3|email|firm" becomes "Day 3: a firmer nudge by email", and "3"
// alone "Day 3: a reminder". Without a day there is no line.
QString ladderStepLine(const QString& step)
{
    const QStringList parts = step.split(QLatin1Char('|'));
    const QString day = parts.value(0).trimmed();
    if (day.isEmpty()) return {};
    const QString channel = parts.size() > 1 ? parts.at(1).trimmed() : QString();
    const QString tone = parts.size() > 2 ? parts.at(2).trimmed().toLower() : QString();
    QString line = QStringLiteral("Day ") + day + QStringLiteral(": ") + sheetTonePhrase(tone);
    if (!channel.isEmpty()) line += QStringLiteral(" by ") + channel;
    return line;
}

QStringList ladderLines(const std::optional<Json>& params)
{
    QStringList lines;
    if (!params || !params->is_object()) return lines;
    std::vector<std::string> keys;
    for (auto it = params->begin(); it != params->end(); ++it) keys.push_back(it.key());
    // The order is that of the key text, not of the day numbers, so "step10" comes before "step2".
    std::sort(keys.begin(), keys.end());
    for (const std::string& key : keys) {
        const QString line = ladderStepLine(valueText(params->at(key)));
        if (!line.isEmpty()) lines << line;
    }
    return lines;
}

// The current value comes first, in its own spelling, and an option differing from it only in case
// is left out: "Email" on a channel row gives Email, WhatsApp, LinkedIn. The selected chip never
// gets the last flag, even on an editable row.
QList<Chip> choiceChips(const PlanSheetRow& row)
{
    const QString current = valueText(row.value);
    QStringList texts;
    if (!current.isEmpty()) texts << current;
    for (const ChoiceAlternatives& entry : kChoiceAlternatives) {
        if (row.key != QLatin1String(entry.key)) continue;
        for (const char* option : entry.options)
            if (QString::fromLatin1(option).toLower() != current.toLower()) texts << QString::fromLatin1(option);
    }
    QList<Chip> chips;
    for (const QString& text : texts) {
        const bool selected = text == current;
        chips.append(Chip{text, selected, row.valueEditable() && !selected});
    }
    return chips;
}

// A value still listing alternatives, such as "email or LinkedIn", is not settled; the spaces
// around "or" keep words like "corporate" from matching.
bool bindingSettled(const QString& value) { return !value.trimmed().isEmpty() && !value.contains(QLatin1String(" or ")); }

// In a content plan "1|Monday|Share a tip" becomes "On Monday: Share a tip"; with fewer than three
// parts the value stays whole. Values that are not split only get a capital first letter.
QString routineText(const QString& value, bool contentPlan)
{
    if (contentPlan && value.contains(QLatin1Char('|'))) {
        const QStringList parts = value.split(QLatin1Char('|'));
        if (parts.size() >= 3) return QStringLiteral("On ") + parts.at(1).trimmed() + QStringLiteral(": ") + parts.at(2).trimmed();
        return value;
    }
    if (value.isEmpty()) return value;
    return value.left(1).toUpper() + value.mid(1);
}

// For a content plan's pillar, "Trust|g1, g2" gives the text "Trust" and the ids g1 and g2, less
// those the sheet itself already carries. Any other value passes through whole, without ids.
TextRow textRow(const PlanSheetRow& row, const PlanSheet& sheet)
{
    const QString value = valueText(row.value);
    if (!sheet.isContentPlan() || !row.key.startsWith(QLatin1String("pillar")) || !value.contains(QLatin1Char('|')))
        return TextRow{value, {}};
    const QStringList parts = value.split(QLatin1Char('|'));
    TextRow out{parts.at(0).trimmed(), {}};
    if (parts.size() > 1) {
        for (const QString& id : parts.at(1).split(QLatin1Char(','))) {
            const QString trimmed = id.trimmed();
            if (!trimmed.isEmpty() && !sheet.goalIds.contains(trimmed)) out.goalIds << trimmed;
        }
    }
    return out;
}

QStringList goalNames(const QStringList& ids, const QHash<QString, QString>& names)
{
    QStringList out;
    // Ids without a known name are skipped, so a failed read of the names shows fewer chips rather
    // than raw ids.
    for (const QString& id : ids)
        if (names.contains(id)) out << names.value(id);
    return out;
}

QStringList titleGoalNames(const PlanSheet& sheet, const QHash<QString, QString>& names)
{
    QStringList out;
    const QString title = sheetFolded(sheet.title);
    // A goal named like the sheet's title, ignoring case and outer spaces, would only repeat it.
    for (const QString& name : goalNames(sheet.goalIds, names))
        if (sheetFolded(name) != title) out << name;
    return out;
}

QString lockedInLine(const std::optional<QString>& approvedAt)
{
    if (!approvedAt) return QStringLiteral("Locked in.");
    const QDateTime at = QDateTime::fromString(*approvedAt, Qt::ISODateWithMs);
    if (!at.isValid()) return QStringLiteral("Locked in.");
    // The day is the user's local one, so a time late in the UTC evening can show as the next day.
    const QDate day = at.toLocalTime().date();
    return QStringLiteral("Locked in on %1 %2.").arg(day.day()).arg(QLatin1String(kMonthAbbreviations[day.month() - 1]));
}

// Accepts whole numbers from zero up, with outer spaces: " 12 " gives 12, while "", "1.5", "-3"
// and a number too large for 64 bits give nothing.
std::optional<qint64> thresholdEntry(const QString& text)
{
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    if (!ok || number < 0) return std::nullopt;
    return number;
}

// "yes:500" seeds yes with the amount 500, a bare "yes" leaves the amount as it was, and an answer
// that is neither yes nor no keeps the seed's defaults.
BudgetSeed seedBudget(const std::optional<QString>& answer)
{
    BudgetSeed seed;
    if (!answer) return seed;
    if (answer->startsWith(QLatin1String("yes"))) {
        seed.yes = true;
        const QStringList parts = answer->split(QLatin1Char(':'));
        if (parts.size() >= 2 && !parts.at(1).trimmed().isEmpty()) seed.amount = parts.at(1).trimmed();
    } else if (*answer == QLatin1String("no")) {
        seed.yes = false;
    }
    return seed;
}

QString budgetAnswer(bool yes, const QString& amount)
{
    if (!yes) return QStringLiteral("no");
    QString digits;
    // Cutting at the first dot keeps decimals from joining the whole number: "1,200.50" gives
    // "yes:1200", not 120050. An amount without digits gives a bare "yes".
    for (const QChar c : amount.section(QLatin1Char('.'), 0, 0))
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    return digits.isEmpty() ? QStringLiteral("yes") : QStringLiteral("yes:") + digits;
}

} // namespace plan_sheet
