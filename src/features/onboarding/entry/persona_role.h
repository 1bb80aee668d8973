#pragma once

// The persona catalogue: the fixed roles a new user picks from ("Founder", "Political leader",
// ...), read once from the compiled-in data/onboarding_persona_catalog.json. Both lookups
// compare exactly, with case and without trimming; the catch-all role is not in the list but
// both lookups reach it.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class AppServices;

struct PersonaRole {
    // Lower case with hyphens; unique.
    QString id;
    QString label;
    // Upper case with underscores, what the server knows the role by; unique.
    QString professionType;
    // A name of the kit's icon table.
    QString icon;
    // What the assistant will do for the role (four).
    QStringList bullets;
    // Progress lines rotated while research runs (six).
    QStringList flavorLines;
    // "self" and/or "business"; never empty.
    QStringList accountTypes;
    // Extra words the persona search matches; may be empty.
    QStringList keywords;

    bool offeredTo(const QString& accountType) const { return accountTypes.contains(accountType); }
};

// The 24 roles in catalogue order (the persona grid's, and the lookups').
const QList<PersonaRole>& personaRoles();
// "Something else" (id "freestyle", profession type "OTHER").
const PersonaRole& freestyleRole();
// "freestyle" gives the catch-all role; else the first role of that id; else none.
std::optional<PersonaRole> findRoleById(const QString& id);
// The first role of that profession type; else the catch-all role for "OTHER"; else none.
std::optional<PersonaRole> findRoleByProfessionType(const QString& professionType);

// The role picked under "role" in the root's vertical onboarding state, looked up by id; none
// when nothing is picked or the id is not in the catalogue.
std::optional<PersonaRole> personaRoleOf(AppServices& services);
