/*
 * Backs the voice template form: a persona, a list of questions and a list of label and value
 * details. Typing into these updates the members silently, while adding or removing a row emits
 * rowsChanged. Saving checks the name and content, then runs a detached coroutine that builds
 * cleaned copies of the rows and sends them. The rows on screen are left as typed, so a failed
 * save loses nothing.
 */
#include "features/messaging/templates/voice_template_form_controller.h"

#include "features/messaging/templates/message_template_client.h"
#include "features/messaging/templates/template_row_rules.h"
#include "features/messaging/templates/text_template_form_controller.h"
#include "utils/async.h"

#include <QPointer>
#include <QVariantMap>

VoiceTemplateFormController::VoiceTemplateFormController(Deps deps, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
    if (const auto& t = m_deps.editing) {
        m_name = t->templateName;
        m_language = t->language.isEmpty() ? QStringLiteral("en") : t->language;
        m_persona = t->voicePersona().value_or(QString());
        m_questions = t->voiceQuestionnaire();
        // Keeps at least one question row to type into; removeQuestion holds to the same minimum.
        // Details have no such rule and may be empty.
        if (m_questions.isEmpty()) m_questions << QString();
        m_details = t->voiceCallerInputsDefaults();
    }
}

QString VoiceTemplateFormController::languageLabel() const { return template_rows::languageLabel(m_language); }

QVariantList VoiceTemplateFormController::languageOptions() const
{
    QVariantList rows;
    for (const auto& [code, label] : template_rows::languages())
        rows << QVariantMap{{QStringLiteral("value"), code}, {QStringLiteral("label"), label},
                            {QStringLiteral("icon"), QStringLiteral("globe")}, {QStringLiteral("selected"), code == m_language}};
    return rows;
}

// Labels and values are handed out as two parallel lists, so entry i here belongs to entry i of
// detailValues. Blank and repeated labels are included, because the rows must match what was
// typed.
QStringList VoiceTemplateFormController::detailLabels() const
{
    QStringList out;
    for (const auto& [label, value] : m_details) out << label;
    return out;
}

QStringList VoiceTemplateFormController::detailValues() const
{
    QStringList out;
    for (const auto& [label, value] : m_details) out << value;
    return out;
}

void VoiceTemplateFormController::setName(const QString& v)
{
    if (!isNew() || m_name == v) return;
    m_name = v;
    Q_EMIT changed();
}

void VoiceTemplateFormController::setLanguage(const QString& code)
{
    if (!isNew() || m_language == code) return;
    m_language = code;
    Q_EMIT changed();
}

// No signal is sent here or from the question and detail setters, so a keystroke doesn't make
// listeners read the rows again while the user is typing.
void VoiceTemplateFormController::setPersona(const QString& v)
{
    m_persona = v;
}

void VoiceTemplateFormController::setQuestion(int row, const QString& v)
{
    // A row index outside the list is ignored, so a late edit from a row that has just been
    // removed does no harm.
    if (row >= 0 && row < m_questions.size()) m_questions[row] = v;
}

void VoiceTemplateFormController::addQuestion()
{
    m_questions << QString();
    Q_EMIT rowsChanged();
}

void VoiceTemplateFormController::removeQuestion(int row)
{
    // The last remaining question can't be removed, only emptied, and save then skips it.
    if (m_questions.size() < 2 || row < 0 || row >= m_questions.size()) return;
    m_questions.removeAt(row);
    Q_EMIT rowsChanged();
}

void VoiceTemplateFormController::setDetailLabel(int row, const QString& v)
{
    if (row >= 0 && row < int(m_details.size())) m_details[std::size_t(row)].first = v;
}

void VoiceTemplateFormController::setDetailValue(int row, const QString& v)
{
    if (row >= 0 && row < int(m_details.size())) m_details[std::size_t(row)].second = v;
}

void VoiceTemplateFormController::addDetail()
{
    m_details.emplace_back();
    Q_EMIT rowsChanged();
}

void VoiceTemplateFormController::removeDetail(int row)
{
    // Checked first because erasing at an invalid position is undefined behaviour.
    if (row < 0 || row >= int(m_details.size())) return;
    m_details.erase(m_details.begin() + row);
    Q_EMIT rowsChanged();
}

// Reduces the rows to unique, trimmed labels. Rows with a blank label are dropped, and a repeated
// label keeps its first place but takes the last value: ("City", "Pune"), (" ", "x"), ("City ",
// "Delhi") becomes the single pair ("City", "Delhi"). Labels that differ in case stay separate,
// and an empty value is kept.
std::vector<std::pair<QString, QString>> VoiceTemplateFormController::detailsToSend(const std::vector<std::pair<QString, QString>>& rows)
{
    std::vector<std::pair<QString, QString>> out;
    for (const auto& [rawLabel, rawValue] : rows) {
        const QString label = rawLabel.trimmed();
        if (label.isEmpty()) continue;
        auto it = std::find_if(out.begin(), out.end(), [&](const auto& p) { return p.first == label; });
        if (it != out.end()) it->second = rawValue.trimmed();
        else out.emplace_back(label, rawValue.trimmed());
    }
    return out;
}

void VoiceTemplateFormController::save()
{
    if (m_saving) return;
    m_nameError = m_name.trimmed().isEmpty() ? QStringLiteral("Please enter a name") : QString();
    // Sent even when the check passes, so that an earlier name error disappears.
    Q_EMIT changed();
    if (!m_nameError.isEmpty()) return;
    QStringList questions;
    for (const QString& q : m_questions)
        if (!q.trimmed().isEmpty()) questions << q.trimmed();
    // One of the two is enough, and details alone are not. This list serves only the check;
    // runSave collects the questions again for sending. The problem is reported by toast, as it
    // belongs to no single field.
    if (m_persona.trimmed().isEmpty() && questions.isEmpty()) {
        if (m_deps.toast) m_deps.toast(QStringLiteral("Please describe the caller or add at least one question."), false);
        return;
    }
    // From here until the reply arrives, the test at the top turns further saves away.
    m_saving = true;
    Q_EMIT changed();
    detach(runSave(), QStringLiteral("[VoiceTemplateForm] save"));
}

QCoro::Task<void> VoiceTemplateFormController::runSave()
{
    QPointer<VoiceTemplateFormController> self(this);
    QStringList questions;
    for (const QString& q : m_questions)
        if (!q.trimmed().isEmpty()) questions << q.trimmed();
    // The language travels with the fields on updates too. As setLanguage refuses changes to an
    // existing template, that is the stored language, or "en" if none was stored.
    MessageTemplateClient::VoiceFields fields{m_persona.trimmed(), questions, detailsToSend(m_details), m_language};
    // Only the chosen branch runs, so editing is dereferenced only when it holds a template. The
    // await is kept out of the conditional expression and follows as its own statement.
    QCoro::Task<ClientReply<std::optional<MessageTemplate>>> call = isNew()
        ? m_deps.client.createVoiceTemplate(m_name.trimmed(), fields)
        : m_deps.client.updateVoiceTemplate(m_deps.editing->id, fields);
    const ClientReply<std::optional<MessageTemplate>> reply = co_await std::move(call);
    // The form may have been destroyed during the wait, so this has to precede every use of a
    // member, including the callbacks in m_deps.
    if (!self) co_return;
    m_saving = false;
    Q_EMIT changed();
    if (reply.ok()) {
        if (m_deps.toast) m_deps.toast(QStringLiteral("Template saved and ready to use."), true);
        if (m_deps.close) m_deps.close();
    } else if (m_deps.toast) {
        // An empty server message is replaced by the general text, so the failure toast is never
        // blank.
        m_deps.toast(TextTemplateFormController::failureText(reply.message), false);
    }
}
