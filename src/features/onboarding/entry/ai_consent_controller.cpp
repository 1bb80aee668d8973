/*
 * Drives the AI consent page, from its texts to the steps that follow agreement. The route
 * arguments choose between the consent form and the read-only form. agree() saves the consent
 * first and only then reads the session and routes on, in a coroutine that can outlive the page,
 * so the controller is checked again after the waits before it is used.
 */
#include "features/onboarding/entry/ai_consent_controller.h"

#include "app/toast_queue.h"
#include "config/env_config.h"
#include "features/onboarding/entry/ai_consent_repository.h"
#include "routing/post_auth_navigation.h"
#include "routing/role_based_navigation.h"
#include "routing/router.h"
#include "services/auth_service.h"
#include "features/onboarding/onboarding_log.h"
#include "utils/async.h"
#include "utils/url_opener.h"

#include <QPointer>
#include <QUrl>

AiConsentController::AiConsentController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
    // Owned through the QObject parent and deleted with this controller.
    m_skipOptions = new OnboardingSkipController(services, this);
}

void AiConsentController::setRouteArguments(const QVariantMap& arguments)
{
    m_arguments = arguments;
    const QVariant interactive = arguments.value(QStringLiteral("interactive"));
    // Only a value that is present and converts to false selects the read-only form.
    m_requireAgreement = !interactive.isValid() || interactive.toBool();
    Q_EMIT changed();
}

QString AiConsentController::heading() const
{
    return QStringLiteral("How %1 uses AI").arg(BrandConfig::appName());
}

QString AiConsentController::explanation() const
{
    return QStringLiteral("%1 uses AI models to read, draft and research on your behalf. To do that it sends parts of "
                          "your information to AI services run by other companies: emails and calendar entries from "
                          "accounts you connect, messages and comments, notes and documents you write or upload, and "
                          "voice recordings when you use voice features.")
        .arg(BrandConfig::appName());
}

void AiConsentController::openPrivacyPolicy()
{
    bool opened = false;
    // An exception and a plain false from openExternal() end in the same toast; only the exception
    // is logged.
    try {
        opened = m_services.urls().openExternal(QUrl(BrandConfig::legalPageUrl(QStringLiteral("privacy"))));
    } catch (const std::exception& e) {
        qCDebug(lcOnboarding).noquote() << "[AiConsent] privacy link failed: " + QString::fromUtf8(e.what());
    }
    if (!opened) m_services.toasts().show(QStringLiteral("Could not open link"), {}, ToastVariant::error);
}

void AiConsentController::agree()
{
    // Ignores a second press while a save is running. The flag is cleared only when saving fails;
    // after success it stays set while the user is routed on.
    if (m_saving) return;
    m_saving = true;
    m_error.reset();
    Q_EMIT changed();
    detach(
        [](QPointer<AiConsentController> self, DioClient& http) -> QCoro::Task<void> {
            try {
                auto grant = AiConsentRepository::grant(http);
                co_await std::move(grant);
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[AiConsent] consent not saved: " + QString::fromUtf8(e.what());
                if (!self) co_return;
                self->m_saving = false;
                self->m_error = QString::fromLatin1(kSaveFailed);
                Q_EMIT self->changed();
                co_return;
            }
            if (!self) co_return;
            // The consent is already recorded here, so a failure from now on shows no error. An
            // exception or an empty session falls through to the home route below.
            try {
                auto fetch = self->m_services.auth().fetchSessionContext();
                const std::optional<SessionContext> session = co_await std::move(fetch);
                if (!self) co_return;
                if (session) {
                    auto route = PostAuthNavigation::handlePostAuth(QPointer<QObject>(self.data()), &self->m_services, *session);
                    co_await std::move(route);
                    co_return;
                }
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[AiConsent] session not read: " + QString::fromUtf8(e.what());
            }
            if (!self) co_return;
            if (Router* router = self->m_services.held<Router>()) router->go(RoleBasedNavigation::homeForBreakpoint(self->m_services));
        }(QPointer<AiConsentController>(this), m_services.http()),
        QStringLiteral("[AiConsent] agree"));
}
