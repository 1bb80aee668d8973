/*
 * Turns a substep's JSON config into the values its card shows, and the card's answer into the
 * JSON it commits. The base constructor stores the descriptor first and reads the shared texts
 * from it; the derived constructors then read their own keys through descriptor(), as their
 * parameter has been moved away by then. Each submit() checks that the response holds something,
 * builds its object and passes it to the base's commit(), which calls the page's callback.
 */
#include "features/onboarding/walker/substeps/substep_cards.h"

#include "features/onboarding/onboarding_log.h"
#include "utils/json_read.h"

#include <cmath>

using namespace json::exact;

namespace {

// A JSON number cut to its whole part, or nothing for any other value.
std::optional<int> wholeNumber(const Json& config, std::string_view key)
{
    const Json* v = at(config, key);
    if (!v || !v->is_number()) return std::nullopt;
    const double d = std::trunc(v->get<double>());
    // Tested before the cast, since converting a double outside int's range is undefined. 4.9
    // gives 4, while 2e9 gives nothing and the caller's default applies.
    if (!std::isfinite(d) || d < -1e9 || d > 1e9) return std::nullopt;
    return static_cast<int>(d);
}

// An integer (no fraction) or undefined.
QVariant integerOrUndefined(const Json& config, std::string_view key)
{
    const Json* v = at(config, key);
    // A number written with a fraction, even 3.0, is stored as floating point and so gives
    // undefined.
    if (!v || !v->is_number_integer()) return {};
    const auto n = integerIf(config, key);
    // An invalid QVariant reaches QML as undefined; 0 and 1000000 are both still accepted.
    if (!n || *n < 0 || *n > 1000000) return {};
    return QVariant(static_cast<int>(*n));
}

// A response without the key gives an empty list, which the callers take as nothing to commit.
QStringList picked(const QVariantMap& response)
{
    return response.value(QStringLiteral("selectedValues")).toStringList();
}

} // namespace

SubstepCardState::SubstepCardState(SubstepDescriptor descriptor, SubstepCommit onCommit, QObject* parent)
    : QObject(parent)
    , m_descriptor(std::move(descriptor))
    , m_onCommit(std::move(onCommit))
{
    m_question = textIf(m_descriptor.config, "question").value_or(QString());
    m_rationale = textIf(m_descriptor.config, "rationale").value_or(QString());
}

// An empty std::function would throw when called, so a card without a callback drops the result.
void SubstepCardState::commit(Json editedOutputs)
{
    if (m_onCommit) m_onCommit(SubstepResult{std::move(editedOutputs)});
}

QVariantList SubstepCardState::readOptions() const
{
    QVariantList out;
    for (const QString& option : textItems(listIf(m_descriptor.config, "options")))
        out.append(QVariantMap{{QStringLiteral("value"), option}, {QStringLiteral("label"), option}});
    return out;
}

// The initial value starts as a QVariant holding nullptr, which QML sees as null; a
// default-constructed one would be undefined.
SingleSelectCardState::SingleSelectCardState(SubstepDescriptor descriptor, SubstepCommit onCommit, QObject* parent)
    : SubstepCardState(std::move(descriptor), std::move(onCommit), parent)
    , m_options(readOptions())
    , m_initial(QVariant::fromValue(nullptr))
{
    const auto initial = textIf(this->descriptor().config, "default");
    // The match is exact: with the option "Weekly", a default of "weekly" leaves the value null.
    if (initial && textItems(listIf(this->descriptor().config, "options")).contains(*initial)) m_initial = *initial;
}

// Only the first value counts, should the response hold several.
void SingleSelectCardState::submit(const QVariantMap& response)
{
    const QStringList values = picked(response);
    if (values.isEmpty()) return;
    commit(Json{{"picked", json::toStd(values.constFirst())}});
}

MultiSelectCardState::MultiSelectCardState(SubstepDescriptor descriptor, SubstepCommit onCommit, QObject* parent)
    : SubstepCardState(std::move(descriptor), std::move(onCommit), parent)
    , m_options(readOptions())
    , m_min(integerOrUndefined(this->descriptor().config, "minSelections"))
    , m_max(integerOrUndefined(this->descriptor().config, "maxSelections"))
{
}

void MultiSelectCardState::submit(const QVariantMap& response)
{
    const QStringList values = picked(response);
    if (values.isEmpty()) return;
    commit(Json{{"picked", json::fromStringList(values)}});
}

TextEditCardState::TextEditCardState(SubstepDescriptor descriptor, SubstepCommit onCommit, QObject* parent)
    : SubstepCardState(std::move(descriptor), std::move(onCommit), parent)
{
    const Json& config = this->descriptor().config;
    m_placeholder = textIf(config, "placeholder").value_or(QStringLiteral("Tell us in your own words\u2026"));
    // At least one line: 0 or -2 becomes 1. With minLines 8 and no maxLines, the maximum below is
    // max(8, 6) = 8.
    m_minLines = std::max(1, wholeNumber(config, "minLines").value_or(3));
    // A maximum below the minimum is taken as the minimum: the field never shrinks below it.
    m_maxLines = std::max(m_minLines, wholeNumber(config, "maxLines").value_or(6));
    m_text = textIf(config, "draft").value_or(QString());
}

void TextEditCardState::setText(const QString& text)
{
    // Stops a two-way binding from signalling again when the field writes back the text it was
    // just given.
    if (m_text == text) return;
    m_text = text;
    Q_EMIT textChanged();
}

void TextEditCardState::submit(const QVariantMap& response)
{
    const QVariant free = response.value(QStringLiteral("freeText"));
    // Only a real string counts; toString() alone would turn a number such as 5 into the answer
    // "5". The text comes from the response, not from m_text.
    const QString trimmed = free.metaType() == QMetaType::fromType<QString>() ? free.toString().trimmed() : QString();
    if (trimmed.isEmpty()) return;
    commit(Json{{"text", json::toStd(trimmed)}});
}

UnimplementedRendererState::UnimplementedRendererState(SubstepDescriptor descriptor, SubstepCommit onCommit,
                                                       QObject* parent)
    : SubstepCardState(std::move(descriptor), std::move(onCommit), parent)
{
}

QString UnimplementedRendererState::message() const
{
    return QStringLiteral("No renderer registered for answerType=%1 (substep=%2).")
        .arg(SubstepAnswerType::describe(descriptor().answerType), descriptor().substepId);
}
