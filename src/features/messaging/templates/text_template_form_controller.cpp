/*
 * Backs both the e-mail and the SMS form with one object, whose kind decides which texts are
 * loaded, checked and sent. Edits go through setters that emit changed only on a real difference.
 * Saving checks the fields synchronously, sets the saving flag and starts a detached coroutine,
 * which sends the trimmed values, clears the flag and then reports through the toast and close
 * callbacks. The coroutine must allow for the form being destroyed while it waits for the reply.
 */
#include "features/messaging/templates/text_template_form_controller.h"

#include "features/messaging/templates/message_template_client.h"
#include "features/messaging/templates/template_row_rules.h"
#include "utils/async.h"

#include <QPointer>
#include <QVariantMap>

TextTemplateFormController::TextTemplateFormController(Deps deps, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
    // For a new template this block is skipped and the members keep their initial values, with
    // "en" as the language. A stored template without a language gets the same default.
    if (const auto& t = m_deps.editing) {
        m_name = t->templateName;
        m_language = t->language.isEmpty() ? QStringLiteral("en") : t->language;
        if (isSms()) {
            m_body = t->smsText().value_or(QString());
            m_dlt = t->dltTemplateId().value_or(QString());
            m_principal = t->principleEntityId().value_or(QString());
        } else {
            m_subject = t->emailSubject().value_or(QString());
            m_body = t->emailBody().value_or(QString());
        }
    }
}

QString TextTemplateFormController::title() const
{
    if (isSms()) return isNew() ? QStringLiteral("New SMS template") : QStringLiteral("Edit SMS template");
    return isNew() ? QStringLiteral("New email template") : QStringLiteral("Edit email template");
}

QString TextTemplateFormController::saveLabel() const { return isNew() ? QStringLiteral("Create template") : QStringLiteral("Save changes"); }

QString TextTemplateFormController::languageLabel() const { return template_rows::languageLabel(m_language); }

// The selected flag is worked out on each call, which is why the list has to be read again after
// changed. If the current language isn't in the table, no row is selected.
QVariantList TextTemplateFormController::languageOptions() const
{
    QVariantList rows;
    for (const auto& [code, label] : template_rows::languages())
        rows << QVariantMap{{QStringLiteral("value"), code}, {QStringLiteral("label"), label},
                            {QStringLiteral("icon"), QStringLiteral("globe")}, {QStringLiteral("selected"), code == m_language}};
    return rows;
}

// The equality test here and in the other setters stops a field that writes back the value it was
// just given from setting off another round of signals.
void TextTemplateFormController::setName(const QString& v)
{
    if (!isNew() || m_name == v) return; // a template's name stays as created
    m_name = v;
    Q_EMIT changed();
}

void TextTemplateFormController::setLanguage(const QString& code)
{
    if (!isNew() || m_language == code) return;
    m_language = code;
    Q_EMIT changed();
}

void TextTemplateFormController::setSubject(const QString& v)
{
    if (m_subject == v) return;
    m_subject = v;
    Q_EMIT changed();
}

void TextTemplateFormController::setBody(const QString& v)
{
    if (m_body == v) return;
    m_body = v;
    Q_EMIT changed();
}

void TextTemplateFormController::setDltTemplateId(const QString& v)
{
    if (m_dlt == v) return;
    m_dlt = v;
    Q_EMIT changed();
}

void TextTemplateFormController::setPrincipleEntityId(const QString& v)
{
    if (m_principal == v) return;
    m_principal = v;
    Q_EMIT changed();
}

int TextTemplateFormController::addBlank(int selectionStart, int selectionEnd)
{
    // The body is stored before bodyReplaced goes out, so if the field answers by calling setBody
    // with the same text, that call returns early.
    const template_blanks::Inserted next = template_blanks::insertBlank(m_body, selectionStart, selectionEnd);
    m_body = next.text;
    Q_EMIT bodyReplaced(next.text, next.caret);
    Q_EMIT changed();
    return next.caret;
}

QString TextTemplateFormController::failureText(const QString& serverMessage)
{
    return serverMessage.isEmpty() ? QStringLiteral("Something went wrong. Please check your details and try again.") : serverMessage;
}

void TextTemplateFormController::save()
{
    // A second press while a save is running does nothing, so a new template isn't created twice.
    if (m_saving) return;
    // All the messages are worked out before any return, so every missing field is marked at once
    // and those since filled in are cleared. Text made only of spaces counts as missing. The
    // subject is checked only for e-mail, and the DLT and entity IDs may stay empty.
    m_nameError = m_name.trimmed().isEmpty() ? QStringLiteral("Please enter a name") : QString();
    m_subjectError = !isSms() && m_subject.trimmed().isEmpty() ? QStringLiteral("Please enter a subject") : QString();
    m_bodyError = m_body.trimmed().isEmpty()
        ? (isSms() ? QStringLiteral("Please enter the message text") : QStringLiteral("Please enter some body text"))
        : QString();
    Q_EMIT changed();
    if (!m_nameError.isEmpty() || !m_subjectError.isEmpty() || !m_bodyError.isEmpty()) return;
    // Set before the coroutine starts, as runSave relies on it to keep other saves out until the
    // reply arrives.
    m_saving = true;
    Q_EMIT changed();
    detach(runSave(), QStringLiteral("[TemplateForm] save"));
}

QCoro::Task<void> TextTemplateFormController::runSave()
{
    // Nothing keeps this object alive across the await, so the guarded pointer is what tells
    // afterwards whether it still exists.
    QPointer<TextTemplateFormController> self(this);
    const QString body = m_body.trimmed();
    QStringList variables;
    // Taken from the trimmed body that is sent, not from m_body, so the variables belong to
    // exactly that text.
    for (const qint64 n : template_blanks::extractPlaceholderIndices(body)) variables << QString::number(n);
    // One call made first and awaited after: a co_await inside a conditional expression is
    // miscompiled by the compiler in use.
    QCoro::Task<ClientReply<std::optional<MessageTemplate>>> call = [&] {
        // The update calls take the stored id and no name or language, in line with the setters
        // that refuse to change either on an existing template.
        if (isSms()) {
            MessageTemplateClient::SmsFields fields{body, m_dlt.trimmed(), m_principal.trimmed(), variables};
            return isNew() ? m_deps.client.createSmsTemplate(m_name.trimmed(), m_language, fields)
                           : m_deps.client.updateSmsTemplate(m_deps.editing->id, fields);
        }
        MessageTemplateClient::EmailFields fields{m_subject.trimmed(), body, variables};
        return isNew() ? m_deps.client.createEmailTemplate(m_name.trimmed(), m_language, fields)
                       : m_deps.client.updateEmailTemplate(m_deps.editing->id, fields);
    }();
    const ClientReply<std::optional<MessageTemplate>> reply = co_await std::move(call);
    // Must come before any member is touched; if the page went away meanwhile, the reply is
    // dropped without a toast.
    if (!self) co_return;
    m_saving = false;
    Q_EMIT changed();
    if (reply.ok()) {
        if (m_deps.toast) m_deps.toast(isSms() ? QStringLiteral("Template saved.") : QStringLiteral("Template saved and ready to use."), true);
        // Closing comes last, and nothing reads the object afterwards. After a failure the page
        // stays open with its texts, so the user can try again.
        if (m_deps.close) m_deps.close();
    } else if (m_deps.toast) {
        m_deps.toast(failureText(reply.message), false);
    }
}
