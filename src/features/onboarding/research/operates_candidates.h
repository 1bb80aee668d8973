#pragma once

// The places or organisations a generate request proposes that the user may operate, for the
// research page. Read strictly: a field of the wrong JSON kind fails the whole reading
// (json::TypeError); the wire keys are snake_case.

#include "utils/json_fwd.h"

#include <QList>
#include <QString>

#include <optional>

struct OperatesCandidate {
    QString name;
    std::optional<QString> canonicalId;

    static OperatesCandidate fromJson(const Json& json);
};

struct OperatesCandidates {
    QList<OperatesCandidate> candidates;
    // The subject category a picked candidate gets ("REGION", "ORGANIZATION", ...).
    QString categoryHint = QStringLiteral("OTHER");
    QString discoveryMode = QStringLiteral("DISCOVERED");
    // The region a canonical list covers.
    std::optional<QString> state;

    // A fixed catalogue to pick from rather than discoveries.
    bool isCanonical() const { return discoveryMode == QLatin1String("CANONICAL_PICKER"); }

    static OperatesCandidates fromJson(const Json& json);
};
