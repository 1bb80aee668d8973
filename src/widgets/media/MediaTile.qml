import QtQuick
import Morvane

// A tappable thumbnail of one asset (a MediaAssets map): the picture cropped to fill the box,
// the placeholder while there is none, and a play mark over a video. The tap is the caller's.
Item {
    id: root
    property var asset: ({})
    signal tapped()

    readonly property bool video: MediaAssets.isVideo(root.asset)
    readonly property string pictureUrl: MediaAssets.pictureUrl(root.asset)

    objectName: "mediaTile"
    implicitWidth: 48
    implicitHeight: 48
    Accessible.role: Accessible.Button
    Accessible.name: MediaAssets.accessibilityLabel(root.asset)
    Accessible.onPressAction: root.tapped()

    Rectangle {
        id: box
        anchors.fill: parent
        radius: 4
        clip: true
        color: "transparent"
        Image {
            id: picture
            objectName: "mediaTilePicture"
            anchors.fill: parent
            source: root.pictureUrl
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            visible: status === Image.Ready
        }
        MediaPlaceholder {
            anchors.fill: parent
            radius: 4
            visible: picture.status !== Image.Ready
        }
        Rectangle {
            objectName: "mediaTilePlay"
            visible: root.video
            anchors.centerIn: parent
            width: 32
            height: 32
            radius: 16
            color: AppTheme.withOpacity(AppTheme.black, 0.4)
            Icon {
                anchors.centerIn: parent
                name: "play"
                size: 18
                color: AppTheme.white
            }
        }
        InkRipple {
            id: ripple
            radius: 4
        }
    }
    TapHandler {
        onPressedChanged: if (pressed) ripple.start(point.position.x, point.position.y)
        onTapped: root.tapped()
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
