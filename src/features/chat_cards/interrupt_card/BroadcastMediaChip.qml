pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// One media item of a broadcast post: its picture (an https address only, cropped to the
// square, with a play mark for a video), or the placeholder icon of its type (a kit icon name)
// when there is none or it fails to load.
Rectangle {
    id: root
    property string pictureUrl
    property bool isVideo: false
    property string placeholderIcon: "file"
    readonly property bool showsPicture: picture.status === Image.Ready

    objectName: "broadcastMediaChip"
    width: 56
    height: 56
    radius: 8
    color: AppTheme.bgCard
    clip: true

    Icon {
        objectName: "mediaPlaceholder"
        anchors.centerIn: parent
        visible: !root.showsPicture
        name: root.placeholderIcon
        size: 20
        color: AppTheme.txtTertiary
    }
    Image {
        id: picture
        objectName: "mediaPicture"
        anchors.fill: parent
        visible: root.showsPicture
        source: root.pictureUrl
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        cache: true
    }
    Rectangle {
        visible: root.showsPicture && root.isVideo
        anchors.centerIn: parent
        width: 22
        height: 22
        radius: 11
        color: AppTheme.withOpacity(AppTheme.black, 0.55)
        Icon {
            anchors.centerIn: parent
            name: "play"
            size: 12
            color: AppTheme.white
        }
    }
}
