#pragma once

#include "utils/json.h"

#include <QString>
#include <QStringList>

#include <optional>

// A subject the user watches or operates (a constituency, an organisation, a site).
struct Subject {
    QString id;
    QString name;
    QString category = QStringLiteral("OTHER");
    std::optional<QString> canonicalId;
    std::optional<Json> metadata;
    QStringList aliases;

    // "name", "category" or "canonicalId" of the wrong JSON type throws.
    static Subject fromJson(const Json& json);
    // The six keys in the order read ("id", "name", "category", "canonicalId", "metadata",
    // "aliases"), the absent ones as null.
    Json toJson() const;
};

// One entry of the constituency catalogue.
struct CanonicalConstituency {
    QString id;
    QString name;
    QString state;
    QString level;
    std::optional<QString> district;

    static CanonicalConstituency fromJson(const Json& json);
};
