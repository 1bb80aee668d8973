#pragma once

// The e-mail and SMS template forms ("/configurations/email-templates/edit" and
// ".../sms-templates/edit"): a new template, or the one the list handed in. Name and language
// are set only on a new template; the texts are checked only on save; one save at a time; the
// page closes after a save the server took.

#include "features/messaging/templates/message_template.h"
#include "features/messaging/templates/template_blanks.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class MessageTemplateClient;

class TextTemplateFormController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(bool isNew READ isNew CONSTANT)
    Q_PROPERTY(bool isSms READ isSms CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString saveLabel READ saveLabel CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString language READ language NOTIFY changed)
    Q_PROPERTY(QString languageLabel READ languageLabel NOTIFY changed)
    Q_PROPERTY(QVariantList languageOptions READ languageOptions NOTIFY changed)
    Q_PROPERTY(QString subject READ subject NOTIFY changed)
    Q_PROPERTY(QString body READ body NOTIFY changed)
    Q_PROPERTY(QString dltTemplateId READ dltTemplateId NOTIFY changed)
    Q_PROPERTY(QString principleEntityId READ principleEntityId NOTIFY changed)
    Q_PROPERTY(QString nameError READ nameError NOTIFY changed)
    Q_PROPERTY(QString subjectError READ subjectError NOTIFY changed)
    Q_PROPERTY(QString bodyError READ bodyError NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
public:
    enum class Kind { email, sms };
    struct Deps {
        MessageTemplateClient& client;
        Kind kind;
        std::optional<MessageTemplate> editing;
        std::function<void(const QString& text, bool ok)> toast;
        std::function<void()> close; // the page closes (the list then loads again)
    };
    explicit TextTemplateFormController(Deps deps, QObject* parent = nullptr);

    bool isNew() const { return !m_deps.editing.has_value(); }
    bool isSms() const { return m_deps.kind == Kind::sms; }
    QString title() const;
    QString saveLabel() const;
    QString name() const { return m_name; }
    QString language() const { return m_language; }
    QString languageLabel() const;
    QVariantList languageOptions() const;
    QString subject() const { return m_subject; }
    QString body() const { return m_body; }
    QString dltTemplateId() const { return m_dlt; }
    QString principleEntityId() const { return m_principal; }
    QString nameError() const { return m_nameError; }
    QString subjectError() const { return m_subjectError; }
    QString bodyError() const { return m_bodyError; }
    bool saving() const { return m_saving; }

    Q_INVOKABLE void setName(const QString& v);
    Q_INVOKABLE void setLanguage(const QString& code);
    Q_INVOKABLE void setSubject(const QString& v);
    Q_INVOKABLE void setBody(const QString& v);
    Q_INVOKABLE void setDltTemplateId(const QString& v);
    Q_INVOKABLE void setPrincipleEntityId(const QString& v);
    // "Add a blank" into the body at the selection; the caret to put the field's cursor at.
    Q_INVOKABLE int addBlank(int selectionStart, int selectionEnd);
    Q_INVOKABLE void save();

    // The server's "message" of a failure's text, else the fallback (shared by the forms).
    static QString failureText(const QString& serverMessage);

Q_SIGNALS:
    void changed();
    // The body changed from here (a blank): the field takes the text and the caret at once.
    void bodyReplaced(const QString& text, int caret);

private:
    QCoro::Task<void> runSave();

    Deps m_deps;
    QString m_name;
    QString m_language = QStringLiteral("en");
    QString m_subject;
    QString m_body;
    QString m_dlt;
    QString m_principal;
    QString m_nameError;
    QString m_subjectError;
    QString m_bodyError;
    bool m_saving = false;
};
