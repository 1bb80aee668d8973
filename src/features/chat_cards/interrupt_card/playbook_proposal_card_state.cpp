/*
 * Turns a drafted rule and its disposition into the texts and flags a card binds to, and takes the
 * person's edits back into a JSON answer. The disposition is fixed at construction and decides
 * which heading, notice, merge text and conflict list are non-empty. Typed text lives in m_content
 * and the chosen scope in m_working, and the two are joined only when editedPayload() builds the
 * answer. The setters here emit changed() only for a real change.
 */
#include "features/chat_cards/interrupt_card/playbook_proposal_card_state.h"

#include "utils/json.h"
#include "features/chat_cards/interrupt_card/proposal_text_rules.h"

#include <QVariantMap>

// m_content is read from m_working, not from spec, which has already been moved from by then. This
// relies on m_working being declared before m_content.
PlaybookProposalCardState::PlaybookProposalCardState(PlaybookSpec spec, PlaybookProposalDisposition disposition,
                                                     std::optional<QString> existingNoteContent,
                                                     QList<PlaybookConflict> conflicts, QObject* parent)
    : EditableProposalCardState(parent)
    , m_working(std::move(spec))
    , m_disposition(disposition)
    , m_existingNoteContent(std::move(existingNoteContent))
    , m_conflicts(std::move(conflicts))
    , m_content(m_working.content)
{
}

QString PlaybookProposalCardState::heading() const
{
    switch (m_disposition) {
    case PlaybookProposalDisposition::mergeIntoExisting: return QStringLiteral("Here's the merge I drafted");
    case PlaybookProposalDisposition::conflictsWithExisting:
        return QStringLiteral("This contradicts a rule you already have");
    case PlaybookProposalDisposition::create: break;
    }
    return QStringLiteral("Here's the rule I'm capturing");
}

QString PlaybookProposalCardState::mergeNotice() const
{
    if (m_disposition != PlaybookProposalDisposition::mergeIntoExisting) return {};
    return QStringLiteral("I found a related rule already — this expands it. Confirm to merge.");
}

QString PlaybookProposalCardState::conflictNotice() const
{
    if (m_disposition != PlaybookProposalDisposition::conflictsWithExisting) return {};
    return QStringLiteral("This contradicts an existing rule. Pick which is canonical.");
}

QString PlaybookProposalCardState::scopeChipText() const
{
    return m_working.scopeLabel();
}

bool PlaybookProposalCardState::anchored() const
{
    // An id of blanks counts as no anchor, so the rule reads as generic.
    return m_working.subjectId && !m_working.subjectId->trimmed().isEmpty();
}

QString PlaybookProposalCardState::anchorText() const
{
    if (!anchored()) return QStringLiteral("Generic (applies broadly)");
    // An id "3f2a9c1e-77b0" gives "Subject 3f2a9c1e…".
    return QStringLiteral("Subject ") + m_working.subjectId->left(8) + QStringLiteral("…");
}

bool PlaybookProposalCardState::hasValidityDates() const
{
    // A validity object with neither end set counts as no dates.
    return m_working.validity && (m_working.validity->from || m_working.validity->until);
}

QString PlaybookProposalCardState::validityText() const
{
    if (!hasValidityDates()) return QStringLiteral("No sunset date set");
    QStringList parts;
    if (const auto& from = m_working.validity->from) {
        // The day is taken after conversion to local time, so 23:30 UTC on 5 January reads as 6
        // January one hour east.
        parts.append(QStringLiteral("From ") + proposal_text::shortDate(from->toLocalTime().date()));
    }
    if (const auto& until = m_working.validity->until) {
        parts.append(QStringLiteral("Until ") + proposal_text::shortDate(until->toLocalTime().date()));
    }
    return parts.join(QStringLiteral("  ·  "));
}

QString PlaybookProposalCardState::mergeBefore() const
{
    if (m_disposition != PlaybookProposalDisposition::mergeIntoExisting) return {};
    return m_existingNoteContent.value_or(QString()).trimmed();
}

QVariantList PlaybookProposalCardState::conflicts() const
{
    QVariantList out;
    if (m_disposition != PlaybookProposalDisposition::conflictsWithExisting) return out;
    for (const PlaybookConflict& conflict : m_conflicts) {
        out.append(QVariantMap{{QStringLiteral("content"), conflict.content},
                               {QStringLiteral("reason"), conflict.reason.trimmed()}});
    }
    return out;
}

bool PlaybookProposalCardState::showsResolution() const
{
    // With no conflicts listed the choice stays hidden, yet editedPayload() still sends the
    // current resolution, keepNew unless set.
    return m_disposition == PlaybookProposalDisposition::conflictsWithExisting && !m_conflicts.isEmpty();
}

void PlaybookProposalCardState::setScope(int scope)
{
    // The value arrives as a plain int, so it is checked before the cast; an out-of-range one
    // leaves the scope as it was.
    if (scope < PlaybookScope::business || scope > PlaybookScope::custom) return;
    if (m_working.scope == scope) return;
    // Validity dates are left alone, so going from temporary to another scope and back shows the
    // same dates again.
    m_working.scope = static_cast<PlaybookScope::Value>(scope);
    Q_EMIT changed();
}

void PlaybookProposalCardState::setResolution(int resolution)
{
    if (resolution < PlaybookConflictResolution::keepNew || resolution > PlaybookConflictResolution::keepBoth) return;
    if (m_resolution == resolution) return;
    m_resolution = static_cast<PlaybookConflictResolution::Value>(resolution);
    Q_EMIT changed();
}

Json PlaybookProposalCardState::editedPayload() const
{
    // Works on a copy, so m_working keeps the drafted content while the answer carries the typed
    // one.
    PlaybookSpec spec = m_working;
    spec.content = m_content.trimmed();
    Json out = Json::object();
    out["spec"] = spec.toJson();
    if (m_disposition == PlaybookProposalDisposition::conflictsWithExisting) {
        json::put(out, "conflictResolution", m_resolution.wire());
    }
    return out;
}
