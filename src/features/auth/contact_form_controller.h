#pragma once

#include "theme/view_services.h"
#include <QObject>
#include <QQmlEngine>
#include <QUrl>

#include <exception>

// Behind the contact page: the e-mail address (with the optional name, phone and message)
// sent as a lead, or handed to the support line's click-to-chat link. Both send buttons are
// enabled only while the e-mail looks real and nothing is being sent.
class ContactFormController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY fieldsChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY fieldsChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY fieldsChanged)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY fieldsChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY canSendChanged)
    Q_PROPERTY(bool signedInAtStart READ signedInAtStart NOTIFY startedChanged)
public:
    explicit ContactFormController(AppServices& services, QObject* parent = nullptr);

    QString email() const { return m_email; }
    QString name() const { return m_name; }
    QString phone() const { return m_phone; }
    QString message() const { return m_message; }
    void setEmail(const QString& value);
    void setName(const QString& value);
    void setPhone(const QString& value);
    void setMessage(const QString& value);
    bool submitting() const { return m_submitting; }
    QString errorMessage() const { return m_errorMessage; }
    bool canSend() const { return isLikelyEmail(m_email) && !m_submitting; }
    bool signedInAtStart() const { return m_signedInAtStart; }

    // Notes whether a user is signed in and fills the e-mail, name and phone from that user.
    Q_INVOKABLE void start();
    Q_INVOKABLE void submit();
    // Enter in a one-line field: submits, as the Submit button does while it is enabled.
    Q_INVOKABLE void enterPressed();
    Q_INVOKABLE void openWhatsApp();
    // Where the page goes when it is closed: back when the router can, else the breakpoint
    // home for a user who was signed in when the page opened, else "/login".
    Q_INVOKABLE void leave();
    // The two send buttons share a row from this width up and are stacked below it.
    Q_INVOKABLE static bool stackButtons(qreal availableWidth) { return availableWidth < kStackBelowWidth; }

    static constexpr qreal kStackBelowWidth = 340;

    // Text without whitespace around one "@", with a dot that has text on both sides after it.
    static bool isLikelyEmail(const QString& email);
    // The lines "From: <name>", "Email: <e-mail>" and the message, each only when not empty,
    // with an empty line between them.
    static QString chatText(const QString& name, const QString& email, const QString& message);
    // The support line's click-to-chat link carrying the text as its "text" query value,
    // percent-encoded like a URI component.
    static QUrl chatLink(const QString& number, const QString& text);
    // The banner text for a failed submission.
    static QString failureText(std::exception_ptr error);

Q_SIGNALS:
    void fieldsChanged();
    void submittingChanged();
    void errorMessageChanged();
    void canSendChanged();
    void startedChanged();
    // A submission went through: the page closes itself.
    void submitted();

private:
    void setSubmitting(bool value);
    void setErrorMessage(const QString& value);

    QString m_email;
    QString m_name;
    QString m_phone;
    QString m_message;
    bool m_submitting = false;
    QString m_errorMessage;
    bool m_signedInAtStart = false;
    ViewServices m_services;
};
