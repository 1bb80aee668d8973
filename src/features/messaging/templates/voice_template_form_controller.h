#pragma once

// The voice call template form: who is calling, the questions in their order and the details
// included on every call. Only the name is checked; the persona or one question must be there.
// Rows are added and removed here; a text edit changes its row without rebuilding the rows, so
// the field being typed in keeps its focus.

#include "features/messaging/templates/message_template.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class MessageTemplateClient;

class VoiceTemplateFormController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(bool isNew READ isNew CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString saveLabel READ saveLabel CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString language READ language NOTIFY changed)
    Q_PROPERTY(QString languageLabel READ languageLabel NOTIFY changed)
    Q_PROPERTY(QVariantList languageOptions READ languageOptions NOTIFY changed)
    Q_PROPERTY(QString persona READ persona NOTIFY changed)
    Q_PROPERTY(QString nameError READ nameError NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QStringList questions READ questions NOTIFY rowsChanged)
    Q_PROPERTY(QStringList detailLabels READ detailLabels NOTIFY rowsChanged)
    Q_PROPERTY(QStringList detailValues READ detailValues NOTIFY rowsChanged)
    Q_PROPERTY(bool questionsRemovable READ questionsRemovable NOTIFY rowsChanged)
public:
    struct Deps {
        MessageTemplateClient& client;
        std::optional<MessageTemplate> editing;
        std::function<void(const QString& text, bool ok)> toast;
        std::function<void()> close;
    };
    explicit VoiceTemplateFormController(Deps deps, QObject* parent = nullptr);

    bool isNew() const { return !m_deps.editing.has_value(); }
    QString title() const { return isNew() ? QStringLiteral("New voice template") : QStringLiteral("Edit voice template"); }
    QString saveLabel() const { return isNew() ? QStringLiteral("Create template") : QStringLiteral("Save changes"); }
    QString name() const { return m_name; }
    QString language() const { return m_language; }
    QString languageLabel() const;
    QVariantList languageOptions() const;
    QString persona() const { return m_persona; }
    QString nameError() const { return m_nameError; }
    bool saving() const { return m_saving; }
    QStringList questions() const { return m_questions; }
    QStringList detailLabels() const;
    QStringList detailValues() const;
    bool questionsRemovable() const { return m_questions.size() >= 2; }

    Q_INVOKABLE void setName(const QString& v);
    Q_INVOKABLE void setLanguage(const QString& code);
    Q_INVOKABLE void setPersona(const QString& v);
    Q_INVOKABLE void setQuestion(int row, const QString& v);
    Q_INVOKABLE void addQuestion();
    Q_INVOKABLE void removeQuestion(int row);
    Q_INVOKABLE void setDetailLabel(int row, const QString& v);
    Q_INVOKABLE void setDetailValue(int row, const QString& v);
    Q_INVOKABLE void addDetail();
    Q_INVOKABLE void removeDetail(int row);
    Q_INVOKABLE void save();

    // The details as sent: trimmed label to trimmed value in first-seen order, a row without a
    // label left out, a repeated label keeping its first place and its last value.
    static std::vector<std::pair<QString, QString>> detailsToSend(const std::vector<std::pair<QString, QString>>& rows);

Q_SIGNALS:
    void changed();
    void rowsChanged();

private:
    QCoro::Task<void> runSave();

    Deps m_deps;
    QString m_name;
    QString m_language = QStringLiteral("en");
    QString m_persona;
    QStringList m_questions{QString()};
    std::vector<std::pair<QString, QString>> m_details;
    QString m_nameError;
    bool m_saving = false;
};
