#pragma once

// One skill of the assistant's catalogue: a kind of output it can produce, switched on or off
// for the workspace. Texts must be text when present ("status" "tbd" when missing), "isEnabled"
// a boolean (false when missing); another kind throws json::TypeError.

#include "utils/json_fwd.h"

#include <QString>

struct SkillCatalogItem {
    QString key; // names the skill in the switch request's path
    QString label;
    QString description;
    QString category;
    QString status = QStringLiteral("tbd"); // the server's word, carried as it is
    bool isEnabled = false;

    static SkillCatalogItem fromJson(const Json& json);
    SkillCatalogItem withEnabled(bool enabled) const;
    bool operator==(const SkillCatalogItem&) const = default;
};
