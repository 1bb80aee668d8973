/*
 * Holds one drafted goal while a person edits it and folds the edits back into a GoalSpec. The
 * draft is stored twice, once untouched and once to take the chip choices, while typed texts stay
 * in strings of their own until editedSpec() merges them in. The metric and target summaries go
 * through that merge, the horizon line reads the chip copy directly, and the heading and notice
 * depend on the draft and the existing goal's name alone. Edits announce themselves through the
 * single changed() signal, so one edit refreshes the properties that notify with it.
 */
#include "features/chat_cards/interrupt_card/goal_proposal_card_state.h"

#include "utils/clock.h"
#include "features/chat_cards/interrupt_card/proposal_text_rules.h"

#include <cmath>

namespace {

// Blank counts as missing, so a draft whose updatesGoalId is only spaces is presented as a new
// goal.
bool goalHasText(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }

// Recent: from the moment eight days before today's midnight up to tomorrow's midnight.
bool goalStartIsRecent(const QDateTime& start, const QDateTime& now)
{
    QDateTime midnight = now.toLocalTime();
    midnight.setTime(QTime(0, 0));
    // The count is signed, with today's local midnight as zero: a start at noon three days ago
    // gives -2.5.
    const double days = static_cast<double>(midnight.msecsTo(start)) / 86'400'000.0;
    // Truncation goes toward zero, so -7.9 becomes -7 and still counts, while -8.0 and 1.0 fall
    // outside. Rounding down instead would turn -7.9 into -8 and shorten the range.
    const double whole = std::trunc(days);
    return whole >= -7 && whole <= 0;
}

QString goalDateText(const std::optional<QDateTime>& date) {
    return date ? proposal_text::shortDate(date->toLocalTime().date()) : QStringLiteral("?");
}

} // namespace

// The clock is kept as a plain pointer, so it must outlive this object. The text from
// editableNumber() has to be readable by parseDecimal(), or an untouched numeric goal would start
// out invalid.
GoalProposalCardState::GoalProposalCardState(GoalSpec spec, std::optional<QString> existingGoalName, const Clock& clock,
                                             QObject* parent)
    : QObject(parent)
    , m_clock(&clock)
    , m_drafted(spec)
    , m_working(spec)
    , m_existingGoalName(std::move(existingGoalName))
    , m_name(spec.name)
    , m_metricName(spec.metricName)
    , m_metricUnit(spec.metricUnit.value_or(QString()))
    , m_targetValue(spec.targetValue ? proposal_text::editableNumber(*spec.targetValue) : QString())
    , m_targetDescription(spec.targetDescription.value_or(QString()))
{
}

QString GoalProposalCardState::heading() const
{
    return goalHasText(m_drafted.updatesGoalId) ? QStringLiteral("Here's the update I drafted")
                                                 : QStringLiteral("Here's what I drafted for you");
}

QString GoalProposalCardState::notice() const
{
    if (!goalHasText(m_drafted.updatesGoalId)) return {};
    if (goalHasText(m_existingGoalName)) {
        return QStringLiteral("I found \"%1\" already — I'll update it in place.").arg(m_existingGoalName->trimmed());
    }
    return QStringLiteral("I found this goal already — I'll update it in place.");
}

QString GoalProposalCardState::metricSummary() const
{
    // An emptied name field falls back to the drafted name in editedSpec(), so the unit serves as
    // the title only when the drafted name is blank too.
    const GoalSpec spec = editedSpec();
    const QString name = spec.metricName.trimmed();
    const QString unit = spec.metricUnit.value_or(QString()).trimmed();
    if (name.isEmpty() && unit.isEmpty()) return {};
    const QString direction = spec.metricDirection == GoalMetricDirection::lowerIsBetter
        ? QStringLiteral("Lower is better")
        : QStringLiteral("Higher is better");
    return (name.isEmpty() ? unit : name) + QLatin1Char('\n') + direction;
}

QString GoalProposalCardState::targetSummary() const
{
    const GoalSpec spec = editedSpec();
    if (spec.targetKind == GoalTargetKind::qualitative) return spec.targetDescription.value_or(QString()).trimmed();
    // This tests for presence, not value, so a target of 0 is still shown.
    if (!spec.targetValue) return {};
    QString out = proposal_text::groupedNumber(*spec.targetValue);
    const QString unit = spec.metricUnit.value_or(QString()).trimmed();
    if (!unit.isEmpty()) out += QLatin1Char(' ') + unit;
    return out;
}

QString GoalProposalCardState::horizonSummary() const
{
    switch (m_working.horizonKind) {
    case GoalHorizonKind::lifespanOfAnchor: return QStringLiteral("For this anchor's lifespan");
    case GoalHorizonKind::ongoing: return QStringLiteral("Ongoing");
    case GoalHorizonKind::window: break;
    }
    const auto& start = m_working.horizonStart;
    const auto& end = m_working.horizonEnd;
    if (!start && !end) return {};
    // A start three days back reads "Today" and one nine days back shows its date. With only an
    // end set, the start side becomes "?".
    const QString startText = start && goalStartIsRecent(*start, m_clock->now()) ? QStringLiteral("Today")
                                                                                          : goalDateText(start);
    return startText + QStringLiteral("  →  ") + goalDateText(end);
}

QString GoalProposalCardState::targetValueError() const
{
    // Text left in the value field does not block a qualitative goal, and an empty field means no
    // target value, not an error.
    if (m_working.targetKind != GoalTargetKind::numeric || m_targetValue.trimmed().isEmpty()) return {};
    if (proposal_text::parseDecimal(m_targetValue)) return {};
    return QStringLiteral("Enter a number, such as 1,000.");
}

void GoalProposalCardState::toggleEditing()
{
    m_editing = !m_editing;
    Q_EMIT changed();
}

// Texts are stored as typed, spaces included, and trimmed only on the way out, so the field is not
// rewritten under the cursor. Setting an equal text emits nothing, which stops a field that echoes
// its value from causing another round of updates.
void GoalProposalCardState::setText(QString& field, const QString& text)
{
    if (field == text) return;
    field = text;
    Q_EMIT changed();
}

void GoalProposalCardState::setName(const QString& text) { setText(m_name, text); }
void GoalProposalCardState::setMetricName(const QString& text) { setText(m_metricName, text); }
void GoalProposalCardState::setMetricUnit(const QString& text) { setText(m_metricUnit, text); }
void GoalProposalCardState::setTargetValueText(const QString& text) { setText(m_targetValue, text); }
void GoalProposalCardState::setTargetDescription(const QString& text) { setText(m_targetDescription, text); }

void GoalProposalCardState::setMetricDirection(int direction)
{
    // The number is checked before the cast because callers pass a plain int. The two names must
    // stay the lowest and highest values of the enum; one added beyond them would be ignored here.
    if (direction < GoalMetricDirection::higherIsBetter || direction > GoalMetricDirection::lowerIsBetter) return;
    m_working.metricDirection = static_cast<GoalMetricDirection::Value>(direction);
    Q_EMIT changed();
}

void GoalProposalCardState::setTargetKind(int kind)
{
    if (kind < GoalTargetKind::numeric || kind > GoalTargetKind::qualitative) return;
    m_working.targetKind = static_cast<GoalTargetKind::Value>(kind);
    Q_EMIT changed();
}

void GoalProposalCardState::setHorizonKind(int kind)
{
    if (kind < GoalHorizonKind::window || kind > GoalHorizonKind::lifespanOfAnchor) return;
    m_working.horizonKind = static_cast<GoalHorizonKind::Value>(kind);
    Q_EMIT changed();
}

GoalSpec GoalProposalCardState::editedSpec() const
{
    // Starting from the chip copy carries over the fields that have no editor on this card,
    // updatesGoalId among them.
    GoalSpec out = m_working;
    out.name = m_name.trimmed();
    const QString metricName = m_metricName.trimmed();
    if (!metricName.isEmpty()) out.metricName = metricName;
    const QString unit = m_metricUnit.trimmed();
    out.metricUnit = unit.isEmpty() ? std::nullopt : std::optional<QString>(unit);
    const QString value = m_targetValue.trimmed();
    // With a drafted 500, an empty field gives no value and "750" gives 750. "abc" enters neither
    // branch, so 500 stays, because m_working.targetValue is not written after construction.
    if (value.isEmpty()) {
        out.targetValue.reset();
    } else if (const std::optional<double> number = proposal_text::parseDecimal(value)) {
        out.targetValue = number;
    }
    const QString description = m_targetDescription.trimmed();
    out.targetDescription = description.isEmpty() ? std::nullopt : std::optional<QString>(description);
    return out;
}
