/*
 * Turns an ad budget payload into the finished strings, tones and rows that the view binds to.
 * setRecord is the single entry: it reads the payload, fills either the two tiles and chip of a
 * spend change or the rows of a budget shift, and then emits changed once. The two delta functions
 * are pure, so they can be called without a section. They treat a starting budget of 0 apart,
 * because no percentage can be taken from it.
 */
#include "ad_budget_section.h"

#include "pending_contents_format.h"

#include "models/pending_action.h"
#include "theme/ui/kit_enums.h"

#include <cmath>

using pending_action::text;
using namespace pending_contents;

namespace {

QString budgetCurrency(const Json& payload) { return firstText(payload, {"currency"}, QStringLiteral("USD")); }

QString shiftKindLabel(const QString& kind)
{
    if (kind == QLatin1String("within-campaign")) return QStringLiteral("Within-campaign reallocation");
    if (kind == QLatin1String("cross-campaign")) return QStringLiteral("Cross-campaign shift");
    return QStringLiteral("Budget shift");
}

// Names one side of a cross-campaign shift: the campaign's name, else its id, else the caller's
// wording.
QString campaignName(const Json& side, const QString& fallback)
{
    const QString name = text(side, "campaignName");
    if (!name.isEmpty()) return name;
    const QString id = text(side, "campaignId");
    return id.isEmpty() ? fallback : id;
}

} // namespace

QPair<QString, int> AdBudgetSection::spendDelta(double current, double proposed)
{
    if (current > 0) {
        // The rounded figure decides the chip, so a change from 1000 to 1003 (0.3%) reads "No
        // change", while 30 to 45 gives "+50%".
        const qint64 change = roundHalfAway((proposed - current) / current * 100);
        if (change == 0) return {QStringLiteral("No change"), ElegantTone::Neutral};
        if (change > 0) return {QLatin1Char('+') + QString::number(change) + QLatin1Char('%'), ElegantTone::Success};
        // The sign is written by hand with kMinus, so the number itself has to be made positive
        // first.
        return {kMinus + QString::number(-change) + QLatin1Char('%'), ElegantTone::Warning};
    }
    // Without a positive current budget the division above is not possible, so a budget that
    // starts now is "New".
    if (proposed > 0) return {QStringLiteral("New"), ElegantTone::Success};
    return {QStringLiteral("No change"), ElegantTone::Neutral};
}

QPair<QString, int> AdBudgetSection::shiftDelta(const QString& currency, double current, double proposed)
{
    const double difference = proposed - current;
    // Equal amounts take the plus sign too: 50 to 50 shows "+0%" in the neutral tone.
    const QString sign = difference < 0 ? kMinus : QStringLiteral("+");
    const int tone = difference > 0 ? ElegantTone::Success : difference < 0 ? ElegantTone::Warning : ElegantTone::Neutral;
    const double magnitude = std::abs(difference);
    if (current > 0) return {sign + QString::number(roundHalfAway(magnitude / current * 100)) + QLatin1Char('%'), tone};
    // Splitting whole cents keeps both parts in step after rounding: 0 to 12.5 USD is 1250 cents,
    // shown as "+$12.50". Other currencies get the bare number without a symbol.
    const qint64 cents = roundHalfAway(magnitude * 100);
    const QString dollar = currency.toUpper() == QLatin1String("USD") ? QStringLiteral("$") : QString();
    // The cents are padded to two digits, so 5 cents reads ".05" and not ".5".
    return {sign + dollar + withThousandsSeparators(cents / 100) + QLatin1Char('.')
                + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0')),
            tone};
}

QVariantMap AdBudgetSection::shiftRow(const QString& label, const QString& currency, double current, double proposed) const
{
    const auto [chip, tone] = shiftDelta(currency, current, proposed);
    return {{QStringLiteral("label"), label},
            {QStringLiteral("amounts"), formatBudget(currency, current) + QStringLiteral(" \u2192 ") + formatBudget(currency, proposed)},
            {QStringLiteral("chip"), chip},
            {QStringLiteral("tone"), tone}};
}

// Rebuilds the section from one record. The rows and the empty text are cleared up front because
// only the within-campaign and cross-campaign branches fill them; an unknown kind therefore shows
// no rows and no empty text.
void AdBudgetSection::setRecord(const Json& record)
{
    const Json p = readRecord(record);
    m_spendChange = pending_action::actionType(record) == QLatin1String("AD_SPEND_CHANGE");
    const QString currency = budgetCurrency(p);
    m_rows.clear();
    m_emptyShifts.clear();
    QStringList context;
    if (const QString platform = adPlatformLabel(text(p, "platform")); !platform.isEmpty()) context << platform;
    if (const QString account = text(p, "adAccountName"); !account.isEmpty()) context << account;

    if (m_spendChange) {
        // The context line grows in the order platform, account, then ad set or kind of shift; an
        // empty platform or account is left out, so no stray separator appears.
        context << adSetLabel(text(p, "adSetName"), text(p, "adSetId"));
        const double current = toDouble(json::findExact(p, "currentDailyBudget"));
        const double proposed = toDouble(json::findExact(p, "proposedDailyBudget"));
        m_today = formatBudget(currency, current);
        m_proposed = formatBudget(currency, proposed);
        const auto [label, tone] = spendDelta(current, proposed);
        m_deltaLabel = label;
        m_deltaTone = tone;
    } else {
        const QString kind = text(p, "kind");
        context << shiftKindLabel(kind);
        m_today.clear();
        m_proposed.clear();
        m_deltaLabel.clear();
        if (kind == QLatin1String("within-campaign")) {
            const Json within = mapAt(p, "withinCampaign");
            const Json* shifts = json::findExact(within, "shifts");
            // A missing list and a value that is no array both become an empty array, which leads
            // to the empty text below.
            const Json list = shifts && shifts->is_array() ? *shifts : Json::array();
            if (list.empty()) m_emptyShifts = QStringLiteral("No shifts in payload.");
            for (const Json& item : list) {
                // An entry that is not an object is read as an empty one, so each entry still gets
                // its row and the count matches the payload.
                const Json shift = item.is_object() ? item : Json::object();
                m_rows << shiftRow(adSetLabel(text(shift, "adSetName"), text(shift, "adSetId")), currency,
                                   toDouble(json::findExact(shift, "currentDailyBudget")),
                                   toDouble(json::findExact(shift, "proposedDailyBudget")));
            }
        } else if (kind == QLatin1String("cross-campaign")) {
            const Json cross = mapAt(p, "crossCampaign");
            const Json from = mapAt(cross, "from");
            const Json to = mapAt(cross, "to");
            // The giving campaign comes first and the receiving one second; both rows are added
            // even when a side is missing from the payload.
            m_rows << shiftRow(QStringLiteral("Pull from · ") + campaignName(from, QStringLiteral("a campaign")), currency,
                               toDouble(json::findExact(from, "currentDailyBudget")),
                               toDouble(json::findExact(from, "proposedDailyBudget")));
            m_rows << shiftRow(QStringLiteral("Send to · ") + campaignName(to, QStringLiteral("another campaign")), currency,
                               toDouble(json::findExact(to, "currentDailyBudget")),
                               toDouble(json::findExact(to, "proposedDailyBudget")));
        }
    }
    m_context = context.join(QStringLiteral(" · "));
    m_reason = text(p, "reason");
    // A payload without a reason gets a sentence that fits its type, so the reason text is not
    // left blank.
    if (m_reason.isEmpty()) {
        m_reason = m_spendChange ? QStringLiteral("Adjust the daily budget on this ad set.")
                                 : QStringLiteral("Approve the proposed budget reallocation.");
    }
    const QString mandate = text(p, "mandateDescription");
    m_rule = mandate.isEmpty() ? QString() : QStringLiteral("From rule: ") + truncate(mandate);
    // Emitted last, since every property shares this signal and bindings read the fields again
    // when it fires.
    Q_EMIT changed();
}
