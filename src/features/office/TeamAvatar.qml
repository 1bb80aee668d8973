import QtQuick
import Morvane

// A member's avatar: a circle faintly filled and ringed in the role's colour, with the image
// when it loads and the initial otherwise.
Rectangle {
    id: root
    property string source
    property string initial
    property color toneColor: AppTheme.txtSecondary
    property real size: 48
    readonly property bool showsImage: picture.status === Image.Ready

    implicitWidth: root.size
    implicitHeight: root.size
    radius: root.size / 2
    color: AppTheme.withOpacity(root.toneColor, 0.1)
    border.width: 2
    border.color: AppTheme.withOpacity(root.toneColor, 0.6)

    Text {
        objectName: "avatarInitial"
        anchors.centerIn: parent
        visible: !root.showsImage
        text: root.initial
        textFormat: Text.PlainText
        font: AppTheme.font(root.size * 0.4, 700)
        color: root.toneColor
    }
    Image {
        id: picture
        anchors.fill: parent
        anchors.margins: 2
        visible: root.showsImage
        source: root.source
        asynchronous: true
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: root.size * 2
        sourceSize.height: root.size * 2
    }
}
