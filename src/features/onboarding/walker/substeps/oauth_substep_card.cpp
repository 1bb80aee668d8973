/*
 * Drives one account connection through two coroutines that share the flags and texts the view
 * reads. connectAccount() runs the in-place flow and confirm() searches the listed connections;
 * both lead to finish(), where m_committed lets a single commit through. The provider word is
 * resolved once, in the constructor, and a word without a target turns both entry points into
 * no-ops. Each coroutine holds the card through a QPointer and checks it after every wait.
 */
#include "features/onboarding/walker/substeps/oauth_substep_card.h"

#include "app/app_services.h"
#include "features/onboarding/onboarding_log.h"
#include "utils/async.h"
#include "utils/json_read.h"

using namespace json::exact;

OauthSubstepCardState::OauthSubstepCardState(SubstepDescriptor descriptor, SubstepCommit onCommit,
                                             AppServices* services, QObject* parent)
    : SubstepCardState(std::move(descriptor), std::move(onCommit), parent)
    , m_services(services)
{
    // Read through this-> because the parameter of the same name hides the accessor and has
    // already been moved from.
    m_provider = textIf(this->descriptor().config, "provider").value_or(QString());
    m_meta = metaOf(m_provider);
    if (m_meta) m_target = resolveOAuthConnectTarget(m_provider);
    // Keeps m_meta and m_target both set or both empty, so supported() is true only when there is
    // something to connect to.
    if (!m_target) m_meta.reset();
}

std::optional<OAuthProviderMeta> OauthSubstepCardState::metaOf(const QString& provider)
{
    // Only the lookup is lower-cased; m_provider keeps the configured spelling, which is what the
    // commit sends.
    const QString word = provider.toLower();
    if (word == QLatin1String("twitter") || word == QLatin1String("x"))
        return OAuthProviderMeta{QStringLiteral("X"), QStringLiteral("#000000"), QStringLiteral("assets/icons/x.svg")};
    if (word == QLatin1String("linkedin"))
        return OAuthProviderMeta{QStringLiteral("LinkedIn"), QStringLiteral("#0A66C2"), QStringLiteral("assets/icons/linkedin.svg")};
    if (word == QLatin1String("meta"))
        return OAuthProviderMeta{QStringLiteral("Meta"), QStringLiteral("#0866FF"), QStringLiteral("assets/icons/facebook.svg")};
    return std::nullopt;
}

QString OauthSubstepCardState::subtitle() const
{
    if (m_launched) return QStringLiteral("Authorize in your browser, then tap \"I've connected\" below.");
    return QStringLiteral("Opens %1 in your browser to authorize Ostrel Trevik.").arg(label());
}

QString OauthSubstepCardState::launchText() const
{
    // Tested before m_launched, so a second attempt also shows "Connecting…" rather than "Open
    // again".
    if (m_connecting) return QStringLiteral("Connecting…");
    return m_launched ? QStringLiteral("Open again") : QStringLiteral("Connect");
}

QString OauthSubstepCardState::confirmText() const
{
    return m_checking ? QStringLiteral("Checking…") : QStringLiteral("I've connected ") + label();
}

void OauthSubstepCardState::finish()
{
    if (m_committed) return;
    // Set before commit() so that a call arriving from inside the callback is already refused.
    m_committed = true;
    commit(Json{{"provider", json::toStd(m_provider)}, {"connected", true}});
}

void OauthSubstepCardState::connectAccount()
{
    if (!m_target || m_connecting || m_committed) return;
    m_connecting = true;
    m_error.reset();
    m_info.reset();
    Q_EMIT changed();
    QPointer<OauthSubstepCardState> self(this);
    // Holds the guarded pointer rather than this, since the connect flow may call it after the
    // card is gone.
    const auto onPendingSelection = [self] {
        if (!self) return;
        self->m_info = QString::fromLatin1(kChoosePages);
        Q_EMIT self->changed();
    };
    detach(
        [](QPointer<OauthSubstepCardState> self, QPointer<AppServices> services, OAuthConnectTarget target,
           std::function<void()> onPendingSelection) -> QCoro::Task<void> {
            auto connecting = runInPlaceConnect(services, self.data(), std::move(target), std::move(onPendingSelection));
            const InPlaceConnectResult result = co_await std::move(connecting);
            // A check running alongside may have committed during the wait; this attempt then
            // changes nothing more.
            if (!self || self->m_committed) co_return;
            self->m_connecting = false;
            // Set whatever the result, so after a failure the button offers "Open again" and the
            // subtitle points to the confirm button.
            self->m_launched = true;
            if (result == InPlaceConnectResult::success) {
                // Emitted before finish(), because the commit callback may lead to the card's
                // removal; nothing touches the card afterwards.
                Q_EMIT self->changed();
                self->finish();
                co_return;
            }
            // Only an outright failure sets the error text; a result that is neither success nor
            // failure just frees the button.
            if (result == InPlaceConnectResult::failed) self->m_error = QString::fromLatin1(kConnectFailed);
            Q_EMIT self->changed();
        }(self, m_services, *m_target, onPendingSelection),
        QStringLiteral("[OauthSubstepCard] connect"));
}

void OauthSubstepCardState::confirm()
{
    if (!m_target || m_checking || m_committed) return;
    m_checking = true;
    m_info.reset();
    Q_EMIT changed();
    detach(
        [](QPointer<OauthSubstepCardState> self, QPointer<AppServices> services, QString word) -> QCoro::Task<void> {
            // If the services are gone, the listing is asked for with a default root instead of
            // dereferencing a null pointer.
            auto listing = OAuthConnectionService::fetchConnections(services ? OAuthRoot::of(*services) : OAuthRoot{});
            const QList<OAuthConnection> connections = co_await std::move(listing);
            if (!self || self->m_committed) co_return;
            self->m_checking = false;
            // Points into connections, which lives in the coroutine's frame and so outlasts the
            // wait for the picker.
            const OAuthConnection* found = nullptr;
            for (const OAuthConnection& c : connections) {
                // Only the listed word is lower-cased, so the target's word must be lower-case
                // already: "LinkedIn" matches "linkedin". An entry that is listed but not
                // connected does not count.
                if (c.provider.toLower() == word && c.connected) {
                    found = &c;
                    break;
                }
            }
            if (!found) {
                self->m_info = QStringLiteral("We could not find a connected %1 account yet. Finish the connection "
                                              "first, or tap Connect.")
                                   .arg(self->label());
                Q_EMIT self->changed();
                co_return;
            }
            if (found->pendingSelection) {
                self->m_info = QString::fromLatin1(kChoosePages);
                Q_EMIT self->changed();
                const oauth_connect::AssetPicker picker =
                    services ? oauth_connect::of(*services).presentOAuthAssetPicker : oauth_connect::AssetPicker{};
                // Without a picker the pages cannot be offered here, and the code goes straight on
                // to commit.
                if (picker) {
                    // Whatever the picker's outcome, the account is connected.
                    const QString provider = found->provider;
                    auto picking = picker(self.data(), provider);
                    co_await std::move(picking);
                }
                // The card may have been deleted while the picker was open.
                if (!self) co_return;
            }
            Q_EMIT self->changed();
            self->finish();
        }(QPointer<OauthSubstepCardState>(this), m_services, m_target->provider),
        QStringLiteral("[OauthSubstepCard] confirm"));
}
