/*
 * Runs the invites page from opening to leaving. start() makes the card and gives it a callback;
 * when the card has saved or skipped, that callback leads to saved(), which goes to the walker
 * route. goBack() reaches the same route, but only after the walker client reports that it stepped
 * back.
 */
#include "features/onboarding/walker/team_invites_page_controller.h"

#include "app/toast_queue.h"
#include "features/onboarding/onboarding_log.h"
#include "utils/async.h"

TeamInvitesPageController::TeamInvitesPageController(AppServices& services, QObject* parent)
    : OnboardingWalkerPageController(services, parent)
{
}

TeamInvitesPageController::~TeamInvitesPageController() = default;

// Several addresses share the one placeholder, joined as "a, b".
QString TeamInvitesPageController::dispatchFailedMessage(const QStringList& addresses)
{
    return QStringLiteral("I saved your invites, but I couldn't email %1. Check the address and invite them again "
                          "from settings.")
        .arg(addresses.join(QStringLiteral(", ")));
}

void TeamInvitesPageController::start()
{
    // The card is tested first, so a repeated call does not open the page again. When open()
    // refuses, no card is made.
    if (m_card || !open()) return;
    QPointer<TeamInvitesPageController> self(this);
    // The callback holds a guarded pointer, and its result is ignored once the page is no longer
    // alive.
    m_card = std::make_unique<TeamInvitesCardState>(OnboardingTeamInvitesApi(services()),
                                                    [self](TeamInvitesSaveResult result) {
                                                        if (alive(self)) self->saved(result);
                                                    });
    Q_EMIT changed();
}

void TeamInvitesPageController::saved(const TeamInvitesSaveResult& result)
{
    const QStringList failed = result.failedAddresses();
    // The warning goes to the application's toasts and not to the card, because this page is
    // replaced straight afterwards, with or without failed addresses.
    if (!failed.isEmpty()) {
        services().toasts().show(QString::fromUtf8(kDispatchFailedTitle), dispatchFailedMessage(failed),
                                 ToastVariant::warning, {}, 8000);
    }
    replaceLocation(QString::fromLatin1(kWalkerRoute));
}

void TeamInvitesPageController::goBack()
{
    // beginBusy() comes last, so a call refused by the earlier tests never marks the page as busy.
    if (!isOpen() || !m_backShown || !beginBusy(GoingBack)) return;
    detach(
        [](QPointer<TeamInvitesPageController> self, OnboardingWalkerApi api) -> QCoro::Task<void> {
            // Stays false when the request throws, so a failure and a walker with nothing to go
            // back to take the same path below. On success the busy mark is kept, as the page is
            // leaving.
            bool steppedBack = false;
            try {
                steppedBack = co_await api.goBack();
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[TeamInvitesPage] back failed: " + QString::fromUtf8(e.what());
            }
            if (!alive(self)) co_return;
            if (steppedBack) {
                self->replaceLocation(QString::fromLatin1(kWalkerRoute));
                co_return;
            }
            self->m_backShown = false;
            self->endBusy(GoingBack);
        }(QPointer<TeamInvitesPageController>(this), api()),
        QStringLiteral("[TeamInvitesPage] back"));
}
