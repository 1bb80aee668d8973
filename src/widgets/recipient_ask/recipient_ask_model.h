#pragma once

// Behind the recipient ask: the small inline form that asks for the phone number or e-mail
// address a draft cannot go out without. It is configured by its inputs (the missing kind, the
// recipient's name, the server's suggestions, the busy flag), checks what the user types (the
// valid flag) and reports a save; it sends nothing itself. The host stores the value and
// composes again.

#include "models/widget_action_queue.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

class RecipientAskModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString missingInfo READ missingInfo WRITE setMissingInfo NOTIFY inputsChanged)
    Q_PROPERTY(QString recipientName READ recipientName WRITE setRecipientName NOTIFY inputsChanged)
    // {source, label, email, phone} per suggestion, as the server listed them.
    Q_PROPERTY(QVariantList suggestions READ suggestions WRITE setSuggestions NOTIFY inputsChanged)
    Q_PROPERTY(bool busy READ busy WRITE setBusy NOTIFY inputsChanged)
    // The field's text; the view writes it on every edit.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(Mode mode READ mode NOTIFY inputsChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY inputsChanged)
    Q_PROPERTY(QString heading READ heading NOTIFY inputsChanged)
    Q_PROPERTY(QString fieldHint READ fieldHint NOTIFY inputsChanged)
    // {label, value, source, prompt, sourceText}: at most three suggestions that carry the value.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY inputsChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY validChanged)
    // Shown under the field while it is not empty and the value is not valid.
    Q_PROPERTY(QString fieldError READ fieldError NOTIFY fieldErrorChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged)

public:
    enum Mode { Phone, Email };
    Q_ENUM(Mode)

    explicit RecipientAskModel(QObject* parent = nullptr);

    QString missingInfo() const { return m_missingInfo; }
    void setMissingInfo(const QString& kind);
    QString recipientName() const { return m_recipientName; }
    void setRecipientName(const QString& name);
    QVariantList suggestions() const { return m_suggestions; }
    void setSuggestions(const QVariantList& suggestions);
    bool busy() const { return m_busy; }
    void setBusy(bool busy);
    QString text() const { return m_text; }
    void setText(const QString& text);

    // "phone" gives the phone form; any other kind the e-mail form.
    Mode mode() const { return m_missingInfo == QLatin1String("phone") ? Phone : Email; }
    QString displayName() const;
    QString heading() const;
    QString fieldHint() const;
    QVariantList chips() const;
    bool valid() const { return m_valid; }
    QString fieldError() const;
    bool canSave() const { return m_valid && !m_busy; }

    // A dialable phone in phone mode, an e-mail address that can receive mail otherwise.
    static bool isValidValue(Mode mode, const QString& text);
    // The field's error for a text; "" while it is empty or valid.
    static QString fieldErrorFor(Mode mode, const QString& text);
    // The suggestions as the view's input takes them.
    static QVariantList suggestionsToVariant(const QList<RecipientSuggestion>& suggestions);

    // "Save": the trimmed text as the mode's value, when valid and not busy.
    Q_INVOKABLE void save();
    // The confirmed suggestion tap: the chip's value, unchecked, with its source; nothing while busy.
    Q_INVOKABLE void adopt(int chip);

Q_SIGNALS:
    void inputsChanged();
    void textChanged();
    void validChanged();
    void fieldErrorChanged();
    void canSaveChanged();
    // Exactly one of phone and email is set; adoptedFrom only for a suggestion.
    void saveRequested(const QString& phone, const QString& email, const QString& adoptedFrom);

private:
    void recheck();
    void emitSave(const QString& value, const QString& adoptedFrom);

    QString m_missingInfo;
    QString m_recipientName;
    QVariantList m_suggestions;
    bool m_busy = false;
    QString m_text;
    bool m_valid = false;
};
