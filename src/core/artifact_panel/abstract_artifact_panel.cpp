/*
 * Defines the abstract panel's constructor and virtual destructor, which hold no logic.
 */
#include "core/artifact_panel/abstract_artifact_panel.h"

AbstractArtifactPanel::AbstractArtifactPanel(QObject* parent)
    : QObject(parent)
{
}

AbstractArtifactPanel::~AbstractArtifactPanel() = default;
