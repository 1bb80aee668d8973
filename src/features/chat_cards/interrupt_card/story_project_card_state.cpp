/*
 * Holds the editable draft of a creative project between the proposal payload it is built from and
 * the payload that Approve sends. The constructor copies the fields in, the setters store text
 * exactly as typed, and composeEditedSpec() trims and packs it all again. Setters that replace a
 * value emit changed() when it really differs. The date functions build the picker's range from
 * the clock, while the target date itself is kept as text and parsed on demand.
 */
#include "features/chat_cards/interrupt_card/story_project_card_state.h"

#include "features/chat/chat_payloads/question_broadcast_story_payloads.h"

#include "utils/clock.h"
#include "features/chat_cards/interrupt_card/proposal_text_rules.h"

#include <QDateTime>
#include <QVariantMap>

#include <algorithm>

namespace {

struct StoryKindRow {
    const char* label;
    const char* placeholder;
};
// In the order of StoryWorkKind and of the picker.
const StoryKindRow kStoryKinds[] = {
    {"Comic", "New comic"},
    {"Book", "New book"},
    {"Story", "New story"},
    {"Course", "New course"},
};
// Must equal the number of rows in kStoryKinds: the clamps and the option loop use it as their
// bound, so a larger value would read past the table.
constexpr int kStoryKindCount = 4;

// Turns blank text into an unset optional, so the payload carries no empty string: "  weekly "
// gives "weekly", "   " gives nothing.
std::optional<QString> storyOptional(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

} // namespace

// Only the clock's address is kept, so the clock has to outlive this object. An absent cadence or
// target date becomes an empty string here, and composeEditedSpec() leaves a blank one unset
// again.
StoryProjectProposalCardState::StoryProjectProposalCardState(const StoryProjectProposalPayloadV1& payload,
                                                             QString heading, const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_clock(&clock)
    , m_proposalId(payload.proposalId)
    , m_heading(std::move(heading))
    , m_workKind(payload.workKind.value())
    , m_title(payload.title)
    , m_premise(payload.premise)
    , m_characters(payload.characters)
    , m_setting(payload.setting)
    , m_visualStyle(payload.visualStyle)
    , m_cadence(payload.cadence.value_or(QString()))
    , m_chapters(payload.chapterPlan)
    , m_targetDate(payload.targetDate.value_or(QString()))
{
}

QString StoryProjectProposalCardState::labelOf(int kind)
{
    // The clamp keeps the lookup inside the table: a kind of 7 reads the last row, "Course", and
    // -1 reads "Comic".
    return QString::fromLatin1(kStoryKinds[std::clamp(kind, 0, kStoryKindCount - 1)].label);
}

QVariantList StoryProjectProposalCardState::workKindOptions() const
{
    QVariantList out;
    for (int kind = 0; kind < kStoryKindCount; ++kind) {
        out << QVariantMap{{QStringLiteral("value"), kind}, {QStringLiteral("label"), labelOf(kind)}};
    }
    return out;
}

QString StoryProjectProposalCardState::heroTitle() const
{
    const QString title = m_title.trimmed();
    if (!title.isEmpty()) return title;
    return QString::fromLatin1(kStoryKinds[std::clamp(m_workKind, 0, kStoryKindCount - 1)].placeholder);
}

QStringList StoryProjectProposalCardState::chapterHints() const
{
    QStringList out;
    // Counted from one, so row 0 gets "Chapter 1 title"; removing a row renumbers those after it.
    for (qsizetype i = 0; i < m_chapters.size(); ++i) out << QStringLiteral("Chapter %1 title").arg(i + 1);
    return out;
}

QStringList StoryProjectProposalCardState::readChapters() const
{
    QStringList out;
    for (const QString& chapter : m_chapters) {
        // Blank rows are skipped, so positions here may not match those setChapter() and
        // removeChapter() take: "Intro ", "", "End" gives "Intro", "End".
        if (!chapter.trimmed().isEmpty()) out << chapter.trimmed();
    }
    return out;
}

void StoryProjectProposalCardState::toggleEditing()
{
    m_editing = !m_editing;
    Q_EMIT changed();
}

void StoryProjectProposalCardState::setWorkKind(int kind)
{
    // Keeping the kind within the table also keeps the enum cast in composeEditedSpec()
    // meaningful.
    if (kind < 0 || kind >= kStoryKindCount || kind == m_workKind) return;
    m_workKind = kind;
    Q_EMIT changed();
}

void StoryProjectProposalCardState::setText(QString& field, const QString& text)
{
    // The field is one of this object's own text members. The comparison is untrimmed, so a
    // trailing space counts as a change and survives while the person is typing.
    if (field == text) return;
    field = text;
    Q_EMIT changed();
}

void StoryProjectProposalCardState::setChapter(int index, const QString& text)
{
    if (index < 0 || index >= m_chapters.size() || m_chapters.at(index) == text) return;
    m_chapters[index] = text;
    Q_EMIT changed();
}

void StoryProjectProposalCardState::addChapter()
{
    // The new row stays blank in the editor until it is filled; readChapters() leaves it out of
    // the plan if it never is.
    m_chapters.append(QString());
    Q_EMIT changed();
}

void StoryProjectProposalCardState::removeChapter(int index)
{
    if (index < 0 || index >= m_chapters.size()) return;
    m_chapters.removeAt(index);
    Q_EMIT changed();
}

QDate StoryProjectProposalCardState::pickerFirstDate() const { return m_clock->now().toLocalTime().date(); }

// Counts calendar years, not full ones: from 9 March 2027 the range ends on 1 January 2032. It is
// always later than the first date, as std::clamp in pickerInitialDate() requires.
QDate StoryProjectProposalCardState::pickerLastDate() const { return QDate(pickerFirstDate().year() + 5, 1, 1); }

QDate StoryProjectProposalCardState::pickerInitialDate() const
{
    const QDate first = pickerFirstDate();
    const QDate stored = parseDate(m_targetDate);
    // Missing or unreadable text opens the picker at today.
    if (!stored.isValid()) return first;
    // A picker opened outside its own range fails; the stored date is kept inside it.
    return std::clamp(stored, first, pickerLastDate());
}

QList<int> StoryProjectProposalCardState::pickerDateParts() const
{
    QList<int> out;
    // Nine numbers in a fixed order, three for each date: first, initial, last.
    for (const QDate& date : {pickerFirstDate(), pickerInitialDate(), pickerLastDate()}) {
        out << date.year() << date.month() << date.day();
    }
    return out;
}

void StoryProjectProposalCardState::setTargetDate(const QDate& date)
{
    // An impossible day, such as 30 February from setTargetDateParts(), leaves the stored date
    // untouched.
    if (!date.isValid()) return;
    // Zero padding gives the ISO form that parseDate() reads back.
    const QString text = QStringLiteral("%1-%2-%3")
                             .arg(date.year(), 4, 10, QLatin1Char('0'))
                             .arg(date.month(), 2, 10, QLatin1Char('0'))
                             .arg(date.day(), 2, 10, QLatin1Char('0'));
    setText(m_targetDate, text);
}

// An invalid date is the answer for unreadable text; callers test for it, pickerInitialDate() by
// using today and formatDate() by showing the text itself.
QDate StoryProjectProposalCardState::parseDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return {};
    const QDate date = QDate::fromString(trimmed, Qt::ISODate);
    if (date.isValid()) return date;
    QDateTime time = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!time.isValid()) time = QDateTime::fromString(trimmed, Qt::ISODate);
    return time.isValid() ? time.toLocalTime().date() : QDate();
}

QString StoryProjectProposalCardState::formatDate(const QString& text)
{
    if (text.trimmed().isEmpty()) return {};
    const QDate date = parseDate(text);
    return date.isValid() ? proposal_text::shortDate(date) : text;
}

StoryProjectProposalPayloadV1 StoryProjectProposalCardState::composeEditedSpec() const
{
    StoryProjectProposalPayloadV1 out;
    out.proposalId = m_proposalId;
    out.workKind = static_cast<StoryWorkKind::Value>(m_workKind);
    out.title = m_title.trimmed();
    out.premise = m_premise.trimmed();
    out.characters = m_characters.trimmed();
    out.setting = m_setting.trimmed();
    out.visualStyle = m_visualStyle.trimmed();
    out.chapterPlan = readChapters();
    out.cadence = storyOptional(m_cadence);
    // Sent as it stands (not trimmed) when it is not blank.
    if (!m_targetDate.trimmed().isEmpty()) out.targetDate = m_targetDate;
    return out;
}
