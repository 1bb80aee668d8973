/*
 * Turns three kinds of proposal payload into the text, option lists and editable values that QML
 * cards bind to, and hands the edited result back on request. The new-deck state sends its four
 * setters through replace(), which swaps the whole spec and signals changed() only on a real
 * difference. The slide-change state leaves its payload untouched and keeps the two positions
 * beside it, each as typed text plus a parsed index; the compose methods merge the indices back
 * in. The manuscript state has no setters and derives its answers from the payload it was
 * constructed with.
 */
#include "features/chat_cards/interrupt_card/deck_card_states.h"

#include <QVariantMap>

namespace {

// The value entry is what the matching setter expects back, a wire string or a preset id; label is
// the display text.
QVariantMap deckOption(const QString& value, const QString& label)
{
    return QVariantMap{{QStringLiteral("value"), value}, {QStringLiteral("label"), label}};
}

QString deckQuoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// The trimmed heading of a slide summary; empty when there is none.
QString deckHeading(const std::optional<SlideContentSummaryV1>& slide)
{
    // A heading of only spaces also comes out empty, which lets callers choose their fallback text
    // with isEmpty() alone.
    return slide && slide->heading ? slide->heading->trimmed() : QString();
}

} // namespace

// --- New deck ---

PresentationProposalCardState::PresentationProposalCardState(PresentationProposalSpecV1 spec, QString heading,
                                                             QObject* parent)
    : QObject(parent)
    , m_edited(std::move(spec))
    , m_heading(std::move(heading))
{
}

QString PresentationProposalCardState::summaryLine(int position, const PresentationProposalSlideV1& slide)
{
    QString head = slide.heading.value_or(QString()).trimmed();
    // position is zero-based, so a slide at position 2 without a heading is called "Slide 3".
    if (head.isEmpty()) head = QStringLiteral("Slide %1").arg(position + 1);
    // The subheading counts only when there are no bullets at all. A first bullet of only spaces
    // gives an empty detail, and the line is then the head alone.
    const QString detail = !slide.bullets.isEmpty() ? slide.bullets.first().trimmed()
                                                    : slide.subheading.value_or(QString()).trimmed();
    return detail.isEmpty() ? head : head + QStringLiteral(" — ") + detail;
}

QStringList PresentationProposalCardState::slideLines() const
{
    QStringList out;
    for (qsizetype i = 0; i < m_edited.slides.size(); ++i) out << summaryLine(int(i), m_edited.slides.at(i));
    return out;
}

QVariantList PresentationProposalCardState::themeOptions() const
{
    QVariantList out;
    for (const PresentationTheme& theme : PresentationTheme::values()) out << deckOption(theme.wire(), theme.displayName());
    return out;
}

QString PresentationProposalCardState::watermarkLabel() const
{
    return m_edited.watermark ? QStringLiteral("Stamped with your mark") : QStringLiteral("No watermark");
}

QString PresentationProposalCardState::shapeHelpLine() const
{
    return usesPreset() ? QStringLiteral("Where this deck is headed. Pick a different placement to change the shape.")
                        : QStringLiteral("The slide proportions. Pick what fits where you'll show this.");
}

QVariantList PresentationProposalCardState::aspectRatioOptions() const
{
    QVariantList out;
    for (const PresentationAspectRatio& ratio : PresentationAspectRatio::values()) {
        out << deckOption(ratio.wire(), ratio.label());
    }
    return out;
}

QString PresentationProposalCardState::presetId() const
{
    // usesPreset() can be true while this result is empty: it checks only that the spec carries a
    // preset, whereas this needs byId() to find it.
    const std::optional<PlacementPreset> preset = PlacementPreset::byId(m_edited.placementPreset.value_or(QString()));
    return preset ? preset->id : QString();
}

QVariantList PresentationProposalCardState::presetOptions() const
{
    QVariantList out;
    for (const PlacementPreset& preset : PlacementPreset::presets()) out << deckOption(preset.id, preset.label);
    return out;
}

// Comparing first means that picking the current value again emits nothing. The new spec is stored
// before the signal because the getters bound to changed() read m_edited.
void PresentationProposalCardState::replace(PresentationProposalSpecV1 spec)
{
    if (spec == m_edited) return;
    m_edited = std::move(spec);
    Q_EMIT changed();
}

void PresentationProposalCardState::setTheme(const QString& wire)
{
    // copyWith() takes the aspect ratio, the theme and the watermark in that order; the empty
    // first argument is the ratio, which this setter does not choose.
    replace(m_edited.copyWith({}, PresentationTheme::fromWire(wire)));
}

void PresentationProposalCardState::setWatermark(bool on) { replace(m_edited.copyWith({}, {}, on)); }

// A wire string that matches no listed ratio leaves the spec as it is and emits nothing.
void PresentationProposalCardState::setAspectRatio(const QString& wire)
{
    for (const PresentationAspectRatio& ratio : PresentationAspectRatio::values()) {
        if (ratio.wire() == wire) {
            replace(m_edited.copyWith(ratio));
            return;
        }
    }
}

void PresentationProposalCardState::setPreset(const QString& id)
{
    // An id that byId() does not find changes nothing and emits nothing.
    if (const std::optional<PlacementPreset> preset = PlacementPreset::byId(id)) replace(m_edited.copyWithPreset(*preset));
}

// --- One slide change ---

namespace {

// The reverse of parsePosition(): index 0 shows as "1", and no index gives an empty field.
QString deckPositionText(const std::optional<int>& index) { return index ? QString::number(*index + 1) : QString(); }

} // namespace

// m_payload is declared ahead of the position members and so is initialised first. They must read
// from m_payload and not from the payload parameter, which has already been moved from.
PresentationEditProposalCardState::PresentationEditProposalCardState(PresentationEditProposalPayloadV1 payload,
                                                                     Json raw, QString heading, QObject* parent)
    : QObject(parent)
    , m_payload(std::move(payload))
    , m_raw(std::move(raw))
    , m_heading(std::move(heading))
    , m_slideIndex(m_payload.slideIndex)
    , m_toIndex(m_payload.toIndex)
    , m_slideIndexText(deckPositionText(m_payload.slideIndex))
    , m_toIndexText(deckPositionText(m_payload.toIndex))
{
}

std::optional<int> PresentationEditProposalCardState::parsePosition(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    bool ok = false;
    const int number = trimmed.toInt(&ok);
    // toInt() fails on text such as "2a" and on numbers too large for an int. Zero and negatives
    // are turned away here too, so the subtraction below cannot give a negative index: " 3 "
    // becomes 2, "-1" becomes nothing.
    if (!ok || number <= 0) return std::nullopt;
    return number - 1;
}

// Depends on the payload alone and not on the edited positions, which is why the property can be
// CONSTANT. An added or replaced slide is named by its new heading, a removed or moved one by its
// present heading.
QString PresentationEditProposalCardState::heroTitle() const
{
    const QString after = deckHeading(m_payload.after);
    const QString before = deckHeading(m_payload.before);
    switch (m_payload.operation) {
    case PresentationEditOperation::add: return after.isEmpty() ? QStringLiteral("New slide") : after;
    case PresentationEditOperation::replace: return after.isEmpty() ? QStringLiteral("Updated slide") : after;
    case PresentationEditOperation::remove: return before.isEmpty() ? QStringLiteral("Remove slide") : before;
    case PresentationEditOperation::reorder: break;
    }
    return before.isEmpty() ? QStringLiteral("Move slide") : before;
}

// Uses the edited indices, not those of the payload, so the sentence follows what the person
// types. A replace with index 2, old heading Intro and new heading Why now reads: Replacing slide
// 3 ("Intro") with "Why now".
QString PresentationEditProposalCardState::changeDescription() const
{
    const QString after = deckHeading(m_payload.after);
    const QString before = deckHeading(m_payload.before);
    const QString slide = m_slideIndex ? QStringLiteral("slide %1").arg(*m_slideIndex + 1) : QStringLiteral("the slide");
    const QString was = before.isEmpty() ? QString() : QStringLiteral(" (") + deckQuoted(before) + QLatin1Char(')');
    switch (m_payload.operation) {
    case PresentationEditOperation::add: {
        // For an add, a missing index is a real choice, the end of the deck, and not an error.
        const QString where = m_slideIndex ? QStringLiteral("at position %1").arg(*m_slideIndex + 1)
                                           : QStringLiteral("at the end");
        if (!after.isEmpty()) return QStringLiteral("Adding a slide: ") + deckQuoted(after) + QLatin1Char(' ') + where + '.';
        return QStringLiteral("Adding a new slide ") + where + '.';
    }
    case PresentationEditOperation::replace:
        return QStringLiteral("Replacing ") + slide + was + QStringLiteral(" with ")
            + (after.isEmpty() ? QStringLiteral("new content") : deckQuoted(after)) + '.';
    case PresentationEditOperation::remove: return QStringLiteral("Removing ") + slide + was + '.';
    case PresentationEditOperation::reorder: break;
    }
    // Only a move gets this far. With slide index 1, heading Costs and target index 4 the text is:
    // Moving slide 2 ("Costs") to position 5. Without a target it stops after the heading.
    if (!m_toIndex) return QStringLiteral("Moving ") + slide + was + '.';
    return QStringLiteral("Moving ") + slide + was + QStringLiteral(" to position %1.").arg(*m_toIndex + 1);
}

// The card edits one position: the destination for a move, the slide itself for the other
// operations. positionText() and setPositionText() choose by the same editsTarget() test, so the
// key and the edited field stay in step.
QString PresentationEditProposalCardState::positionKey() const
{
    return editsTarget() ? QStringLiteral("toIndex") : QStringLiteral("slideIndex");
}

QString PresentationEditProposalCardState::positionLabel() const
{
    switch (m_payload.operation) {
    case PresentationEditOperation::add: return QStringLiteral("Position");
    case PresentationEditOperation::reorder: return QStringLiteral("Move to position");
    case PresentationEditOperation::replace:
    case PresentationEditOperation::remove: break;
    }
    return QStringLiteral("Slide position");
}

QString PresentationEditProposalCardState::positionHelpLine() const
{
    return m_payload.operation == PresentationEditOperation::add
        ? QStringLiteral("Leave blank to add it at the end of the deck.")
        : QString();
}

QString PresentationEditProposalCardState::positionHint() const
{
    return m_payload.operation == PresentationEditOperation::add ? QStringLiteral("End of deck")
                                                                 : QStringLiteral("Slide number");
}

QString PresentationEditProposalCardState::positionText() const
{
    return editsTarget() ? m_toIndexText : m_slideIndexText;
}

// Text that does not parse leaves m_slideIndex empty, so typing "abc" for a replace brings up this
// message and makes valid() false. An add never needs the number.
QString PresentationEditProposalCardState::positionError() const
{
    const bool needsSlide = m_payload.operation == PresentationEditOperation::replace
        || m_payload.operation == PresentationEditOperation::remove;
    return needsSlide && !m_slideIndex ? QStringLiteral("Enter the number of the slide to change.") : QString();
}

void PresentationEditProposalCardState::setPositionText(const QString& text)
{
    // The reference lets one write reach whichever text the operation edits. The text is kept
    // exactly as typed even when it does not parse; only the index becomes empty then.
    QString& field = editsTarget() ? m_toIndexText : m_slideIndexText;
    // The comparison is on the text, not the index: going from "3" to "03" is stored and signalled
    // although the index stays 2.
    if (field == text) return;
    field = text;
    (editsTarget() ? m_toIndex : m_slideIndex) = parsePosition(text);
    Q_EMIT changed();
}

// Both indices are passed although the card edits just one; the other still has the value it got
// from the payload.
PresentationEditProposalPayloadV1 PresentationEditProposalCardState::composeEditedSpec() const
{
    return m_payload.withIndices(m_slideIndex, m_toIndex);
}

Json PresentationEditProposalCardState::composeEditedJson() const
{
    // The record's own fields first (the two positions always written), then every other field
    // of the payload in its order, so nothing the assistant sent is lost on the way back.
    Json out = composeEditedSpec().toJson();
    if (!m_raw.is_object()) return out;
    for (auto it = m_raw.begin(); it != m_raw.end(); ++it) {
        // Keys already written win. Without this test the positions in the raw payload would
        // replace the edited ones.
        if (!out.contains(it.key())) out[it.key()] = it.value();
    }
    return out;
}

// --- Chapter changes ---

ManuscriptEditProposalCardState::ManuscriptEditProposalCardState(ManuscriptEditProposalPayloadV1 payload, Json raw,
                                                                 QObject* parent)
    : QObject(parent)
    , m_payload(std::move(payload))
    , m_raw(std::move(raw))
{
}

QString ManuscriptEditProposalCardState::heading() const
{
    return QStringLiteral("Update chapters in ") + deckQuoted(m_payload.documentTitle) + QLatin1Char('?');
}

QString ManuscriptEditProposalCardState::changesLabel() const
{
    const qsizetype count = m_payload.changes.size();
    // Zero takes the plural form too, "0 changes".
    return count == 1 ? QStringLiteral("1 change") : QStringLiteral("%1 changes").arg(count);
}

namespace {
// The kit icon beside a change of the manuscript.
QString manuscriptChangeIcon(ManuscriptChangeOperation operation)
{
    switch (operation) {
    case ManuscriptChangeOperation::add: return QStringLiteral("plus");
    case ManuscriptChangeOperation::replace: return QStringLiteral("fileText");
    case ManuscriptChangeOperation::retitle: return QStringLiteral("sparkles");
    case ManuscriptChangeOperation::remove: return QStringLiteral("trash");
    case ManuscriptChangeOperation::reorder: return QStringLiteral("chevronUp");
    }
    // Reached by an operation that matches none of the cases, so the card still gets an icon name.
    return QStringLiteral("file");
}
} // namespace

QVariantList ManuscriptEditProposalCardState::changes() const
{
    QVariantList out;
    for (const ManuscriptChangeV1& change : m_payload.changes) {
        // An absent body becomes an empty string, so the map has the key for every change. The
        // body is passed on untrimmed; only the hasPreview test trims, so a body of blank lines
        // counts as having no preview.
        const QString body = change.body.value_or(QString());
        out << QVariantMap{{QStringLiteral("operation"), change.operation.wire()},
                           {QStringLiteral("icon"), manuscriptChangeIcon(change.operation)},
                           {QStringLiteral("summary"), change.summary},
                           {QStringLiteral("body"), body},
                           {QStringLiteral("hasPreview"), !body.trimmed().isEmpty()}};
    }
    return out;
}
