/*
 * Fills the introduction field from the saved profile, tracks which platforms are connected and
 * picked, and sends both to the walker before moving on to the persona pick. Work that waits runs
 * in detached coroutines holding a QPointer to the controller, which they test after a wait before
 * touching any member. Results land in shared fields such as the picks, the connected list and the
 * busy flags, and the single changed signal makes the view read them again. The free functions in
 * the welcome namespace hold the text rules and need no controller.
 */
#include "features/onboarding/entry/onboarding_welcome_controller.h"

#include "app/app_lifecycle.h"
#include "routing/router.h"
#include "services/auth_service.h"
#include "services/connections/oauth_connection_service.h"
#include "features/onboarding/onboarding_log.h"
#include "features/onboarding/walker/onboarding_walker_api.h"
#include "features/onboarding/simulated/simulated_onboarding_dio.h"
#include "services/user_service.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/frame_scheduler.h"
#include "utils/json.h"

#include <QPointer>

namespace {

struct PlatformDef {
    const char* key;
    const char* label;
    const char* iconAsset;
};
// The key is the word that picks, connected providers and per-tile errors are matched by, and the
// one sent on commit, so it has to equal the provider word of a connection. Tiles appear in the
// order of this table.
constexpr PlatformDef kPlatforms[] = {
    {"twitter", "Twitter / X", "assets/icons/x.svg"},
    {"linkedin", "LinkedIn", "assets/icons/linkedin.svg"},
};

// A missing key or a value that is not a string, null included, reads as empty instead of
// throwing, so one odd field does not spoil the rest of the prefill.
QString trimmedText(const Json& map, const char* key)
{
    const auto it = map.find(key);
    return it != map.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()).trimmed() : QString();
}

using Self = QPointer<OnboardingWelcomeController>;

// The provider words of the connected accounts, in the order received; empty when the read fails.
QCoro::Task<QStringList> connectedWords(OAuthRoot root)
{
    QStringList out;
    const QList<OAuthConnection> connections = co_await OAuthConnectionService::fetchConnections(root);
    for (const OAuthConnection& connection : connections)
        if (connection.connected && !connection.provider.isEmpty()) out << connection.provider;
    co_return out;
}

} // namespace

namespace welcome {

Prefill prefillOf(const std::optional<Json>& profile)
{
    Prefill out;
    if (!profile || !profile->is_object()) {
        out.failed = true;
        return out;
    }
    // The fields may sit under "data" or at the top level; a "data" that is not an object is
    // ignored and the top level is read.
    const Json* map = &*profile;
    if (const auto data = profile->find("data"); data != profile->end() && data->is_object()) map = &*data;
    const QString name = trimmedText(*map, "name");
    const QString intro = trimmedText(*map, "introduction");
    if (!name.isEmpty() || !intro.isEmpty()) {
        const QString prefix = name.isEmpty() ? QString() : name + QStringLiteral(" - ");
        const QString rest = !prefix.isEmpty() && intro.startsWith(prefix) ? intro.mid(prefix.size()) : intro;
        if (!name.isEmpty() && !rest.isEmpty()) out.text = prefix + rest;
        else if (name.isEmpty()) out.text = rest;
        else out.text = prefix;
        // Only text beyond the name counts as returning. A profile with just the name "Ann" gives
        // the text "Ann - ", returning false and that same prefix, which canContinue uses to tell
        // an untouched field from a filled one.
        out.returning = !rest.isEmpty();
        if (!out.returning && !name.isEmpty()) out.namePrefix = prefix;
    }
    // A profile that was read but holds no introduction is a new user's, not a failed load: the
    // banner would tell every new user that their details could not be loaded.
    out.failed = false;
    return out;
}

bool canContinue(const QString& text, const QString& namePrefix, const QStringList& platforms, bool saving)
{
    if (saving) return false;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return false;
    if (!namePrefix.isEmpty()) {
        const QString prefix = namePrefix.trimmed();
        const QString rest = trimmed.startsWith(prefix) ? trimmed.mid(prefix.size()) : trimmed;
        if (rest.trimmed().isEmpty()) return false;
    }
    return !platforms.isEmpty();
}

// Goes by the text of the exception, and the match is case-sensitive: "CANCELED" with one L or
// "cancelled" with two.
bool isCancellation(const QString& failure)
{
    return failure.contains(QLatin1String("CANCELED")) || failure.contains(QLatin1String("cancelled"));
}

} // namespace welcome

OnboardingWelcomeController::OnboardingWelcomeController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
    m_skipOptions = new OnboardingSkipController(services, this);
}

void OnboardingWelcomeController::setIntroText(const QString& text)
{
    // The same text still goes through while a save error stands, so that the error gets cleared.
    if (text == m_introText && !m_saveError) return;
    m_introText = text;
    m_saveError.reset();
    Q_EMIT changed();
}

QString OnboardingWelcomeController::title() const
{
    return m_returning ? QStringLiteral("Welcome back. Here's what I have so far.")
                       : QStringLiteral("Hi. Let's get to know each other.");
}

QString OnboardingWelcomeController::subtitle() const
{
    return m_returning
               ? QStringLiteral("Confirm or update anything before we move on.")
               : QStringLiteral("I'll ask a few quick things so I can be useful, fast. You can change any of this later.");
}

bool OnboardingWelcomeController::canContinue() const
{
    return welcome::canContinue(m_introText, m_namePrefix, m_platforms, m_saving);
}

QVariantList OnboardingWelcomeController::tiles() const
{
    QVariantList out;
    for (const PlatformDef& def : kPlatforms) {
        const QString key = QString::fromLatin1(def.key);
        const bool picked = m_platforms.contains(key);
        const bool connected = m_connected.contains(key);
        Trailing trailing = Trailing::Connect;
        // The order of these tests sets the precedence. When nothing is connecting, the empty
        // optional equals no key, so no tile gets the spinner.
        if (m_connecting == key) trailing = Trailing::Spinner;
        else if (connected) trailing = Trailing::Connected;
        else if (picked) trailing = Trailing::Picked;
        out << QVariantMap{{"key", key},
                           {"label", QString::fromUtf8(def.label)},
                           {"iconAsset", QString::fromLatin1(def.iconAsset)},
                           {"picked", picked},
                           {"connected", connected},
                           {"error", m_platformErrors.value(key).toString()},
                           {"trailing", QVariant::fromValue(trailing)}};
    }
    return out;
}

void OnboardingWelcomeController::start()
{
    // A second call would connect the resumed signal again and double the reads on each return to
    // the foreground.
    if (m_started) return;
    m_started = true;
    connect(&m_services.lifecycle(), &AppLifecycle::resumed, this, &OnboardingWelcomeController::refreshConnections);
    // Set before the two loads are launched, so a load that ends at once finds the count in place.
    m_pendingFirstLoads = 2;
    prefill();
    refreshConnections();
}

void OnboardingWelcomeController::firstLoadEnded()
{
    // Going from 2 to 1 returns here, and going from 1 to 0 drops the loading state. Retries and
    // foreground refreshes also end up in this method; at 0 they return before the decrement, so
    // the count can't go negative.
    if (m_pendingFirstLoads == 0 || --m_pendingFirstLoads > 0) return;
    m_loading = false;
    Q_EMIT changed();
}

void OnboardingWelcomeController::retryPrefill()
{
    m_prefillFailed = false;
    Q_EMIT changed();
    prefill();
}

void OnboardingWelcomeController::prefill()
{
    m_prefillFailed = false;
    Q_EMIT changed();
    // What the coroutine needs is passed as parameters, which live in its frame. Captures would
    // belong to the temporary lambda and be gone once it has suspended.
    detach(
        [](Self self, DioClient& http, std::shared_ptr<PreferenceStore> cache, QDateTime now) -> QCoro::Task<void> {
            welcome::Prefill prefill;
            try {
                std::optional<Json> profile = co_await UserService::fetchUserProfile(http, std::move(cache), std::move(now));
                prefill = welcome::prefillOf(profile);
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[OnboardingWelcome] profile unavailable: " + QString::fromUtf8(e.what());
                prefill.failed = true;
            }
            if (!self) co_return;
            // An empty prefill, from a failure or a blank profile, leaves the field, the title and
            // the name prefix as they were.
            if (!prefill.text.isEmpty()) {
                self->m_introText = prefill.text;
                self->m_returning = prefill.returning;
                self->m_namePrefix = prefill.namePrefix;
            }
            self->m_prefillFailed = prefill.failed;
            Q_EMIT self->changed();
            self->firstLoadEnded();
        }(Self(this), m_services.http(), m_services.sharedPreferences(), m_services.clock().now()),
        QStringLiteral("[OnboardingWelcome] prefill"));
}

void OnboardingWelcomeController::refreshConnections()
{
    detach(
        [](Self self, OAuthRoot root) -> QCoro::Task<void> {
            const QStringList connected = co_await connectedWords(root);
            if (!self) co_return;
            self->applyConnections(connected);
            self->firstLoadEnded();
        }(Self(this), OAuthRoot::of(m_services)),
        QStringLiteral("[OnboardingWelcome] connections"));
}

// Replaces the connected list but only adds to the picks: with "twitter" picked and "linkedin"
// connected, the picks become "twitter", "linkedin". A platform that is no longer connected keeps
// its pick, and the check avoids duplicates.
void OnboardingWelcomeController::applyConnections(const QStringList& connected)
{
    m_connected = connected;
    for (const QString& key : connected)
        if (!m_platforms.contains(key)) m_platforms << key;
    Q_EMIT changed();
}

void OnboardingWelcomeController::tapPlatform(const QString& key)
{
    if (m_connecting == key) return;
    if (m_connected.contains(key)) {
        // A tap on a connected platform toggles its pick without a new sign-in. The last remaining
        // pick is not removed, since canContinue refuses an empty list.
        if (!m_platforms.contains(key)) m_platforms << key;
        else if (m_platforms.size() >= 2) m_platforms.removeAll(key);
        m_platformErrors.remove(key);
        Q_EMIT changed();
        return;
    }
    // One sign-in at a time: taps on other unconnected tiles are ignored until it ends, while
    // connected ones can still be toggled above.
    if (m_connecting) return;
    m_connecting = key;
    m_platformErrors.remove(key);
    Q_EMIT changed();
    detach(
        [](Self self, OAuthRoot root, QString key) -> QCoro::Task<void> {
            std::optional<OAuthConnectionService::ConnectResult> result;
            QString failure;
            try {
                auto task = OAuthConnectionService::connect(root, key);
                result = co_await std::move(task);
            } catch (const std::exception& e) {
                failure = QString::fromUtf8(e.what());
            }
            if (!self) co_return;
            if (result) {
                // The connections are read again before the connecting mark is cleared, so the
                // tile keeps its spinner until the new list is in place.
                const QStringList connected = co_await connectedWords(root);
                if (!self) co_return;
                self->applyConnections(connected);
                self->m_connecting.reset();
                if (result->value(QStringLiteral("status")) == QLatin1String("success")) {
                    // Picks the platform even if the list just read does not name it yet.
                    if (!self->m_platforms.contains(key)) self->m_platforms << key;
                } else {
                    self->m_platformErrors.insert(key, QString::fromLatin1(kConnectFailed));
                }
            } else {
                self->m_connecting.reset();
                // Closing the sign-in window is the user's choice, so the tile returns to its
                // earlier state with no error.
                if (!welcome::isCancellation(failure)) {
                    qCDebug(lcOnboarding).noquote() << "[OnboardingWelcome] connect failed: " + failure;
                    self->m_platformErrors.insert(key, QString::fromLatin1(kConnectFailed));
                }
            }
            Q_EMIT self->changed();
        }(Self(this), OAuthRoot::of(m_services), key),
        QStringLiteral("[OnboardingWelcome] connect"));
}

void OnboardingWelcomeController::continueOnboarding()
{
    // Checked here as well as in the view; because saving is set before the request starts, a
    // second tap is refused.
    if (!canContinue()) return;
    m_saving = true;
    m_saveError.reset();
    Q_EMIT changed();
    QStringList platforms = m_platforms;
    Json platformList = Json::array();
    for (const QString& word : platforms) platformList.push_back(word.toStdString());
    Json data{{"introduction", m_introText.trimmed().toStdString()}, {"onboardingPlatforms", std::move(platformList)}};
    detach(
        [](Self self, OnboardingWalkerApi api, Json data) -> QCoro::Task<void> {
            bool saved = true;
            try {
                auto task = api.markIntroComplete(std::move(data));
                co_await std::move(task);
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[OnboardingWelcome] commit failed: " + QString::fromUtf8(e.what());
                saved = false;
            }
            if (!self) co_return;
            // Failure clears the saving flag so the user can try again. On success it stays set,
            // which keeps the commit refused while the route is being replaced.
            if (!saved) {
                self->m_saving = false;
                self->m_saveError = QString::fromLatin1(kSaveFailed);
                Q_EMIT self->changed();
                co_return;
            }
            if (Router* router = self->m_services.held<Router>())
                router->replace(QStringLiteral("/onboarding/persona-pick"));
        }(Self(this), OnboardingWalkerApi(m_services), std::move(data)),
        QStringLiteral("[OnboardingWelcome] commit"));
}

bool OnboardingWelcomeController::back()
{
    auto& simulated = m_services.made<SimulatedOnboardingDio>();
    if (simulated.active) {
        // Cleared before navigating, so the lab opens with no simulated walk active. The false
        // returned tells the caller that there is nothing to confirm.
        simulated.active.reset();
        if (Router* router = m_services.held<Router>()) router->go(QStringLiteral("/_dev/onboarding-lab"));
        return false;
    }
    return true;
}

void OnboardingWelcomeController::signOut()
{
    if (m_signingOut) return;
    m_signingOut = true;
    Q_EMIT changed();
    detach(
        [](Self self) -> QCoro::Task<void> {
            if (!self) co_return;
            auto task = self->m_services.auth().signOut(QStringLiteral("onboarding_welcome_switch_account"));
            co_await std::move(task);
            if (!self) co_return;
            self->m_signingOut = false;
            Q_EMIT self->changed();
            // The callback runs after the frame, when this controller may already be gone, so it
            // holds the services weakly and not the page.
            QPointer<AppServices> services(&self->m_services);
            self->m_services.frames()->addPostFrameCallback([services] {
                if (!services) return;
                if (Router* router = services->held<Router>()) router->go(QStringLiteral("/login"));
            });
        }(Self(this)),
        QStringLiteral("[OnboardingWelcome] sign-out"));
}
