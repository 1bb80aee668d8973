/*
 * Keeps one drafted tile while the person edits it. Focus and policy are held as typed text and
 * merged by editedSpec(), while a chosen size goes straight into the working spec. The headline,
 * the existing widget's name and the disposition do not change after construction and decide the
 * card's wording.
 */
#include "features/chat_cards/interrupt_card/widget_proposal_card_state.h"

#include <QHash>

WidgetProposalCardState::WidgetProposalCardState(WidgetSpec spec, WidgetProposalDisposition disposition,
                                                 std::optional<QString> headline,
                                                 std::optional<QString> existingWidgetName, QObject* parent)
    : EditableProposalCardState(parent)
    , m_working(std::move(spec))
    , m_disposition(disposition)
    , m_headline(std::move(headline))
    , m_existingWidgetName(std::move(existingWidgetName))
    , m_focus(m_working.synthesisFocus)
    , m_policy(m_working.actionPolicy)
{
}

QString WidgetProposalCardState::heading() const
{
    return m_disposition == WidgetProposalDisposition::update ? QStringLiteral("Here's the refresh I drafted")
                                                              : QStringLiteral("Here's the widget I drafted");
}

QString WidgetProposalCardState::heroTitle() const
{
    // The subject label is already trimmed, so a headline of spaces also falls back to the
    // existing widget's name.
    const QString headline = subjectLabel();
    return headline.isEmpty() ? m_existingWidgetName.value_or(QString()).trimmed() : headline;
}

QString WidgetProposalCardState::notice() const
{
    if (m_disposition != WidgetProposalDisposition::update) return {};
    const QString name = m_existingWidgetName.value_or(QString()).trimmed();
    if (name.isEmpty()) return QStringLiteral("I found this widget already — I'll refresh it in place.");
    return QStringLiteral("I found \"%1\" already — I'll refresh it in place.").arg(name);
}

QString WidgetProposalCardState::subjectPlaceholder() const
{
    if (!subjectLabel().isEmpty()) return {};
    // Without a headline the subject id decides: an empty id means the subject is still to be
    // created, while a filled one refers to a subject that has no label here.
    return m_working.subjectId.isEmpty() ? QStringLiteral("(new — will create on confirm)")
                                         : QStringLiteral("(unknown Subject)");
}

QString WidgetProposalCardState::shapeLabel() const
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("generic.subject-pulse"), QStringLiteral("Subject pulse")},
        {QStringLiteral("restaurant.floor-pulse"), QStringLiteral("Restaurant floor pulse")},
        {QStringLiteral("poultry.shed-pulse"), QStringLiteral("Poultry shed pulse")},
        {QStringLiteral("retail.floor-pulse"), QStringLiteral("Retail floor pulse")},
        {QStringLiteral("common.competitors"), QStringLiteral("Competitor watch")},
        {QStringLiteral("common.mentions-dossier"), QStringLiteral("Mentions dossier")},
        {QStringLiteral("marketing.signal"), QStringLiteral("Marketing signal")},
    };
    // A shape id that is not in the table is shown as it is.
    return labels.value(m_working.shapeId, m_working.shapeId);
}

void WidgetProposalCardState::setSize(int size)
{
    // Relies on small and large being the lowest and highest size values.
    if (size < WidgetSize::small || size > WidgetSize::large) return;
    // An unset size equals nothing, so picking medium on a tile without a size is stored and
    // announced, although size() showed medium before.
    if (m_working.size && *m_working.size == size) return;
    m_working.size = WidgetSize(static_cast<WidgetSize::Value>(size));
    Q_EMIT changed();
}

WidgetSpec WidgetProposalCardState::editedSpec() const
{
    // Both texts are passed as present values, so one the person emptied replaces the drafted
    // text. The size needs no mention because setSize() has already put it into m_working.
    return m_working.copyWith({.synthesisFocus = m_focus.trimmed(), .actionPolicy = m_policy.trimmed()});
}
