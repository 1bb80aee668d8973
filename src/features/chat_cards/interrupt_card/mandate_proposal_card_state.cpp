/*
 * Holds one drafted rule while it is edited, and turns it into display texts and into the spec to
 * send. The three typed texts live beside the working spec and keep their blanks, while urgency,
 * action type and approval are written straight into it. editedSpec() joins the two halves, and
 * the setters here emit changed() only when a value really changes.
 */
#include "features/chat_cards/interrupt_card/mandate_proposal_card_state.h"

#include "theme/ui/kit_enums.h"

namespace {

// Blank places drop out, so the result can be shorter than the input and its indices need not
// match.
QStringList mandateReadablePlaces(const QStringList& places)
{
    QStringList out;
    for (const QString& place : places) {
        const QString readable = mandate_text::humanReadableBoundTo(place);
        if (!readable.isEmpty()) out.append(readable);
    }
    return out;
}

} // namespace

// The three texts are copied from m_working, since spec has been moved from by then; this relies
// on m_working being declared before them.
MandateProposalCardState::MandateProposalCardState(MandateSpec spec, MandateProposalDisposition disposition,
                                                   std::optional<QString> existingRuleName,
                                                   std::optional<QString> extendedRuleName, QStringList addenda,
                                                   QObject* parent)
    : EditableProposalCardState(parent)
    , m_working(std::move(spec))
    , m_disposition(disposition)
    , m_existingRuleName(std::move(existingRuleName))
    , m_extendedRuleName(std::move(extendedRuleName))
    , m_addenda(std::move(addenda))
    , m_name(m_working.name)
    , m_condition(m_working.condition)
    , m_action(m_working.action)
{
}

QString MandateProposalCardState::heading() const
{
    switch (m_disposition) {
    case MandateProposalDisposition::update: return QStringLiteral("Here's the update I drafted");
    case MandateProposalDisposition::extend: return QStringLiteral("Here's what I'd add to the rule");
    case MandateProposalDisposition::create: break;
    }
    return QStringLiteral("Here's the rule I drafted");
}

QString MandateProposalCardState::notice() const
{
    if (m_disposition != MandateProposalDisposition::update) return {};
    const QString name = m_existingRuleName.value_or(QString()).trimmed();
    // A missing name and one made only of blanks are treated alike, so the notice never quotes an
    // empty name.
    if (name.isEmpty()) return QStringLiteral("I found this rule already — I'll update it in place.");
    return QStringLiteral("I found \"%1\" already — I'll update it in place.").arg(name);
}

QString MandateProposalCardState::extendNotice() const
{
    if (m_disposition != MandateProposalDisposition::extend) return {};
    return mandate_text::extendSentence(m_extendedRuleName, m_addenda);
}

QStringList MandateProposalCardState::extendPlaces() const
{
    return m_disposition == MandateProposalDisposition::extend ? mandateReadablePlaces(m_addenda) : QStringList();
}

QStringList MandateProposalCardState::places() const { return mandateReadablePlaces(m_working.boundTo); }

int MandateProposalCardState::priorityTone() const
{
    switch (m_working.priority) {
    case MandateSpecPriority::LOW: return ElegantTone::Info;
    case MandateSpecPriority::HIGH: return ElegantTone::Warning;
    case MandateSpecPriority::URGENT: return ElegantTone::Critical;
    case MandateSpecPriority::MEDIUM: break;
    }
    return ElegantTone::Neutral;
}

QString MandateProposalCardState::actionLabel() const
{
    const MandateSpec spec = editedSpec();
    return mandate_text::deriveActionLabel(spec.action, spec.actionType);
}

void MandateProposalCardState::setPriority(int priority)
{
    // The number comes in as a plain int, so its range is checked before the cast: 0 to 3 pass, -1
    // and 4 are ignored without a signal. This needs LOW to stay the first value and URGENT the
    // last.
    if (priority < MandateSpecPriority::LOW || priority > MandateSpecPriority::URGENT) return;
    if (m_working.priority == priority) return;
    m_working.priority = static_cast<MandateSpecPriority::Value>(priority);
    Q_EMIT changed();
}

void MandateProposalCardState::setActionType(int type)
{
    // Same check for the action types, 0 to 5.
    if (type < MandateActionType::EMPTY_ACTION || type > MandateActionType::ESCALATE) return;
    if (m_working.actionType == type) return;
    // requiresApproval keeps its value here; the default tied to the type is applied when a draft
    // is read from JSON.
    m_working.actionType = static_cast<MandateActionType::Value>(type);
    Q_EMIT changed();
}

void MandateProposalCardState::setRequiresApproval(bool required)
{
    if (m_working.requiresApproval == required) return;
    m_working.requiresApproval = required;
    Q_EMIT changed();
}

MandateSpec MandateProposalCardState::editedSpec() const
{
    // Trimming works on a copy, so a blank just typed at the end of a field is not taken away
    // during editing.
    MandateSpec out = m_working;
    out.name = m_name.trimmed();
    out.condition = m_condition.trimmed();
    out.action = m_action.trimmed();
    return out;
}
