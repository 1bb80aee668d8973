import QtQuick
import Morvane
import Morvane.Social

// A tracked profile's round avatar: its picture (fetched as a plain QML image, never with the
// user's credentials, decoded at its shown size), else the title's first letter, else the
// platform's icon, else a generic one. A picture that fails to load falls back the same way.
Rectangle {
    id: root
    property real radiusSize: 20
    property bool header: false
    property string imageUrl
    property string letter
    property string iconAsset
    // What lies around the avatar: the picture's corners outside the circle are painted over
    // in it, so the picture shows round.
    property color surroundColor: AppTheme.bgCard
    readonly property bool pictureShown: picture.status === Image.Ready

    objectName: "profileAvatar"
    width: root.radiusSize * 2
    height: root.radiusSize * 2
    radius: root.radiusSize
    color: root.header ? Qt.alpha(AppTheme.accent, 0.15) : AppTheme.bgSecondary
    clip: true

    Image {
        id: picture
        objectName: "avatarPicture"
        anchors.fill: parent
        visible: root.pictureShown
        source: root.imageUrl
        asynchronous: true
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: Math.ceil(root.width)
        sourceSize.height: Math.ceil(root.height)
    }
    Rectangle {
        readonly property real ring: root.radiusSize * 0.5
        visible: root.pictureShown
        x: -ring
        y: -ring
        width: root.width + 2 * ring
        height: root.height + 2 * ring
        radius: width / 2
        color: AppTheme.transparent
        border.width: ring
        border.color: root.surroundColor
    }
    Text {
        objectName: "avatarLetter"
        anchors.centerIn: parent
        visible: !root.pictureShown && root.letter.length > 0
        text: root.letter
        textFormat: Text.PlainText
        color: root.header ? AppTheme.accent : AppTheme.txtSecondary
        font: AppTheme.font(root.header ? 22 : 16, root.header ? 700 : 600)
    }
    Image {
        id: icon
        objectName: "avatarIcon"
        anchors.centerIn: parent
        visible: !root.pictureShown && root.letter.length === 0 && root.iconAsset.length > 0 && icon.status !== Image.Error
        source: root.iconAsset.length > 0 ? "qrc:/" + root.iconAsset : ""
        width: root.header ? 22 : 18
        height: width
        sourceSize.width: width
        sourceSize.height: height
        opacity: 0.6
    }
    Icon {
        objectName: "avatarGeneric"
        anchors.centerIn: parent
        visible: !root.pictureShown && root.letter.length === 0 && (root.iconAsset.length === 0 || icon.status === Image.Error)
        name: "user"
        size: root.header ? 22 : 18
        color: AppTheme.txtSecondary
        opacity: 0.6
    }
}
