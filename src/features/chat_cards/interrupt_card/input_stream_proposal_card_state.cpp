/*
 * Holds one drafted input stream while its name, source and polling cadence are edited, then
 * rebuilds the spec from the draft plus those three texts. The draft itself is not changed after
 * construction, which is why properties derived from it alone can be constant. editedSpec() is
 * where texts become values, and cadenceError() uses the same parser to decide whether the card is
 * valid.
 */
#include "features/chat_cards/interrupt_card/input_stream_proposal_card_state.h"

#include "features/chat_cards/interrupt_card/proposal_text_rules.h"

// The spec is moved into m_drafted first, so the texts are read from m_drafted and not from the
// emptied parameter. This relies on m_drafted being declared before them in the class.
InputStreamProposalCardState::InputStreamProposalCardState(InputStreamSpec spec,
                                                           InputStreamProposalDisposition disposition,
                                                           std::optional<QString> existingStreamName, QObject* parent)
    : QObject(parent)
    , m_drafted(std::move(spec))
    , m_disposition(disposition)
    , m_existingStreamName(std::move(existingStreamName))
    , m_name(m_drafted.name)
    , m_source(m_drafted.source)
    , m_cadence(m_drafted.cadenceMinutes ? QString::number(*m_drafted.cadenceMinutes) : QString())
{
}

QString InputStreamProposalCardState::heading() const
{
    return m_disposition == InputStreamProposalDisposition::update ? QStringLiteral("Here's the update I drafted")
                                                                   : QStringLiteral("Here's the stream I drafted");
}

QString InputStreamProposalCardState::notice() const
{
    if (m_disposition != InputStreamProposalDisposition::update) return {};
    if (m_existingStreamName && !m_existingStreamName->trimmed().isEmpty()) {
        return QStringLiteral("I found \"%1\" already — I'll update it in place.").arg(m_existingStreamName->trimmed());
    }
    return QStringLiteral("I found this stream already — I'll update it in place.");
}

QString InputStreamProposalCardState::kindText() const
{
    // Built from the edited spec, so the wording follows the cadence field as it is typed; while
    // that text is unreadable it shows the drafted cadence.
    const InputStreamSpec spec = editedSpec();
    return spec.kind.describeWithCadence(spec.cadenceMinutes);
}

QString InputStreamProposalCardState::aggregationText() const
{
    if (m_drafted.webhookMode == InputStreamWebhookMode::realtime) {
        return QStringLiteral("Real-time — every event evaluated the moment it lands.");
    }
    // A missing window counts as 10, so it reads the same as a drafted 10; a drafted 15 gives
    // "Batched every 15 min."
    const int window = m_drafted.aggregationWindowMinutes.value_or(10);
    if (window == 10) return QStringLiteral("Batched every 10 min (Trevik default).");
    return QStringLiteral("Batched every %1 min.").arg(window);
}

QString InputStreamProposalCardState::cadenceError() const
{
    // A blank field passes because clearing the cadence is a valid choice, and a stream that is
    // not polled has no cadence to check.
    if (!polled() || m_cadence.trimmed().isEmpty() || proposal_text::parseWholeNumber(m_cadence)) return {};
    return QStringLiteral("Enter a whole number of minutes.");
}

void InputStreamProposalCardState::toggleEditing()
{
    m_editing = !m_editing;
    Q_EMIT changed();
}

void InputStreamProposalCardState::setName(const QString& text)
{
    if (m_name == text) return;
    m_name = text;
    Q_EMIT changed();
}

void InputStreamProposalCardState::setSource(const QString& text)
{
    if (m_source == text) return;
    m_source = text;
    Q_EMIT changed();
}

void InputStreamProposalCardState::setCadenceText(const QString& text)
{
    if (m_cadence == text) return;
    m_cadence = text;
    Q_EMIT changed();
}

InputStreamSpec InputStreamProposalCardState::editedSpec() const
{
    const bool cleared = polled() && m_cadence.trimmed().isEmpty();
    const std::optional<int> typed = polled() && !cleared ? proposal_text::parseWholeNumber(m_cadence) : std::nullopt;
    // An empty third argument leaves the drafted cadence in place, so it cannot express a cleared
    // one; hence the separate reset, which has to come after this copy. With a drafted 30, "45"
    // gives 45, "abc" gives 30 and a blank field gives none.
    InputStreamSpec out = m_drafted.copyWith(m_name.trimmed(), m_source.trimmed(), typed);
    // A cleared cadence field asks for no cadence at all; an unreadable one keeps the drafted.
    if (cleared) out.cadenceMinutes.reset();
    return out;
}
