/*
 * Builds the fixed set of verticals in memory, each with one choice question, and hands out one
 * shared read-only instance of it. The lookups scan their lists from the front, compare ids
 * exactly (case included) and return pointers into the lists themselves rather than copies.
 * Vertical, step and option ids end up in the user's saved state, so renaming one here leaves an
 * answer saved under the old id matching nothing.
 */
#include "features/onboarding/vertical/vertical_onboarding_config.h"

namespace vertical_onboarding {

namespace {

// The closing nullptr is the option's next step: choosing any option made here ends the walk
// through the questions. Texts are read as UTF-8, while the icon name is read as Latin-1 and
// should stay plain ASCII.
OnboardingOption option(const char* id, const char* label, const char* description, const char* icon, quint32 color)
{
    return OnboardingOption{QString::fromUtf8(id), QString::fromUtf8(label), QString::fromUtf8(description),
                            QString::fromLatin1(icon), color, nullptr};
}

VerticalConfig makeConfig()
{
    // Alpha comes first, so 0xFF3D4A94 is opaque with red 3D, green 4A and blue 94. A vertical and
    // all its options share one colour.
    constexpr quint32 political = 0xFF3D4A94;
    constexpr quint32 poultry = 0xFF5B9A6B;
    constexpr quint32 freestyle = 0xFFBF7B3F;
    VerticalConfig out;
    // The order of these appends is the order in which the vertical choice lists its cards.
    out.verticals << Vertical{
        QStringLiteral("political"),
        QStringLiteral("Political"),
        QStringLiteral("Parties, individual politicians, and campaign teams"),
        QStringLiteral("landmark"),
        political,
        OnboardingStep{StepType::choice,
                       QStringLiteral("role"),
                       QStringLiteral("Which best describes you?"),
                       QStringLiteral("We will tailor your workspace and intake accordingly."),
                       {option("party", "Political party", "Organisation-wide workspace with multiple leaders", "users", political),
                        option("politician", "Individual politician", "Personal workspace for your campaign and constituency", "user", political),
                        option("agency", "Agency or campaign team", "Run workflows for the politicians you support", "handshake", political)}}};
    // The step's std::nullopt means no subtitle; the flow page then shows an empty text.
    out.verticals << Vertical{
        QStringLiteral("poultry"),
        QStringLiteral("Poultry"),
        QStringLiteral("Layers, breeders, broilers, and integration units"),
        QStringLiteral("egg"),
        poultry,
        OnboardingStep{StepType::choice,
                       QStringLiteral("subtype"),
                       QStringLiteral("What kind of poultry operation?"),
                       std::nullopt,
                       {option("layer", "Layer farm", "Egg production", "egg", poultry),
                        option("breeder", "Breeding farm", "Hatchery and breeding stock", "bird", poultry),
                        option("broiler", "Broiler farm", "Meat production", "drumstick", poultry),
                        option("integration", "Integration unit", "Multi-stage poultry operations", "factory", poultry),
                        option("other", "Something else", "Tell us more during onboarding", "more", poultry)}}};
    out.verticals << Vertical{
        QStringLiteral("freestyle"),
        QStringLiteral("Let me figure it out"),
        QStringLiteral("Pick the modules that match what you need to solve"),
        QStringLiteral("compass"),
        freestyle,
        OnboardingStep{StepType::choice,
                       QStringLiteral("module"),
                       QStringLiteral("What are you here to solve?"),
                       std::nullopt,
                       {option("marketing", "Marketing operations", "Campaigns, content, and audience", "megaphone", freestyle),
                        option("branding", "Branding operations", "Brand voice and visual identity", "palette", freestyle),
                        option("financial_ops", "Financial operations", "Budgets, expenses, and reporting", "wallet", freestyle),
                        option("team_mgmt", "Team management", "Roles, tasks, and collaboration", "users", freestyle)}}};
    return out;
}

} // namespace

// The pointer leads into this step's own list, so it holds only while the step lives and its
// options stay unchanged.
const OnboardingOption* OnboardingStep::option(const QString& optionId) const
{
    for (const OnboardingOption& candidate : options) {
        if (candidate.id == optionId) return &candidate;
    }
    return nullptr;
}

const Vertical* VerticalConfig::find(const QString& verticalId) const
{
    for (const Vertical& vertical : verticals) {
        if (vertical.id == verticalId) return &vertical;
    }
    return nullptr;
}

const VerticalConfig& config()
{
    // Built on the first call, once even if several threads arrive together; pointers into it stay
    // good because it is const and lives until the program ends.
    static const VerticalConfig made = makeConfig();
    return made;
}

} // namespace vertical_onboarding
