#pragma once

// The preview or edit mode of a markdown document, shared by the panel's header (its toggle)
// and its body (which view it builds). The panel makes one holder with preview and, after the
// frame of each controller notification, syncs it with what is open: once per opening (the
// open artifact's id), an empty or blank markdown text opens in edit so the user can type at
// once, any other markdown in preview, and any other artifact leaves the mode as it was. Saves,
// discards, lease and dirty changes keep the same id and so keep the user's own choice.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class ArtifactPanelController;

namespace ArtifactViewMode {
Q_NAMESPACE
QML_ELEMENT
enum Value { Preview, Edit };
Q_ENUM_NS(Value)
} // namespace ArtifactViewMode

class ArtifactViewModeController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel's frame")
    Q_PROPERTY(ArtifactViewMode::Value mode READ mode WRITE setMode NOTIFY modeChanged)
public:
    explicit ArtifactViewModeController(QObject* parent = nullptr);

    ArtifactViewMode::Value mode() const { return m_mode; }
    // Notifies only when the mode changes.
    void setMode(ArtifactViewMode::Value mode);

    // Applies the opening rule when the controller's open artifact is another opening than the
    // one last synced (nothing open counts as one: closing and reopening applies it again).
    void syncWith(const ArtifactPanelController* panel);
    const std::optional<QString>& syncedArtifactId() const { return m_syncedArtifactId; }

Q_SIGNALS:
    void modeChanged();

private:
    ArtifactViewMode::Value m_mode = ArtifactViewMode::Preview;
    std::optional<QString> m_syncedArtifactId;
};
