#pragma once

// One proposed playbook rule as the person has it so far: the typed rule, the chosen scope,
// the answer to a contradiction and edit mode. Made once per card; the read view and Approve
// both come from editedPayload().

#include "features/chat_cards/interrupt_card/playbook_spec.h"
#include "utils/json_fwd.h"
#include "features/chat_cards/interrupt_card/editable_proposal_card_state.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

class PlaybookProposalCardState : public EditableProposalCardState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the interrupt card")
    Q_PROPERTY(QString content READ content NOTIFY changed)
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(QString mergeNotice READ mergeNotice CONSTANT)
    Q_PROPERTY(QString conflictNotice READ conflictNotice CONSTANT)
    Q_PROPERTY(QString contentText READ contentText NOTIFY changed)
    Q_PROPERTY(int scope READ scope NOTIFY changed)
    Q_PROPERTY(QString scopeChipText READ scopeChipText NOTIFY changed)
    Q_PROPERTY(QStringList scopeLabels READ scopeLabels CONSTANT)
    Q_PROPERTY(bool anchored READ anchored CONSTANT)
    Q_PROPERTY(QString anchorText READ anchorText CONSTANT)
    Q_PROPERTY(bool showsValidity READ showsValidity NOTIFY changed)
    Q_PROPERTY(bool hasValidityDates READ hasValidityDates CONSTANT)
    Q_PROPERTY(QString validityText READ validityText CONSTANT)
    Q_PROPERTY(QString mergeBefore READ mergeBefore CONSTANT)
    Q_PROPERTY(QVariantList conflicts READ conflicts CONSTANT)
    Q_PROPERTY(bool showsResolution READ showsResolution CONSTANT)
    Q_PROPERTY(int resolution READ resolution NOTIFY changed)
    Q_PROPERTY(QStringList resolutionLabels READ resolutionLabels CONSTANT)
public:
    PlaybookProposalCardState(PlaybookSpec spec, PlaybookProposalDisposition disposition,
                              std::optional<QString> existingNoteContent, QList<PlaybookConflict> conflicts,
                              QObject* parent = nullptr);

    QString content() const { return m_content; }
    QString heading() const;
    QString mergeNotice() const;
    QString conflictNotice() const;
    // The rule as sent (trimmed): the read view and the "after the merge" panel.
    QString contentText() const { return m_content.trimmed(); }
    int scope() const { return m_working.scope; }
    // "Custom: " and the tag for a tagged custom rule, else the scope's label.
    QString scopeChipText() const;
    QStringList scopeLabels() const { return labelsOf<PlaybookScope>(); }
    bool anchored() const;
    // "Subject " and the id's first eight characters and "…", or "Generic (applies broadly)".
    QString anchorText() const;
    // The "Valid until" row belongs to temporary rules only.
    bool showsValidity() const { return m_working.scope == PlaybookScope::temporary; }
    bool hasValidityDates() const;
    // "No sunset date set", or "From 5 Jan 2026  ·  Until 9 Feb 2026" with the dates that are set.
    QString validityText() const;
    // The merged rule's text, trimmed; empty hides the before/after block.
    QString mergeBefore() const;
    // Each contradicted rule as {"content", "reason"}; empty unless the draft contradicts one.
    QVariantList conflicts() const;
    bool showsResolution() const;
    int resolution() const { return m_resolution; }
    QStringList resolutionLabels() const { return labelsOf<PlaybookConflictResolution>(); }

    Q_INVOKABLE void setContent(const QString& text) { setText(m_content, text); }
    Q_INVOKABLE void setScope(int scope);
    Q_INVOKABLE void setResolution(int resolution);

    // {"spec"} with the rule trimmed and the chosen scope, and "conflictResolution" only for a
    // draft that contradicts an existing rule.
    Json editedPayload() const;

private:
    PlaybookSpec m_working;
    PlaybookProposalDisposition m_disposition;
    std::optional<QString> m_existingNoteContent;
    QList<PlaybookConflict> m_conflicts;
    QString m_content;
    PlaybookConflictResolution m_resolution = PlaybookConflictResolution::keepNew;
};
