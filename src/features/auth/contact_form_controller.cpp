/*
 * Keeps the contact form's fields and sends them in one of two ways: as a lead through the
 * service, or as text in a WhatsApp link. start() notes whether someone is signed in and fills in
 * known details, and leave() later uses that note to choose where to go. submit() runs a detached
 * coroutine that turns its result into a toast and a signal, or into an error text. Whether
 * sending is possible is worked out from the e-mail and the submitting flag on each read, not
 * stored.
 */
#include "features/auth/contact_form_controller.h"

#include "routing/app_router.h"
#include "config/env_config.h"
#include "routing/router.h"
#include "services/auth_service.h"
#include "services/lead_service.h"
#include "services/request_failure.h"
#include "app/toast_queue.h"
#include "utils/async.h"
#include "routing/role_based_navigation.h"
#include "utils/log_categories.h"
#include "utils/url_opener.h"

#include <QPointer>
#include <QRegularExpression>

namespace {
const QString kClickToChatOrigin = QStringLiteral("https://wa.me/");
}

ContactFormController::ContactFormController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
    // canSend has no setter that could announce it, so its signal is chained to those of the
    // values it depends on. A new setter that emits fieldsChanged is covered without further work.
    connect(this, &ContactFormController::fieldsChanged, this, &ContactFormController::canSendChanged);
    connect(this, &ContactFormController::submittingChanged, this, &ContactFormController::canSendChanged);
}

void ContactFormController::setEmail(const QString& value)
{
    if (value == m_email) return;
    m_email = value;
    Q_EMIT fieldsChanged();
}

void ContactFormController::setName(const QString& value)
{
    if (value == m_name) return;
    m_name = value;
    Q_EMIT fieldsChanged();
}

void ContactFormController::setPhone(const QString& value)
{
    if (value == m_phone) return;
    m_phone = value;
    Q_EMIT fieldsChanged();
}

void ContactFormController::setMessage(const QString& value)
{
    if (value == m_message) return;
    m_message = value;
    Q_EMIT fieldsChanged();
}

void ContactFormController::setSubmitting(bool value)
{
    if (value == m_submitting) return;
    m_submitting = value;
    Q_EMIT submittingChanged();
}

void ContactFormController::setErrorMessage(const QString& value)
{
    if (value == m_errorMessage) return;
    m_errorMessage = value;
    Q_EMIT errorMessageChanged();
}

void ContactFormController::start()
{
    const auto& user = m_services->auth().currentUser();
    // A snapshot: signing in or out while the page is open does not change where leave() goes.
    m_signedInAtStart = user.has_value();
    Q_EMIT startedChanged();
    if (!user) return;
    // Details the user lacks leave the field as it is. The members are written directly so that
    // one signal after the last of them covers all three.
    if (!user->email.isEmpty()) m_email = user->email;
    if (user->name && !user->name->isEmpty()) m_name = *user->name;
    if (user->phone && !user->phone->isEmpty()) m_phone = *user->phone;
    Q_EMIT fieldsChanged();
}

bool ContactFormController::isLikelyEmail(const QString& email)
{
    static const QRegularExpression pattern(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
    const QString trimmed = email.trimmed();
    return !trimmed.isEmpty() && pattern.match(trimmed).hasMatch();
}

QString ContactFormController::chatText(const QString& name, const QString& email, const QString& message)
{
    // With the name "Ann", no e-mail and the message "Hi", the result is "From: Ann", an empty
    // line, then "Hi".
    QStringList parts;
    if (!name.isEmpty()) parts << QStringLiteral("From: ") + name;
    if (!email.isEmpty()) parts << QStringLiteral("Email: ") + email;
    if (!message.isEmpty()) parts << message;
    return parts.join(QStringLiteral("\n\n"));
}

QUrl ContactFormController::chatLink(const QString& number, const QString& text)
{
    // Like a URI component: everything but letters, digits and - _ . ! ~ * ' ( ) is escaped.
    const QByteArray encodedText = QUrl::toPercentEncoding(text, QByteArrayLiteral("!*'()"));
    // The number gets no exceptions for extra characters: "+1 555" becomes "%2B1%20555". In the
    // text, "a & b" becomes "a%20%26%20b", so an ampersand cannot begin another query value.
    const QByteArray encodedNumber = QUrl::toPercentEncoding(number);
    // Both parts are already encoded, so the bytes are parsed as such. Strict mode gives an
    // invalid URL for malformed input and does not try to repair it.
    return QUrl::fromEncoded(kClickToChatOrigin.toUtf8() + encodedNumber + "?text=" + encodedText, QUrl::StrictMode);
}

QString ContactFormController::failureText(std::exception_ptr error)
{
    // Rethrowing is how the stored exception gets its type back. The pointer must not be null;
    // submit() calls this only when it has caught something.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        const std::optional<RequestFailure> failure = requestFailureOf(e);
        if (!failure) {
            qCDebug(lcAuth).noquote() << "[ContactForm] Submit failed: " + QString::fromUtf8(e.what());
            return QStringLiteral("Failed to send. Please try again.");
        }
        // Tested before the status, so a lost connection gets the offline text whatever else the
        // failure holds.
        if (failure->connectionLost()) return QStringLiteral("You appear to be offline. Check your connection and try again.");
        const std::optional<int> status = failure->status;
        // An empty optional never equals 429, so this needs no separate check for a value.
        if (status == 429) return QStringLiteral("Too many submissions from this network. Please try again in a few minutes.");
        // Has to come before the test for 400 and up, which would take in 500 and above too.
        if (status && *status >= 500) return QStringLiteral("Our service is having trouble — please try again shortly.");
        if (status && *status >= 400) {
            const Json& body = failure->body;
            // For the remaining 4xx answers, the server's own message is shown if the body is an
            // object with a string "message"; otherwise the general text below is used.
            if (body.is_object()) {
                const auto it = body.find("message");
                if (it != body.end() && it->is_string()) return QString::fromStdString(it->get<std::string>());
            }
            return QStringLiteral("Please check your details and try again.");
        }
    } catch (...) {
        qCDebug(lcAuth).noquote() << "[ContactForm] Submit failed with an unknown error";
    }
    // Reached by exceptions of unknown type, and by request failures with no status or one below
    // 400.
    return QStringLiteral("Failed to send. Please try again.");
}

void ContactFormController::enterPressed()
{
    // Enter on an incomplete form is ignored silently, whereas calling submit() directly shows the
    // e-mail error.
    if (canSend()) submit();
}

void ContactFormController::submit()
{
    if (m_submitting) return;
    if (!isLikelyEmail(m_email)) {
        setErrorMessage(QStringLiteral("Please enter a valid email"));
        return;
    }
    setSubmitting(true);
    setErrorMessage({});
    // Captures nothing, because this lambda object is gone once submit() returns while the
    // coroutine may still be waiting. Its parameters are copied into the coroutine, so later edits
    // to the fields do not reach the request.
    auto task = [](QPointer<ContactFormController> self, QPointer<AppServices> services, QString email,
                   QString message, QString name, QString phone) -> QCoro::Task<void> {
        if (!services) co_return;
        std::exception_ptr error;
        try {
            co_await services->leads().submitContact(email, message, name, phone);
        } catch (...) {
            error = std::current_exception();
        }
        // Without the page there is nobody to tell, so neither the toast nor the signal follows.
        if (!self) co_return;
        if (error) {
            self->setErrorMessage(failureText(error));
        } else {
            // The services may have gone away during the wait as well, so they are tested again.
            if (services) services->toasts().show(QStringLiteral("Thanks — we'll get back to you shortly"), {}, ToastVariant::success);
            Q_EMIT self->submitted();
        }
        // A handler of submitted() closes the page and may destroy the controller, hence one more
        // test.
        if (self) self->setSubmitting(false);
    };
    detach(task(QPointer<ContactFormController>(this), m_services.get(), m_email, m_message, m_name, m_phone),
           QStringLiteral("[ContactForm] submit"));
}

void ContactFormController::openWhatsApp()
{
    // Trimming first lets chatText() leave out a field that holds only spaces. Unlike submit(),
    // this does not check the e-mail.
    const QString text = chatText(m_name.trimmed(), m_email.trimmed(), m_message.trimmed());
    if (!m_services) return; // its root is gone: nothing to open it with, nowhere to tell
    if (!m_services->urls().openExternal(chatLink(BrandConfig::supportWhatsAppNumber(), text)))
        m_services->toasts().show(QStringLiteral("Could not open WhatsApp"), {}, ToastVariant::error);
}

void ContactFormController::leave()
{
    Router* router = m_services->held<Router>();
    if (!router) return;
    // Going back is preferred, which returns the user to the page the form was opened from. With
    // nothing to pop, someone signed in at the start goes to their home page and anyone else to
    // "/login".
    if (router->canPop()) {
        router->pop();
        return;
    }
    router->go(m_signedInAtStart ? RoleBasedNavigation::homeForBreakpoint(*m_services) : QStringLiteral("/login"));
}
