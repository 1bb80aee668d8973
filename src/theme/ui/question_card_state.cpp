#include "question_card_state.h"

QVariantMap QuestionResponse::toVariant() const
{
    return {{QStringLiteral("selectedValues"), selectedValues},
            {QStringLiteral("freeText"), freeText ? QVariant(*freeText) : QVariant::fromValue(nullptr)},
            {QStringLiteral("confirmed"), confirmed ? QVariant(*confirmed) : QVariant::fromValue(nullptr)}};
}

QString question::multiSelectHelper(int picked, std::optional<int> minSelections, std::optional<int> maxSelections)
{
    if (maxSelections && picked > *maxSelections) {
        return QStringLiteral("Picked %1. The AI suggested up to %2 \u2014 you can still continue.")
            .arg(picked)
            .arg(*maxSelections);
    }
    const int minimum = minimumPicks(minSelections);
    if (picked >= minimum) return {};
    if (minimum <= 1) return QStringLiteral("Pick at least one to continue.");
    return QStringLiteral("Pick at least %1 to continue.").arg(minimum);
}

QString question::multiSelectHelperReserve(int options, std::optional<int> minSelections, std::optional<int> maxSelections)
{
    QString longest;
    for (int picked = 0; picked <= options; ++picked) {
        const QString line = multiSelectHelper(picked, minSelections, maxSelections);
        if (line.size() >= longest.size() && !line.isEmpty()) longest = line;
    }
    return longest;
}

QuestionCardState::QuestionCardState(int kind, QObject* parent)
    : QObject(parent)
    , m_kind(kind)
{
    connect(this, &QuestionCardState::configChanged, this, &QuestionCardState::answerChanged);
    connect(this, &QuestionCardState::textChanged, this, &QuestionCardState::answerChanged);
}

void QuestionCardState::start()
{
    if (m_kind == QuestionCardKind::Radio) {
        m_picked.clear();
        // Only an exact match with an option's value counts as a pick.
        if (m_initial.isValid() && !m_initial.isNull() && m_options.contains(m_initial.toString()))
            m_picked.append(m_initial.toString());
        Q_EMIT answerChanged();
    } else if (m_kind == QuestionCardKind::Prose && m_initial.isValid() && !m_initial.isNull()) {
        setText(m_initial.toString());
    }
}

void QuestionCardState::setKind(int kind)
{
    if (m_kind == kind) return;
    m_kind = kind;
    Q_EMIT configChanged();
    start();
}

void QuestionCardState::setOptionValues(const QStringList& values)
{
    if (m_options == values) return;
    m_options = values;
    Q_EMIT configChanged();
    start();
}

void QuestionCardState::setMinSelections(int value)
{
    if (m_min == value) return;
    m_min = value;
    Q_EMIT configChanged();
}

void QuestionCardState::setMaxSelections(int value)
{
    if (m_max == value) return;
    m_max = value;
    Q_EMIT configChanged();
}

void QuestionCardState::setAllowFreeText(bool on)
{
    if (m_allowFreeText == on) return;
    m_allowFreeText = on;
    Q_EMIT configChanged();
}

void QuestionCardState::setAllowEmpty(bool on)
{
    if (m_allowEmpty == on) return;
    m_allowEmpty = on;
    Q_EMIT configChanged();
}

void QuestionCardState::setInitialValue(const QVariant& value)
{
    if (m_initial == value) return;
    m_initial = value;
    Q_EMIT configChanged();
    start();
}

void QuestionCardState::setText(const QString& text)
{
    if (m_text == text) return;
    m_text = text;
    Q_EMIT textChanged();
}

bool QuestionCardState::canSubmit() const
{
    const bool hasOther = m_allowFreeText && !m_text.trimmed().isEmpty();
    switch (m_kind) {
    case QuestionCardKind::MultiSelect:
        return m_picked.size() >= question::minimumPicks(optionalMin()) || hasOther;
    case QuestionCardKind::Radio:
        return !m_picked.isEmpty() || hasOther;
    case QuestionCardKind::Prose:
        return m_allowEmpty || !m_text.trimmed().isEmpty();
    default:
        return false;
    }
}

QString QuestionCardState::helperText() const
{
    if (m_kind != QuestionCardKind::MultiSelect) return {};
    return question::multiSelectHelper(int(m_picked.size()), optionalMin(), optionalMax());
}

QString QuestionCardState::helperReserve() const
{
    if (m_kind != QuestionCardKind::MultiSelect) return {};
    return question::multiSelectHelperReserve(int(m_options.size()), optionalMin(), optionalMax());
}

void QuestionCardState::tap(const QString& value)
{
    if (m_kind == QuestionCardKind::MultiSelect) {
        // Picks keep the order they were (last) made in: an unpick and re-pick moves to the end.
        if (!m_picked.removeOne(value)) m_picked.append(value);
    } else if (m_kind == QuestionCardKind::Radio) {
        if (m_picked == QStringList{value}) return;
        m_picked = {value};
    } else {
        return;
    }
    Q_EMIT answerChanged();
}

QuestionResponse QuestionCardState::answer() const
{
    QuestionResponse r;
    const QString trimmed = m_text.trimmed();
    if (m_kind == QuestionCardKind::Prose) {
        r.freeText = trimmed; // an allowed empty answer is an empty text, not none
        return r;
    }
    r.selectedValues = m_picked;
    if (m_allowFreeText && !trimmed.isEmpty()) r.freeText = trimmed;
    return r;
}

QVariantMap QuestionCardState::confirmation(bool yes)
{
    QuestionResponse r;
    r.confirmed = yes;
    return r.toVariant();
}
