/*
 * Turns a proposed project into the date text and member rows its card shows. The constructor
 * takes over the proposal and copies its name into a separate field, so typing a new name leaves
 * the proposal as it arrived. Date and rows are worked out from that stored proposal on each call.
 */
#include "features/chat_cards/interrupt_card/project_proposal_card_state.h"

#include "utils/json.h"
#include "features/chat_cards/interrupt_card/proposal_text_rules.h"

#include <QVariantMap>

// m_name copies from m_proposal, since the parameter has been moved from by then; this needs
// m_proposal to stay declared before m_name.
ProjectProposalCardState::ProjectProposalCardState(ProjectProposalPayloadV1 proposal, QObject* parent)
    : EditableProposalCardState(parent)
    , m_proposal(std::move(proposal))
    , m_name(m_proposal.spec.name)
{
}

QString ProjectProposalCardState::targetDateText() const
{
    const QString text = m_proposal.spec.targetDate.value_or(QString());
    if (text.trimmed().isEmpty()) return {};
    // A plain date names that day wherever the person is; a time is shown on the local day.
    const QDate day = QDate::fromString(text.trimmed(), Qt::ISODate);
    if (day.isValid()) return proposal_text::shortDate(day);
    if (const std::optional<QDateTime> time = json::parseIsoTime(text.trimmed())) {
        return proposal_text::shortDate(time->toLocalTime().date());
    }
    // Neither parse succeeded: the text comes back with its outer blanks, as only the parsed
    // copies were trimmed.
    return text;
}

QVariantList ProjectProposalCardState::members() const
{
    struct Kind {
        const char* label;
        const char* icon;
    };
    static const QHash<QString, Kind> kinds{
        {QStringLiteral("note"), {"Note", "file"}},
        {QStringLiteral("routine"), {"Scheduled check-in", "clock"}},
        {QStringLiteral("sequence"), {"Follow-up plan", "workflow"}},
        {QStringLiteral("subject"), {"Tracked topic", "search"}},
        {QStringLiteral("task"), {"Task", "squareCheck"}},
    };
    QVariantList out;
    for (const ProjectProposalMemberLink& link : m_proposal.spec.initialMemberLinks) {
        const auto kind = kinds.constFind(link.memberKind);
        // An unlisted kind still gets a row, with its raw kind as label and the "circle" icon.
        const bool known = kind != kinds.constEnd();
        out.append(QVariantMap{
            {QStringLiteral("name"), link.memberName},
            {QStringLiteral("kindLabel"), known ? QString::fromUtf8(kind->label) : link.memberKind},
            {QStringLiteral("icon"), known ? QString::fromUtf8(kind->icon) : QStringLiteral("circle")}});
    }
    return out;
}
