#include "services/artifact_panel/open_artifact.h"

#include "services/artifact_panel/artifact.h"

#include <QUuid>

namespace open_artifact {

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace open_artifact

bool OpenArtifact::canSaveToSource() const
{
    if (!qobject_cast<const EditableArtifact*>(artifact.data())) return false;
    const auto* url = std::get_if<UrlSource>(&source);
    return url && url->saveUrl && !url->saveUrl->isEmpty();
}

QString OpenArtifact::url() const
{
    const auto* fromUrl = std::get_if<UrlSource>(&source);
    return fromUrl ? fromUrl->url : QString();
}
