/*
 * Lets a user choose an account type and a role, then saves the choice and opens the walker. The
 * free functions hold the search, layout and text rules; the controller holds the state and
 * announces changes through one shared signal. commit() writes the local onboarding record first,
 * then updates the profile, then marks the intro complete. Only the local record and that last
 * step can stop it with an error the user sees.
 */
#include "features/onboarding/entry/onboarding_persona_pick_controller.h"

#include "features/onboarding/vertical/vertical_onboarding_provider.h"
#include "routing/router.h"
#include "features/onboarding/onboarding_log.h"
#include "features/onboarding/walker/onboarding_walker_api.h"
#include "features/onboarding/simulated/simulated_onboarding_dio.h"
#include "services/user_service.h"
#include "theme/ui/icons.h"
#include "utils/async.h"
#include "utils/json.h"

#include <QPointer>

#include <algorithm>

namespace persona_pick {

QList<PersonaRole> filterRoles(const QString& accountWord, const QString& query)
{
    const QString q = query.trimmed().toLower();
    QList<PersonaRole> out;
    for (const PersonaRole& role : personaRoles()) {
        if (!role.offeredTo(accountWord)) continue;
        if (!q.isEmpty()) {
            // Underscores become blanks, so a profession type written as real_estate is found by
            // "real estate". Label, type and keywords are all compared in lower case, and one hit
            // is enough.
            bool matches = role.label.toLower().contains(q)
                           || role.professionType.toLower().replace(QLatin1Char('_'), QLatin1Char(' ')).contains(q);
            for (const QString& keyword : role.keywords) matches = matches || keyword.toLower().contains(q);
            if (!matches) continue;
        }
        out << role;
    }
    return out;
}

int gridColumns(double gridWidth, int roleCount)
{
    // The role count matters only in this widest range, so that few roles fill the row. The lower
    // bound of 1 keeps an empty list from giving zero columns, by which tileWidth() would divide.
    if (gridWidth >= 900) return std::clamp(roleCount, 1, 5);
    if (gridWidth >= 620) return 3;
    return 2;
}

double tileWidth(double gridWidth, int columns)
{
    // Takes off the 20 wide gaps between columns first: 960 with 5 columns is (960 - 80) / 5 =
    // 176.
    return (gridWidth - (columns - 1) * 20.0) / columns;
}

double contentWidth(double availableWidth)
{
    const double wanted = availableWidth * (availableWidth >= 1440 ? 0.6 : 0.8);
    // The lower bound is itself capped by the available width, so the content never grows wider
    // than its space. 600 wants 480 and gets 600; 800 wants 640 and gets 720; 1440 wants 864 and
    // keeps it; 2400 wants 1440 and gets 1320.
    return std::clamp(wanted, std::min(availableWidth, 720.0), 1320.0);
}

QString previewHeading(const QString& label)
{
    // This label does not read well after "as a", so it gets the heading without a role.
    if (label == QLatin1String("Something else")) return QStringLiteral("What you'll get");
    const QChar first = label.isEmpty() ? QChar() : label.at(0).toLower();
    // Goes by the first written letter only: "Engineer" takes "an", "Lawyer" takes "a". An empty
    // label gives a null character and takes "a".
    const bool vowel = QStringLiteral("aeiou").contains(first) && !first.isNull();
    return QStringLiteral("What you'll get as ") + (vowel ? QStringLiteral("an") : QStringLiteral("a"))
           + QLatin1Char(' ') + label;
}

std::optional<QString> websiteOf(const QString& typed)
{
    const QString site = typed.trimmed();
    if (site.isEmpty()) return std::nullopt;
    if (site.startsWith(QLatin1String("http://")) || site.startsWith(QLatin1String("https://"))) return site;
    // Text without either scheme gets https in front; nothing else about the address is checked.
    return QStringLiteral("https://") + site;
}

} // namespace persona_pick

OnboardingPersonaPickController::OnboardingPersonaPickController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
    m_skipOptions = new OnboardingSkipController(services, this);
}

QString OnboardingPersonaPickController::accountWord() const
{
    switch (m_accountType) {
    case AccountType::Self: return QStringLiteral("self");
    case AccountType::Business: return QStringLiteral("business");
    case AccountType::None: break;
    }
    // Empty until a type is chosen; commit() then leaves the account type out of what it records
    // and sends.
    return {};
}

void OnboardingPersonaPickController::setQuery(const QString& query)
{
    if (query == m_query) return;
    m_query = query;
    Q_EMIT changed();
}

QList<PersonaRole> OnboardingPersonaPickController::filteredRoles() const
{
    // No roles are listed before an account type is chosen.
    if (m_accountType == AccountType::None) return {};
    return persona_pick::filterRoles(m_accountType == AccountType::Business ? QStringLiteral("business")
                                                                             : QStringLiteral("self"),
                                     m_query);
}

QVariantList OnboardingPersonaPickController::roles() const
{
    QVariantList out;
    for (const PersonaRole& role : filteredRoles())
        out << QVariantMap{{"id", role.id},
                           {"label", role.label},
                           {"glyph", Icons::glyph(role.icon)},
                           {"picked", m_picked && m_picked->id == role.id}};
    return out;
}

QString OnboardingPersonaPickController::freestyleGlyph() const { return Icons::glyph(freestyleRole().icon); }

QString OnboardingPersonaPickController::previewHeading() const
{
    return m_picked ? persona_pick::previewHeading(m_picked->label) : QString();
}

void OnboardingPersonaPickController::setBusinessName(const QString& text)
{
    if (text == m_businessName) return;
    m_businessName = text;
    Q_EMIT changed();
}

void OnboardingPersonaPickController::setWebsite(const QString& text)
{
    if (text == m_website) return;
    m_website = text;
    Q_EMIT changed();
}

void OnboardingPersonaPickController::chooseAccountType(AccountType type)
{
    // A different type drops the pick, which may not be offered to it, and the typed business
    // details. Choosing the same type again keeps them and clears only the error.
    if (type != m_accountType) {
        m_picked.reset();
        m_businessName.clear();
        m_website.clear();
        m_accountType = type;
    }
    m_pickError.reset();
    Q_EMIT changed();
}

void OnboardingPersonaPickController::pickRole(const QString& id)
{
    const std::optional<PersonaRole> role = findRoleById(id);
    // An unknown id leaves the earlier pick and any error in place.
    if (!role) return;
    m_picked = role;
    m_pickError.reset();
    Q_EMIT changed();
}

void OnboardingPersonaPickController::back()
{
    if (Router* router = m_services.held<Router>()) router->replace(QStringLiteral("/onboarding/welcome"));
}

void OnboardingPersonaPickController::commit()
{
    // Needs a pick, and ignores a second press while the first commit is running.
    if (!m_picked || m_saving) return;
    m_saving = true;
    m_pickError.reset();
    Q_EMIT changed();

    // Copied, because the pick can change while the requests are running.
    const PersonaRole role = *m_picked;
    const QString account = accountWord();
    VerticalOnboardingProvider* vertical = verticalOnboardingOf(m_services);
    if (!vertical) {
        // Without the device record the later pages cannot read the pick back.
        qCWarning(lcOnboarding) << "[OnboardingPersonaPick] no vertical onboarding state to record the pick in";
        m_saving = false;
        m_pickError = QString::fromLatin1(kPickFailed);
        Q_EMIT changed();
        return;
    }
    // Old answers go first, so that the record holds this pick alone. It is not undone when a
    // request fails later; the next commit() resets and writes it again.
    vertical->reset();
    vertical->selectVertical(QStringLiteral("default"));
    vertical->select(QStringLiteral("role"), role.id);
    if (!account.isEmpty()) vertical->select(QStringLiteral("accountType"), account);
    vertical->complete();

    const QString businessName = m_businessName.trimmed();
    const std::optional<QString> website = persona_pick::websiteOf(m_website);
    Json profile = Json::object();
    profile["professionType"] = role.professionType.toStdString();
    // Optional fields are left out when empty rather than sent as empty text.
    if (!account.isEmpty()) profile["accountType"] = account.toStdString();
    if (!businessName.isEmpty()) profile["businessName"] = businessName.toStdString();
    if (website) profile["businessWebsite"] = website->toStdString();
    Json data = Json::object();
    data["roleId"] = role.id.toStdString();
    // Repeats the profile fields beside the role id, so the intro step carries them even when the
    // profile update fails. This has to come before profile is moved into the coroutine.
    for (const auto& [key, value] : profile.items()) data[key] = value;

    const bool simulated = m_services.made<SimulatedOnboardingDio>().active != nullptr;
    detach(
        [](QPointer<OnboardingPersonaPickController> self, OnboardingWalkerApi api, DioClient& http, bool simulated, Json profile,
           Json data, QString roleId) -> QCoro::Task<void> {
            // A simulated walk skips the profile update, so the user's real profile is not changed
            // by it.
            if (!simulated) {
                try {
                    auto task = UserService::updateUserProfile(http, std::move(profile));
                    co_await std::move(task);
                } catch (const std::exception& e) {
                    qCDebug(lcOnboarding).noquote()
                        << "[OnboardingPersonaPick] profile not saved: " + QString::fromUtf8(e.what());
                }
                if (!self) co_return;
            }
            bool saved = true;
            try {
                auto task = api.markIntroComplete(std::move(data));
                co_await std::move(task);
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[OnboardingPersonaPick] commit failed: " + QString::fromUtf8(e.what());
                saved = false;
            }
            if (!self) co_return;
            if (!saved) {
                // Clearing the flag lets the user press again; the pick and the typed texts are
                // still there.
                self->m_saving = false;
                self->m_pickError = QString::fromLatin1(kPickFailed);
                Q_EMIT self->changed();
                co_return;
            }
            // On success the saving flag stays set, so a second commit cannot start while the page
            // is being replaced.
            if (Router* router = self->m_services.held<Router>())
                router->replace(QStringLiteral("/onboarding/walker"), QVariantMap{{"pickedRoleId", roleId}});
        }(QPointer<OnboardingPersonaPickController>(this), OnboardingWalkerApi(m_services), m_services.http(), simulated,
                                                     std::move(profile), std::move(data), role.id),
        QStringLiteral("[OnboardingPersonaPick] commit"));
}
