import QtQuick
import Morvane

// Where a picture is missing, loading or broken: a faint grey box with a small image icon.
Rectangle {
    id: root
    objectName: "mediaPlaceholder"
    color: AppTheme.withOpacity(AppTheme.neutralGrey, 0.12)
    Accessible.role: Accessible.Graphic
    Accessible.name: "No media"
    Icon {
        anchors.centerIn: parent
        name: "image"
        size: 20
        color: AppTheme.neutralGrey
    }
}
