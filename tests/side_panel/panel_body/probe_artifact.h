#pragma once

// An artifact of a class the panel has no view for, which counts what it is told of the
// panel's visibility (as a playing video would be told to pause).

#include "services/artifact_panel/artifact.h"

#include <QList>

class ProbeArtifact final : public Artifact {
public:
    QString kind() const override { return QStringLiteral("probe"); }
    QString fingerprint() const override { return QStringLiteral("probe:1"); }
    void onVisibilityChanged(bool visible) override { told.append(visible); }
    QList<bool> told;
};
