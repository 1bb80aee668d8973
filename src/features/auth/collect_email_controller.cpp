/*
 * Drives a page through two steps, sending a code and checking it, plus a retry state for when the
 * code was accepted but the session did not load. m_codeSent picks the step, m_busy lets one
 * request run at a time, and m_sessionRetryAvailable marks the retry state. Public calls check
 * these flags and then detach a coroutine. Since the page can close while a request is running,
 * the coroutines hold a QPointer to the controller and test it after waiting, before they touch
 * members again.
 */
#include "features/auth/collect_email_controller.h"

#include "features/auth/sign_in_hand_over.h"
#include "app/auth_state.h"
#include "utils/async.h"
#include "routing/context_utils.h"
#include "routing/router.h"
#include "utils/log_categories.h"

#include <QPointer>
#include <QRegularExpression>

namespace {

const QString kLogin = QStringLiteral("/login");

} // namespace

CollectEmailController::CollectEmailController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
}

void CollectEmailController::setOauthState(const QString& state)
{
    if (state == m_oauthState) return;
    m_oauthState = state;
    Q_EMIT oauthStateChanged();
}

void CollectEmailController::setRouteArguments(const QVariantMap& arguments)
{
    // Arguments without "state" give an empty string, which also replaces a state set earlier.
    setOauthState(arguments.value(QStringLiteral("state")).toString());
}

void CollectEmailController::enterPressed()
{
    if (m_busy) return;
    // Enter follows the current step. Once the retry is offered it does nothing, because the code
    // has already been accepted and only the hand-over is left to repeat.
    if (!m_codeSent) sendCode();
    else if (!m_sessionRetryAvailable) verifyCode();
}

void CollectEmailController::setEmail(const QString& email)
{
    if (email == m_email) return;
    m_email = email;
    Q_EMIT emailChanged();
    // The subtitle contains the address while the code step is shown, so it has to be read again
    // too.
    Q_EMIT subtitleChanged();
}

void CollectEmailController::setCode(const QString& code)
{
    if (code == m_code) return;
    m_code = code;
    Q_EMIT codeChanged();
}

QString CollectEmailController::title() const
{
    return m_codeSent ? QStringLiteral("Verify Your Email") : QStringLiteral("Complete Your Sign-In");
}

QString CollectEmailController::subtitle() const
{
    return m_codeSent ? QStringLiteral("Enter the verification code sent to ") + m_email.trimmed()
                      : QStringLiteral("Please provide your email address to complete the sign-in process.");
}

void CollectEmailController::setBusy(bool busy)
{
    if (busy == m_busy) return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void CollectEmailController::setErrorText(const QString& text)
{
    if (text == m_errorText) return;
    m_errorText = text;
    Q_EMIT errorTextChanged();
}

void CollectEmailController::setEmailError(const QString& text)
{
    if (text == m_emailError) return;
    m_emailError = text;
    Q_EMIT emailErrorChanged();
}

void CollectEmailController::setCodeSent(bool sent)
{
    if (sent == m_codeSent) return;
    m_codeSent = sent;
    // The title has no signal of its own and is refreshed by this one; the subtitle needs the
    // separate signal below.
    Q_EMIT codeSentChanged();
    Q_EMIT subtitleChanged();
}

void CollectEmailController::setSessionRetryAvailable(bool available)
{
    if (available == m_sessionRetryAvailable) return;
    m_sessionRetryAvailable = available;
    Q_EMIT sessionRetryAvailableChanged();
}

std::optional<QString> CollectEmailController::validateEmail(const QString& email)
{
    // Letters, digits, "_", "." and "-" before the "@"; dotted labels after it, the last one
    // of 2 to 63 characters (".io" as well as ".agency").
    static const QRegularExpression pattern(QStringLiteral("^[\\w.-]+@([\\w-]+\\.)+[\\w-]{2,63}$"));
    const QString trimmed = email.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("Please enter your email address");
    if (!pattern.match(trimmed).hasMatch()) return QStringLiteral("Please enter a valid email address");
    return std::nullopt;
}

// Turns a failed send into the page's error text. The exact codes are tested before the ranges:
// 404 falls to the general text and 503 to the last one.
QString CollectEmailController::sendFailureText(const AuthOutcome& outcome)
{
    if (outcome.isNetworkError) return QStringLiteral("Couldn't reach us. Check your connection and try again.");
    // A missing status counts as 0, which ends at the general "Something went wrong" text below.
    const int status = outcome.statusCode.value_or(0);
    if (status == 400) return QStringLiteral("We don't have an account for this email.");
    if (status == 403) return outcome.message.value_or(QStringLiteral("This account is under review. Please contact support."));
    if (status == 429) return QStringLiteral("Too many attempts. Please wait a few minutes and try again.");
    if (status < 500) return QStringLiteral("Something went wrong. Please try again.");
    return QStringLiteral("We couldn't send your code. That's a problem on our side, not yours. Please try again in a moment.");
}

// --- Sending the code ----------------------------------------------------------------------

void CollectEmailController::sendCode()
{
    if (m_busy) return;
    const std::optional<QString> invalid = validateEmail(m_email);
    // A valid address yields an empty text here, which clears the message left by an earlier
    // attempt.
    setEmailError(invalid.value_or(QString()));
    if (invalid) return;
    setBusy(true);
    setErrorText({});
    // The coroutine receives its own copies, so typing in the field during the request does not
    // change what is sent.
    detach(sendRoad(m_email.trimmed(), m_oauthState), QStringLiteral("[CollectEmailPage] send code"));
}

QCoro::Task<void> CollectEmailController::sendRoad(QString email, QString state)
{
    QPointer<CollectEmailController> self(this);
    // Stays empty only when the call throws, which keeps a thrown error apart from an answer that
    // reports failure.
    std::optional<AuthOutcome> outcome;
    try {
        outcome = co_await m_services->auth().initiateEmailVerification(email, state);
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "Error sending OTP: " + QString::fromUtf8(e.what());
    }
    // The controller may have been destroyed during the wait; from here on members are reached
    // through self.
    if (!self) co_return;
    if (!outcome) {
        self->setErrorText(QStringLiteral("Something went wrong on our side. Please try again in a moment."));
    } else if (outcome->success) {
        const Json* key = outcome->data ? json::findExact(*outcome->data, "verificationKey") : nullptr;
        // Stored before the step changes, so the code step never opens with the key of an earlier
        // send. A missing or non-string key is stored as none, and verifyCode() then reports an
        // expired session.
        self->m_verificationKey = key && key->is_string() ? std::optional<QString>(QString::fromStdString(key->get<std::string>()))
                                                          : std::nullopt;
        self->setCodeSent(true);
        self->setErrorText({});
    } else {
        // A failed send leaves the step and any earlier key as they were.
        self->setErrorText(sendFailureText(*outcome));
    }
    self->setBusy(false);
}

void CollectEmailController::changeEmail()
{
    // The key is not cleared here; the next successful send overwrites it.
    if (m_busy) return;
    setCodeSent(false);
    setCode({});
    setErrorText({});
}

// --- Verifying the code --------------------------------------------------------------------

void CollectEmailController::verifyCode()
{
    if (m_busy) return;
    // A code of nothing but spaces counts as empty and is not sent.
    const QString code = m_code.trimmed();
    if (code.isEmpty()) {
        setErrorText(QStringLiteral("Please enter the verification code"));
        return;
    }
    // This check also makes it valid to dereference the optional key further down.
    if (!m_verificationKey || m_verificationKey->isEmpty()) {
        setErrorText(QStringLiteral("Verification session expired. Please try again."));
        return;
    }
    setBusy(true);
    setErrorText({});
    setSessionRetryAvailable(false);
    detach(verifyRoad(code, m_oauthState, *m_verificationKey), QStringLiteral("[CollectEmailPage] verify code"));
}

// Sends the code with the key from the last send and, if it is accepted, goes straight on to the
// hand-over. The page stays busy across both, so no second request can start in between.
QCoro::Task<void> CollectEmailController::verifyRoad(QString code, QString state, QString verificationKey)
{
    QPointer<CollectEmailController> self(this);
    bool verified = false;
    // Keeps a thrown error apart from a plain refusal, since the user is told something different
    // for each.
    bool failed = false;
    try {
        verified = co_await m_services->auth().verifyOTPAndCreateAccount(code, state, verificationKey);
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "Error verifying OTP: " + QString::fromUtf8(e.what());
        failed = true;
    }
    if (!self) co_return;
    if (failed) {
        self->setErrorText(QStringLiteral("Verification failed. Please try again."));
    } else if (!verified) {
        self->setErrorText(QStringLiteral("Invalid verification code. Please try again."));
    } else {
        co_await self->handOver();
        // The hand-over waits as well, so the controller has to be tested a second time before
        // busy is cleared.
        if (!self) co_return;
    }
    self->setBusy(false);
}

// --- Hand-over and its retry ---------------------------------------------------------------

QCoro::Task<void> CollectEmailController::handOver()
{
    // Shared by the first hand-over and the retry. It neither sets nor clears busy; its callers do
    // that around it.
    QPointer<CollectEmailController> self(this);
    const QPointer<QObject> page(self.data());
    // Tracked separately because it is used after the wait, when the controller and its services
    // may be gone.
    const QPointer<AuthState> signInState(&m_services->authState());
    SignInHandOver::Options options;
    AuthService& auth = m_services->auth();
    options.fetch = [&auth] { return auth.fetchSessionContextWithRetry(); };
    options.user = auth.currentUser();
    options.root = m_services.get();
    // Starting from this value makes an exception end in the retry offer, just like a session
    // reported as unavailable.
    SignInHandOver::Result result = SignInHandOver::Result::sessionUnavailable;
    try {
        result = co_await SignInHandOver::run(page, std::move(options));
    } catch (const std::exception& e) {
        // The code was accepted, so the tokens are there: the retry can still get the account.
        qCDebug(lcAuth).noquote() << "Error fetching session context: " + QString::fromUtf8(e.what());
        // Comes before the test of self, so the flag is cleared even if the page closed in the
        // meantime.
        if (signInState) signInState->setPostAuthInProgress(false);
    }
    // With any other result there is nothing left to show on this page.
    if (!self || result != SignInHandOver::Result::sessionUnavailable) co_return;
    qCDebug(lcAuth).noquote() << "[CollectEmailPage] Session context unavailable, offering a retry";
    self->setErrorText(SignInHandOver::sessionUnavailableText());
    self->setSessionRetryAvailable(true);
}

void CollectEmailController::retrySession()
{
    if (!m_sessionRetryAvailable || m_busy) return;
    setBusy(true);
    setErrorText({});
    // Withdraws the offer while the retry runs; handOver() makes it again if the session is still
    // unavailable.
    setSessionRetryAvailable(false);
    // The controller is passed as a parameter, not captured: the lambda object is destroyed at the
    // end of this statement, while parameters live on in the coroutine. A QCoro task starts
    // running at once, so self is still valid at its first use.
    detach([](QPointer<CollectEmailController> self) -> QCoro::Task<void> {
        co_await self->handOver();
        if (self) self->setBusy(false);
    }(QPointer<CollectEmailController>(this)), QStringLiteral("[CollectEmailPage] session retry"));
}

void CollectEmailController::giveUpSession()
{
    if (!m_sessionRetryAvailable || m_busy) return;
    // The offer stays set until the sign-out has finished; busy is what blocks a second press
    // meanwhile.
    setBusy(true);
    detach(signOutToLogin(), QStringLiteral("[CollectEmailPage] sign-out after a failed session load"));
}

QCoro::Task<void> CollectEmailController::signOutToLogin()
{
    QPointer<CollectEmailController> self(this);
    co_await m_services->auth().signOut(QStringLiteral("session_unavailable"));
    // If the page closed during the sign-out, there is nothing to reset and no navigation takes
    // place.
    if (!self) co_return;
    self->setSessionRetryAvailable(false);
    self->setErrorText({});
    self->setBusy(false);
    // Comes last, after the page's state is reset. The router is looked up only now and passed as
    // null when the services are gone.
    ContextUtils::safeNavigate(self.data(), self->m_services ? self->m_services->held<Router>() : nullptr, kLogin);
}

void CollectEmailController::backToLogin()
{
    if (m_busy) return;
    // A verified account whose session never loaded is not left half signed in behind the
    // login page.
    if (m_sessionRetryAvailable) {
        giveUpSession();
        return;
    }
    ContextUtils::safeNavigate(this, m_services ? m_services->held<Router>() : nullptr, kLogin);
}
