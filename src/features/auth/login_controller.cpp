#include "features/auth/login_controller.h"

#include "routing/app_router.h"
#include "features/auth/forgot_password_controller.h"
#include "features/auth/sign_in_hand_over.h"
#include "services/auth_service.h"
#include "services/request_failure.h"
#include "app/auth_state.h"
#include "app/toast_queue.h"
#include "app/x_link_hijack_guard.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "routing/context_utils.h"
#include "utils/log_categories.h"
#include "utils/url_opener.h"

#include <QPointer>
#include <QUrl>

#include <chrono>
#include <utility>

namespace {

constexpr int kSessionAttempts = 3;
constexpr std::chrono::milliseconds kSessionPause{500};
constexpr int kMinPasswordLength = 6;

const QString kInvalidCredentials = QStringLiteral("Invalid email or password. Please check your credentials and try again.");

bool isBrandMismatch(const RequestFailure& failure)
{
    if (failure.status != 403) return false;
    const Json& body = failure.body;
    if (!body.is_object()) return false;
    const Json* error = json::findExact(body, "error");
    return error && error->is_string() && error->get<std::string>() == "brand_mismatch";
}

// Up to three single fetches, half a second apart; never fails.
QCoro::Task<std::optional<SessionContext>> fetchSessionContextWithRetry(QPointer<AppServices> services)
{
    for (int attempt = 1; attempt <= kSessionAttempts; ++attempt) {
        try {
            if (!services) co_return std::nullopt;
            std::optional<SessionContext> context = co_await services->auth().fetchSessionContext();
            if (context) co_return context;
            qCDebug(lcAuth).noquote() << "[LoginScreen] Session context null on attempt " + QString::number(attempt);
        } catch (const std::exception& e) {
            qCDebug(lcAuth).noquote() << "[LoginScreen] Error fetching session context (attempt " + QString::number(attempt)
                                      + "): " + QString::fromUtf8(e.what());
        }
        if (attempt < kSessionAttempts && services) co_await services->clock().delay(kSessionPause);
    }
    co_return std::nullopt;
}

} // namespace

LoginController::LoginController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
}

LoginController::~LoginController() = default;

void LoginController::setEmail(const QString& email)
{
    if (email == m_email) return;
    m_email = email;
    Q_EMIT formChanged();
}

void LoginController::setPassword(const QString& password)
{
    if (password == m_password) return;
    m_password = password;
    Q_EMIT formChanged();
}

bool LoginController::canSignInWithEmail() const
{
    const QString email = m_email.trimmed();
    return !email.isEmpty() && email.contains(QLatin1Char('@')) && m_password.toUcs4().size() >= kMinPasswordLength && !m_busy;
}

QString LoginController::accountNotFoundMessage()
{
    return QStringLiteral("Your account has not been provisioned yet.\n\nPlease contact your organization administrator to obtain access.");
}

QString LoginController::privacyPolicyUrl() { return QStringLiteral("https://ostrel.app/privacy"); }

void LoginController::setBusy(bool busy)
{
    if (busy == m_busy) return;
    m_busy = busy;
    Q_EMIT busyChanged();
    Q_EMIT formChanged();
}

void LoginController::setErrorText(const QString& text)
{
    if (text == m_errorText) return;
    m_errorText = text;
    Q_EMIT errorTextChanged();
}

void LoginController::setSessionRetryAvailable(bool available)
{
    if (available == m_sessionRetryAvailable) return;
    m_sessionRetryAvailable = available;
    Q_EMIT sessionRetryAvailableChanged();
}

bool LoginController::beginRoad()
{
    if (m_busy) return false;
    setBusy(true);
    setErrorText({});
    setSessionRetryAvailable(false);
    return true;
}

std::optional<QString> LoginController::emailFailureText(const std::exception& failure)
{
    if (const std::optional<RequestFailure> http = requestFailureOf(failure)) {
        if (isBrandMismatch(*http)) return std::nullopt;
        switch (http->status.value_or(0)) {
        case 401: return kInvalidCredentials;
        case 429: return QStringLiteral("Too many login attempts. Please wait and try again.");
        case 503: return QStringLiteral("Service temporarily unavailable. Please try again later.");
        default: break;
        }
        switch (http->link) {
        case RequestFailure::Link::timedOut:
            return QStringLiteral("Connection timed out. Please check your internet connection and try again.");
        case RequestFailure::Link::unreachable:
            return QStringLiteral("Network error. Please check your internet connection and try again.");
        default: return QStringLiteral("Unable to connect to server. Please try again.");
        }
    }
    // A failure written for the user is shown as it stands; an empty one has nothing to say,
    // and the generic text is clearer than an empty banner.
    if (const std::optional<QString> userText = userFacingTextOf(failure)) {
        const QString text = userText->trimmed();
        if (!text.isEmpty()) return text;
    }
    qCDebug(lcAuth).noquote() << "[LoginScreen] Unexpected sign-in error: " + QString::fromUtf8(failure.what());
    return QStringLiteral("Failed to sign in. Please try again.");
}

// --- E-mail road ---------------------------------------------------------------------------

void LoginController::enterPressed()
{
    if (canSignInWithEmail()) signInWithEmail();
}

void LoginController::signInWithEmail()
{
    if (m_busy) return;
    const QString email = m_email.trimmed();
    if (email.isEmpty()) {
        setErrorText(QStringLiteral("Please enter your email address"));
        return;
    }
    if (m_password.isEmpty()) {
        setErrorText(QStringLiteral("Please enter your password"));
        return;
    }
    beginRoad();
    detach(emailRoad(email, m_password), QStringLiteral("[LoginScreen] e-mail sign-in"));
}

QCoro::Task<void> LoginController::emailRoad(QString email, QString password)
{
    QPointer<LoginController> self(this);
    const QPointer<AuthState> signInState(&m_services->authState());
    std::optional<QString> failureText;
    bool failed = false;
    try {
        const User user = co_await m_services->auth().signInWithEmail(email, password);
        if (!self) co_return;
        qCDebug(lcAuth).noquote() << "[LoginScreen] Fetching session context";
        co_await self->handOver(user);
    } catch (const std::exception& e) {
        if (signInState) signInState->setPostAuthInProgress(false);
        failed = true;
        failureText = emailFailureText(e);
    } catch (...) {
        if (signInState) signInState->setPostAuthInProgress(false);
        failed = true;
        failureText = QStringLiteral("Failed to sign in. Please try again.");
    }
    if (!self) co_return;
    if (failed && failureText) self->setErrorText(*failureText);
    self->setBusy(false);
}

// --- Outside accounts ----------------------------------------------------------------------

void LoginController::signInWithX()
{
    if (m_busy) return;
    detach(providerRoad(Provider::x), QStringLiteral("[LoginScreen] X sign-in"));
}

void LoginController::signInWithMicrosoft()
{
    if (m_busy) return;
    detach(providerRoad(Provider::microsoft), QStringLiteral("[LoginScreen] Microsoft sign-in"));
}

QCoro::Task<void> LoginController::providerRoad(Provider provider)
{
    QPointer<LoginController> self(this);
    const QPointer<AuthState> signInState(&m_services->authState());
    const bool x = provider == Provider::x;
    if (x) {
        const bool proceed = co_await XLinkHijackGuard::guardOrProceed(*m_services, QStringLiteral("twitter"));
        if (!self || !proceed) co_return;
    }
    if (!self->beginRoad()) co_return;

    bool cancelled = false;
    bool notProvisioned = false;
    std::optional<QString> failureText;
    try {
        const QString providerName = x ? QStringLiteral("twitter") : QStringLiteral("microsoft-signin");
        const bool ok = co_await self->m_services->auth().signInWithProvider(providerName);
        if (!self) co_return;
        const std::optional<QString> pending = self->m_services->auth().pendingSignupState();
        if (!ok) {
            failureText = x ? QStringLiteral("X sign-in failed.") : QStringLiteral("Microsoft sign-in failed.");
        } else if (pending) {
            if (x) qCDebug(lcAuth).noquote() << "[LoginScreen] Temporary user detected, navigating to collect-email";
            ContextUtils::safeNavigate(self.data(), self->m_services->held<Router>(), QStringLiteral("/collect-email?state=")
                                                 + QString::fromLatin1(QUrl::toPercentEncoding(*pending))
                                                 + QStringLiteral("&isTemporary=true"));
        } else {
            if (x) qCDebug(lcAuth).noquote() << "[LoginScreen] OAuth successful, fetching session context";
            co_await self->handOver(self->m_services->auth().currentUser());
        }
    } catch (const AccountNotProvisionedException&) {
        if (signInState) signInState->setPostAuthInProgress(false);
        notProvisioned = true;
    } catch (const UserCanceledSignInException&) {
        if (signInState) signInState->setPostAuthInProgress(false);
        cancelled = x;
        if (!x) failureText = QStringLiteral("Microsoft sign-in failed. Please try again.");
    } catch (...) {
        if (signInState) signInState->setPostAuthInProgress(false);
        failureText = x ? QStringLiteral("X sign-in failed. Please try again.") : QStringLiteral("Microsoft sign-in failed. Please try again.");
    }
    if (!self) co_return;
    if (failureText) self->setErrorText(*failureText);
    if (notProvisioned && !self->m_accountNotFoundVisible) {
        self->m_accountNotFoundVisible = true;
        Q_EMIT self->accountNotFoundVisibleChanged();
    }
    self->setBusy(false);
    if (cancelled) self->promptXAccountSwitch();
}

void LoginController::promptXAccountSwitch()
{
    // Open at most once: a second cancellation during the switch's own sign-in stays quiet.
    if (m_accountSwitchPromptOpen) return;
    m_accountSwitchPromptOpen = true;
    m_accountSwitchPromptVisible = true;
    Q_EMIT accountSwitchPromptVisibleChanged();
}

void LoginController::answerAccountSwitch(bool switchAccount)
{
    if (!m_accountSwitchPromptVisible) return;
    m_accountSwitchPromptVisible = false;
    Q_EMIT accountSwitchPromptVisibleChanged();
    if (!switchAccount) {
        setErrorText(QStringLiteral("X sign-in failed."));
        m_accountSwitchPromptOpen = false;
        return;
    }
    detach(switchXAccount(), QStringLiteral("[LoginScreen] X account switch"));
}

QCoro::Task<void> LoginController::switchXAccount()
{
    QPointer<LoginController> self(this);
    AppServices* root = m_services.get();
    if (!root) co_return;
    try {
        co_await WindowsAuthWebviewReset::clear(*root);
        if (self) {
            self->m_services->toasts().show(QStringLiteral("Switching X account"), QStringLiteral("Opening X sign-in so you can pick a different account."), ToastVariant::info);
            co_await self->providerRoad(Provider::x);
        }
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "[LoginScreen] X account switch failed: " + QString::fromUtf8(e.what());
    }
    if (self) self->m_accountSwitchPromptOpen = false;
}

void LoginController::dismissAccountNotFound()
{
    if (!m_accountNotFoundVisible) return;
    m_accountNotFoundVisible = false;
    Q_EMIT accountNotFoundVisibleChanged();
}

// --- Hand-over and its retry ---------------------------------------------------------------

QCoro::Task<void> LoginController::handOver(std::optional<User> user)
{
    QPointer<LoginController> self(this);
    const QPointer<QObject> page(self.data());
    SignInHandOver::Options options;
    options.fetch = [services = QPointer<AppServices>(m_services.get())] {
        return fetchSessionContextWithRetry(services);
    };
    options.roleHomeFallback = true;
    options.user = std::move(user);
    options.root = m_services.get();
    const SignInHandOver::Result result = co_await SignInHandOver::run(page, std::move(options));
    if (!self || result != SignInHandOver::Result::sessionUnavailable) co_return;
    qCDebug(lcAuth).noquote() << "[LoginScreen] Session context unavailable after sign-in; offering a retry";
    self->setErrorText(SignInHandOver::sessionUnavailableText());
    self->setSessionRetryAvailable(true);
}

void LoginController::retrySession()
{
    if (!m_sessionRetryAvailable || !beginRoad()) return;
    detach([](QPointer<LoginController> self) -> QCoro::Task<void> {
        const QPointer<AuthState> signInState(&self->m_services->authState());
        try {
            co_await self->handOver(self->m_services->auth().currentUser());
        } catch (const std::exception& e) {
            if (signInState) signInState->setPostAuthInProgress(false);
            qCDebug(lcAuth).noquote() << "[LoginScreen] Session retry failed: " + QString::fromUtf8(e.what());
            if (self) {
                self->setErrorText(SignInHandOver::sessionUnavailableText());
                self->setSessionRetryAvailable(true);
            }
        }
        if (self) self->setBusy(false);
    }(QPointer<LoginController>(this)), QStringLiteral("[LoginScreen] session retry"));
}

void LoginController::giveUpSession()
{
    if (!m_sessionRetryAvailable || m_busy) return;
    setBusy(true);
    detach(signOutAfterFailure(), QStringLiteral("[LoginScreen] sign-out after a failed session load"));
}

QCoro::Task<void> LoginController::signOutAfterFailure()
{
    QPointer<LoginController> self(this);
    co_await m_services->auth().signOut(QStringLiteral("session_unavailable"));
    if (!self) co_return;
    self->setSessionRetryAvailable(false);
    self->setErrorText({});
    self->setBusy(false);
}

// --- Small actions -------------------------------------------------------------------------

void LoginController::openPrivacyPolicy()
{
    const QUrl url(privacyPolicyUrl());
    if (!m_services) return; // its root is gone: nothing to open it with, nowhere to tell
    if (!UrlOpener::isOpenable(url) || !m_services->urls().openExternal(url))
        m_services->toasts().show(QStringLiteral("Could not open link"), {}, ToastVariant::error);
}

void LoginController::openHelp()
{
    if (auto* router = m_services->held<Router>()) router->push(QStringLiteral("/contact"));
}

void LoginController::showForgotPassword()
{
    if (m_forgotPasswordShown) return;
    m_forgotPasswordShown = true;
    // Each showing starts from an empty form, as a view made afresh would; the last one's view
    // is long gone by now.
    if (m_hiddenForgotPassword) m_hiddenForgotPassword->deleteLater();
    m_forgotPassword = new ForgotPasswordController(m_services->http(), this);
    Q_EMIT forgotPasswordShownChanged();
}

void LoginController::backToLogin()
{
    setErrorText({});
    if (!m_forgotPasswordShown) return;
    m_forgotPasswordShown = false;
    // The form outlives its view, which goes with this change (a request it still runs ends
    // unseen); it goes at the next showing, or with this controller.
    m_hiddenForgotPassword = std::exchange(m_forgotPassword, nullptr);
    Q_EMIT forgotPasswordShownChanged();
}
