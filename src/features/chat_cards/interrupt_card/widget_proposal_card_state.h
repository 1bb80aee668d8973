#pragma once

// One drafted dashboard tile as the person has it so far: the typed focus and advice policy,
// the chosen size and edit mode. Made once per card; the read view and Approve both come from
// editedSpec().

#include "features/chat_cards/interrupt_card/widget_spec.h"
#include "features/chat_cards/interrupt_card/editable_proposal_card_state.h"

#include <QStringList>

class WidgetProposalCardState : public EditableProposalCardState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the interrupt card")
    Q_PROPERTY(QString synthesisFocus READ synthesisFocus NOTIFY changed)
    Q_PROPERTY(QString actionPolicy READ actionPolicy NOTIFY changed)
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(QString heroTitle READ heroTitle CONSTANT)
    Q_PROPERTY(QString notice READ notice CONSTANT)
    Q_PROPERTY(QString subjectLabel READ subjectLabel CONSTANT)
    Q_PROPERTY(QString subjectPlaceholder READ subjectPlaceholder CONSTANT)
    Q_PROPERTY(QString focusText READ focusText NOTIFY changed)
    Q_PROPERTY(QString policyText READ policyText NOTIFY changed)
    Q_PROPERTY(QString shapeLabel READ shapeLabel CONSTANT)
    Q_PROPERTY(int size READ size NOTIFY changed)
    Q_PROPERTY(QString sizeLabel READ sizeLabel NOTIFY changed)
    Q_PROPERTY(QStringList sizeLabels READ sizeLabels CONSTANT)
public:
    WidgetProposalCardState(WidgetSpec spec, WidgetProposalDisposition disposition, std::optional<QString> headline,
                            std::optional<QString> existingWidgetName, QObject* parent = nullptr);

    QString synthesisFocus() const { return m_focus; }
    QString actionPolicy() const { return m_policy; }
    QString heading() const;
    // The headline, else the refreshed tile's name; empty when neither has text.
    QString heroTitle() const;
    QString notice() const;
    // The watched subject's label (the headline, trimmed); empty when there is none, and the
    // placeholder says why.
    QString subjectLabel() const { return m_headline.value_or(QString()).trimmed(); }
    QString subjectPlaceholder() const;
    QString focusText() const { return editedSpec().synthesisFocus; }
    QString policyText() const { return editedSpec().actionPolicy; }
    QString shapeLabel() const;
    // The size shown and picked: the chosen one, medium while none is (none is sent then).
    int size() const { return m_working.size.value_or(WidgetSize::medium); }
    QString sizeLabel() const { return WidgetSize(static_cast<WidgetSize::Value>(size())).label(); }
    QStringList sizeLabels() const { return labelsOf<WidgetSize>(); }

    Q_INVOKABLE void setSynthesisFocus(const QString& text) { setText(m_focus, text); }
    Q_INVOKABLE void setActionPolicy(const QString& text) { setText(m_policy, text); }
    Q_INVOKABLE void setSize(int size);

    // The drafted tile with the two texts trimmed and the last size chosen.
    WidgetSpec editedSpec() const;

private:
    WidgetSpec m_working;
    WidgetProposalDisposition m_disposition;
    std::optional<QString> m_headline;
    std::optional<QString> m_existingWidgetName;
    QString m_focus;
    QString m_policy;
};
