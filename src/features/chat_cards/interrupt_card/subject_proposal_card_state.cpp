/*
 * Keeps one proposed subject while the person edits it. The name and the aliases live as typed
 * text beside the spec, whereas the category is written straight into it, and editedSpec() merges
 * the text into a copy. The disposition given at construction picks the wording of the heading and
 * the notice.
 */
#include "features/chat_cards/interrupt_card/subject_proposal_card_state.h"

// The name and alias texts are read from m_working, not from the moved-from parameter, so
// m_working must stay declared before them.
SubjectProposalCardState::SubjectProposalCardState(SubjectSpec spec, SubjectProposalDisposition disposition,
                                                   std::optional<QString> existingSubjectName, QObject* parent)
    : EditableProposalCardState(parent)
    , m_working(std::move(spec))
    , m_disposition(disposition)
    , m_existingSubjectName(std::move(existingSubjectName))
    , m_name(m_working.name)
    , m_proposedAliasesText(m_working.aliases.join(QStringLiteral(", ")))
    , m_aliasesText(m_proposedAliasesText)
{
}

QString SubjectProposalCardState::heading() const
{
    return m_disposition == SubjectProposalDisposition::matchExisting
        ? QStringLiteral("I already track this — confirm to keep using it")
        : QStringLiteral("Here's the entity I'm setting up to watch");
}

QString SubjectProposalCardState::notice() const
{
    if (m_disposition != SubjectProposalDisposition::matchExisting) return {};
    // A missing name and a blank one are treated alike and get the wording without quotes.
    const QString name = m_existingSubjectName.value_or(QString()).trimmed();
    if (name.isEmpty()) return QStringLiteral("I already know this — using the existing entry. Confirm to proceed.");
    return QStringLiteral("I already know \"%1\" — using the existing entry. Confirm to proceed.").arg(name);
}

QString SubjectProposalCardState::canonicalText() const
{
    if (!m_working.canonicalId || m_working.canonicalId->trimmed().isEmpty()) return {};
    return QStringLiteral("matched: ") + *m_working.canonicalId;
}

void SubjectProposalCardState::setCategory(int category)
{
    // The check relies on PERSON and OTHER being the lowest and highest category values; it guards
    // the cast below.
    if (category < SubjectSpecCategory::PERSON || category > SubjectSpecCategory::OTHER) return;
    if (m_working.category == category) return;
    m_working.category = static_cast<SubjectSpecCategory::Value>(category);
    Q_EMIT changed();
}

SubjectSpec SubjectProposalCardState::editedSpec() const
{
    SubjectSpec out = m_working;
    out.name = m_name.trimmed();
    // Joining and splitting again would break an alias that holds a comma, so aliases the
    // person did not touch keep their proposed form.
    if (m_aliasesText == m_proposedAliasesText) return out;
    // The copy still holds the proposed aliases, so they go first. "Ann, , Bo," then gives "Ann"
    // and "Bo", and an emptied text gives no aliases.
    out.aliases.clear();
    for (const QString& piece : m_aliasesText.split(QLatin1Char(','))) {
        const QString alias = piece.trimmed();
        if (!alias.isEmpty()) out.aliases.append(alias);
    }
    return out;
}
