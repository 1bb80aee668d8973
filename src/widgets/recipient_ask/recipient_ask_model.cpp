/*
 * Turns the form's inputs and the typed text into what the view shows, and ends in one signal,
 * saveRequested, for a typed value or a picked suggestion. The missing kind decides the mode, and
 * heading, hint and chips are built from it afresh on every read; validity is cached in m_valid,
 * which recheck() keeps in step with text and mode. Setters return early on an unchanged value, so
 * writing the same value back raises no signal.
 */
#include "widgets/recipient_ask/recipient_ask_model.h"

#include "utils/contact_validation.h"

namespace {

// Counts the chips kept, not the suggestions looked at.
constexpr int kMaxChips = 3;

QString sourceLabel(const QString& source)
{
    if (source == QLatin1String("google_workspace") || source == QLatin1String("microsoft")) return QStringLiteral("Found in your contacts");
    if (source == QLatin1String("vendor")) return QStringLiteral("Found in your records");
    // An empty or unknown source ends here too, so a chip has a source text in every case.
    return QStringLiteral("Suggested match");
}

} // namespace

RecipientAskModel::RecipientAskModel(QObject* parent) : QObject(parent) {}

void RecipientAskModel::setMissingInfo(const QString& kind)
{
    if (kind == m_missingInfo) return;
    const bool wasCanSave = canSave();
    m_missingInfo = kind;
    Q_EMIT inputsChanged();
    // The same text can be valid as one kind and not as the other, so a new mode needs a new check
    // although the text stayed the same.
    recheck();
    if (wasCanSave != canSave()) Q_EMIT canSaveChanged();
}

void RecipientAskModel::setRecipientName(const QString& name)
{
    if (name == m_recipientName) return;
    m_recipientName = name;
    Q_EMIT inputsChanged();
}

void RecipientAskModel::setSuggestions(const QVariantList& suggestions)
{
    if (suggestions == m_suggestions) return;
    m_suggestions = suggestions;
    Q_EMIT inputsChanged();
}

void RecipientAskModel::setBusy(bool busy)
{
    if (busy == m_busy) return;
    // canSave() combines m_valid and m_busy, so it is read before and after: with an invalid text
    // it is false both times and no canSaveChanged goes out.
    const bool wasCanSave = canSave();
    m_busy = busy;
    Q_EMIT inputsChanged();
    if (wasCanSave != canSave()) Q_EMIT canSaveChanged();
}

void RecipientAskModel::setText(const QString& text)
{
    if (text == m_text) return;
    // The error can change while validity does not: from "" to a first wrong character m_valid
    // stays false and recheck() returns early, yet the error goes from empty to a message.
    // Comparing the texts catches that case.
    const QString oldError = fieldError();
    m_text = text;
    Q_EMIT textChanged();
    recheck();
    if (oldError != fieldError()) Q_EMIT fieldErrorChanged();
}

void RecipientAskModel::recheck()
{
    const bool valid = isValidValue(mode(), m_text);
    if (valid == m_valid) return;
    const bool wasCanSave = canSave();
    m_valid = valid;
    Q_EMIT validChanged();
    Q_EMIT fieldErrorChanged();
    if (wasCanSave != canSave()) Q_EMIT canSaveChanged();
}

QString RecipientAskModel::displayName() const
{
    // A name of blanks only counts as no name and gives "this contact".
    const QString name = m_recipientName.trimmed();
    return name.isEmpty() ? QStringLiteral("this contact") : name;
}

QString RecipientAskModel::heading() const
{
    return (mode() == Phone ? QStringLiteral("I don't have a number for ") : QStringLiteral("I don't have an email address for ")) + displayName()
        + QStringLiteral(" yet.");
}

QString RecipientAskModel::fieldHint() const
{
    return mode() == Phone ? QStringLiteral("Phone number") : QStringLiteral("Email address");
}

QVariantList RecipientAskModel::chips() const
{
    QVariantList out;
    const QString key = mode() == Phone ? QStringLiteral("phone") : QStringLiteral("email");
    for (const QVariant& entry : m_suggestions) {
        // Tested before each entry while entries without the value are skipped below. With five
        // suggestions of which the first lacks a phone number, phone mode shows the second, third
        // and fourth.
        if (out.size() >= kMaxChips) break;
        const QVariantMap suggestion = entry.toMap();
        const QString value = suggestion.value(key).toString();
        if (value.isEmpty()) continue;
        const QString source = suggestion.value(QStringLiteral("source")).toString();
        out.append(QVariantMap{
            {QStringLiteral("label"), suggestion.value(QStringLiteral("label")).toString() + QStringLiteral(" · ") + value},
            {QStringLiteral("value"), value},
            {QStringLiteral("source"), source},
            {QStringLiteral("prompt"), QStringLiteral("Use this ") + (mode() == Phone ? QStringLiteral("number") : QStringLiteral("address"))
                                           + QStringLiteral(" for ") + displayName() + QStringLiteral("?")},
            {QStringLiteral("sourceText"), sourceLabel(source) + QStringLiteral(" · ") + value},
        });
    }
    return out;
}

QString RecipientAskModel::fieldError() const
{
    return m_valid ? QString() : fieldErrorFor(mode(), m_text);
}

bool RecipientAskModel::isValidValue(Mode mode, const QString& text)
{
    return mode == Phone ? isDialablePhone(text) : isValidRecipientEmail(text);
}

QString RecipientAskModel::fieldErrorFor(Mode mode, const QString& text)
{
    // An empty text is not valid either, but it gets no error, so an untouched field shows no
    // complaint while saving stays off.
    if (text.isEmpty() || isValidValue(mode, text)) return {};
    return mode == Phone ? QStringLiteral("That doesn't look like a number we can dial.") : QStringLiteral("That doesn't look like an email we can use.");
}

QVariantList RecipientAskModel::suggestionsToVariant(const QList<RecipientSuggestion>& suggestions)
{
    // A missing e-mail or phone becomes an empty string, which is what chips() skips on.
    QVariantList out;
    for (const RecipientSuggestion& s : suggestions) {
        out.append(QVariantMap{
            {QStringLiteral("source"), s.source},
            {QStringLiteral("label"), s.label},
            {QStringLiteral("confidence"), s.confidence},
            {QStringLiteral("email"), s.email.value_or(QString())},
            {QStringLiteral("phone"), s.phone.value_or(QString())},
        });
    }
    return out;
}

void RecipientAskModel::save()
{
    // Checked here as well as in the view, since QML can call this at any time. The value goes out
    // trimmed, while the check ran on the text as typed.
    if (!canSave()) return;
    emitSave(m_text.trimmed(), QString());
}

void RecipientAskModel::adopt(int chip)
{
    if (m_busy) return;
    // The index counts the chips as shown, not the suggestions, so the list is built again by the
    // same rules before the lookup. An index outside it does nothing.
    const QVariantList all = chips();
    if (chip < 0 || chip >= all.size()) return;
    const QVariantMap picked = all.at(chip).toMap();
    emitSave(picked.value(QStringLiteral("value")).toString(), picked.value(QStringLiteral("source")).toString());
}

void RecipientAskModel::emitSave(const QString& value, const QString& adoptedFrom)
{
    if (mode() == Phone) {
        Q_EMIT saveRequested(value, QString(), adoptedFrom);
    } else {
        Q_EMIT saveRequested(QString(), value, adoptedFrom);
    }
}
