#pragma once

// The user's persona role as the onboarding views read it: its id and the short progress lines
// written for it. The lookup answers none until the vertical onboarding state and the persona
// catalogue are wired in; the views then show no flavour line.

#include <QString>
#include <QStringList>

#include <optional>

class AppServices;

struct PersonaRole {
    QString id;
    QStringList flavorLines;
};

// The role picked under "role" in the vertical onboarding state, looked up in the persona
// catalogue; none when either is missing.
inline std::optional<PersonaRole> personaRoleOf(AppServices&) { return std::nullopt; }
