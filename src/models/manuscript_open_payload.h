#pragma once

// The route extra of the manuscript editor: what to open beside the manuscript and which
// project it belongs to. A chat link sets only the project.

#include <QMetaType>
#include <QString>

#include <optional>

struct ManuscriptOpenPayload {
    std::optional<QString> openArtifactId;
    std::optional<QString> projectId;
};
Q_DECLARE_METATYPE(ManuscriptOpenPayload)
