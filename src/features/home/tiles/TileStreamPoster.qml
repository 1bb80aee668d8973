pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// The poster of a live stream: the still (or the placeholder when there is none or it fails),
// a darkening gradient, the play mark and the overlay chips, then the caption. A tap opens the
// stream outside when its address is http or https.
ColumnLayout {
    id: root
    required property RichTileModel tile
    property color accent: AppTheme.accent
    spacing: 6

    Item {
        id: panel
        objectName: "streamPoster"
        Layout.fillWidth: true
        Layout.preferredHeight: width * 9 / 16
        clip: true

        Image {
            id: poster
            objectName: "streamImage"
            anchors.fill: parent
            source: root.tile.posterUrl
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            visible: poster.status === Image.Ready
        }
        Item {
            id: placeholder
            objectName: "streamPlaceholder"
            anchors.fill: parent
            visible: poster.status !== Image.Ready
            clip: true
            // A diagonal wash: a vertical gradient turned by 45 degrees.
            Rectangle {
                anchors.centerIn: parent
                width: Math.hypot(parent.width, parent.height)
                height: width
                rotation: -45
                gradient: Gradient {
                    GradientStop { position: 0; color: AppTheme.withOpacity(root.accent, 0.25) }
                    GradientStop { position: 1; color: AppTheme.withOpacity(root.accent, 0.10) }
                }
            }
            Icon {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: -34
                name: "video"
                size: 40
                color: AppTheme.withOpacity(AppTheme.white, 0.6)
            }
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: AppTheme.transparent }
                GradientStop { position: 1; color: AppTheme.withOpacity(AppTheme.black, 0.55) }
            }
        }
        Rectangle {
            objectName: "streamPlayMark"
            anchors.centerIn: parent
            width: 48
            height: 48
            radius: 24
            color: AppTheme.withOpacity(AppTheme.white, 0.85)
            TintedImage {
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: 2
                width: 20
                height: 20
                source: "qrc:/assets/icons/play.svg"
                color: root.accent
            }
        }
        Flow {
            objectName: "streamOverlay"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
            spacing: 12
            Repeater {
                model: root.tile.overlayMetrics
                delegate: Rectangle {
                    id: chip
                    required property var modelData
                    implicitWidth: chipText.implicitWidth + 16
                    implicitHeight: chipText.implicitHeight + 8
                    radius: implicitHeight / 2
                    color: AppTheme.withOpacity(AppTheme.black, 0.55)
                    border.width: 1
                    border.color: AppTheme.withOpacity(TilePalette.overlayChip(chip.modelData.tone), 0.45)
                    Text {
                        id: chipText
                        anchors.centerIn: parent
                        text: chip.modelData.text
                        textFormat: Text.PlainText
                        font: AppTheme.font(11, 600)
                        color: AppTheme.white
                    }
                }
            }
        }
        MouseArea {
            objectName: "streamTapArea"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.tile.openStream()
        }
    }
    Text {
        objectName: "streamCaption"
        Layout.fillWidth: true
        visible: root.tile.caption.length > 0
        text: root.tile.caption
        textFormat: Text.PlainText
        font: AppTheme.bodySmall
        color: AppTheme.txtSecondary
        elide: Text.ElideRight
    }
}
