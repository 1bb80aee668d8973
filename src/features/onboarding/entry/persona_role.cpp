/*
 * Loads the persona catalogue from the compiled-in JSON on first use and answers lookups from that
 * one copy. The accessors and finders share the static catalogue, so a load that failed is not
 * tried again. Finders return copies of a role, while the accessors return references into the
 * static data.
 */
#include "features/onboarding/entry/persona_role.h"

#include "features/onboarding/vertical/vertical_onboarding_provider.h"
#include "features/onboarding/onboarding_log.h"
#include "utils/json.h"
#include "utils/json_read.h"

#include <QFile>

namespace {

struct Catalogue {
    QList<PersonaRole> roles;
    PersonaRole freestyle;
};

// Strict: a missing key, a value that is not a list or an item that is not text throws, and
// readCatalogue catches it.
QStringList texts(const Json& role, const char* key)
{
    QStringList out;
    const Json& list = role.at(key);
    if (!list.is_array()) throw json::TypeError(std::string("type error: \"") + key + "\" should be a list");
    for (const Json& item : list) out << json::toQt(item.get<std::string>());
    return out;
}

PersonaRole readRole(const Json& role)
{
    using namespace json::exact;
    // Values are matched to the struct's fields by position. Neighbouring fields share a type, so
    // a swapped pair would still compile.
    return PersonaRole{requiredText(role, "id"),     requiredText(role, "label"),      requiredText(role, "professionType"),
                       requiredText(role, "icon"),   texts(role, "bullets"),           texts(role, "flavorLines"),
                       texts(role, "accountTypes"), texts(role, "keywords")};
}

Catalogue readCatalogue()
{
    Catalogue out;
    QFile file(QStringLiteral(":/data/onboarding_persona_catalog.json"));
    // The file is compiled in: failing to read it is a fault of the build, not of the user's data.
    if (!file.open(QIODevice::ReadOnly)) {
        qCCritical(lcOnboarding) << "[PersonaCatalog] the compiled-in catalogue is missing";
        return out;
    }
    try {
        const Json catalogue = Json::parse(file.readAll().toStdString());
        // The catch-all role is read last. An entry that throws ends the load: the roles before it
        // are kept and the catch-all stays blank.
        for (const Json& role : catalogue.at("roles")) out.roles << readRole(role);
        out.freestyle = readRole(catalogue.at("freestyle"));
    } catch (const std::exception& e) {
        qCCritical(lcOnboarding) << "[PersonaCatalog] the compiled-in catalogue does not read:" << e.what();
    }
    return out;
}

const Catalogue& catalogue()
{
    // Constant data, read once.
    static const Catalogue read = readCatalogue();
    return read;
}

} // namespace

const QList<PersonaRole>& personaRoles() { return catalogue().roles; }

const PersonaRole& freestyleRole() { return catalogue().freestyle; }

std::optional<PersonaRole> findRoleById(const QString& id)
{
    // Tested first because the catch-all is kept outside the list and the loop can't find it.
    if (id == QLatin1String("freestyle")) return freestyleRole();
    for (const PersonaRole& role : personaRoles()) {
        if (role.id == id) return role;
    }
    return std::nullopt;
}

std::optional<PersonaRole> findRoleByProfessionType(const QString& professionType)
{
    for (const PersonaRole& role : personaRoles()) {
        if (role.professionType == professionType) return role;
    }
    // Tested after the list, so a listed role with this profession type would win.
    if (professionType == QLatin1String("OTHER")) return freestyleRole();
    return std::nullopt;
}

std::optional<PersonaRole> personaRoleOf(AppServices& services)
{
    const VerticalOnboardingProvider* provider = verticalOnboardingOf(services);
    // Without a provider there is no selection to look up, which counts the same as nothing
    // picked.
    if (!provider) return std::nullopt;
    const std::optional<QString> roleId = provider->state().selections.value(QStringLiteral("role"));
    return roleId ? findRoleById(*roleId) : std::nullopt;
}
