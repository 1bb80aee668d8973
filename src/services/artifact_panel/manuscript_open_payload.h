#pragma once

// The route extra of the manuscript studio: the side panel's open artifact that the studio is
// asked to edit in place, and the project whose manuscript it is (which shows the "About this
// work" rail). Both are optional; a chat link sets only the project, the panel's "Open studio"
// only the artifact.

#include "services/artifact_panel/open_artifact.h"

#include <QMetaType>
#include <QString>

#include <optional>

struct ManuscriptOpenPayload {
    std::optional<OpenArtifact> artifact;
    std::optional<QString> projectId;

    // The payload an extra carries: the empty one for no extra or an extra of another type.
    static ManuscriptOpenPayload fromVariant(const QVariant& extra);
};
Q_DECLARE_METATYPE(ManuscriptOpenPayload)

// Defined after the metatype is declared: asking for the type's metatype before that makes an
// optimised build define it twice.
inline ManuscriptOpenPayload ManuscriptOpenPayload::fromVariant(const QVariant& extra)
{
    return extra.metaType() == QMetaType::fromType<ManuscriptOpenPayload>() ? extra.value<ManuscriptOpenPayload>()
                                                                           : ManuscriptOpenPayload{};
}
