pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// The digest's audio strip at the top of the data: the play button, then the progress while this
// digest plays with a known duration, else the read link to the digest.
Rectangle {
    id: root
    required property RichTileModel tile
    property color accent: AppTheme.accent
    objectName: "playbarStrip"
    color: AppTheme.withOpacity(root.accent, 0.05)
    implicitHeight: 56

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 0.5
        color: AppTheme.bdrHairline
    }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 12
        Rectangle {
            objectName: "playbarButton"
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            radius: 18
            color: root.accent
            CircularLoader {
                anchors.centerIn: parent
                visible: root.tile.playbarButton === RichTile.Loading
                size: 16
                color: AppTheme.white
            }
            TintedImage {
                anchors.centerIn: parent
                width: 16
                height: 16
                visible: root.tile.playbarButton !== RichTile.Loading
                source: root.tile.playbarButton === RichTile.Pause ? "qrc:/assets/icons/pause.svg" : "qrc:/assets/icons/play.svg"
                color: AppTheme.white
            }
            MouseArea {
                objectName: "playbarToggle"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.tile.togglePlaybar()
            }
        }
        RowLayout {
            objectName: "playbarProgress"
            Layout.fillWidth: true
            visible: root.tile.playbarShowsProgress
            spacing: 8
            Text {
                text: root.tile.playbarPosition
                textFormat: Text.PlainText
                font: AppTheme.font(11, 500)
                color: AppTheme.txtSecondary
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 3
                radius: 1.5
                color: AppTheme.withOpacity(root.accent, 0.15)
                Rectangle {
                    objectName: "playbarFill"
                    width: parent.width * root.tile.playbarFraction
                    height: parent.height
                    radius: 1.5
                    color: root.accent
                }
            }
            Text {
                text: root.tile.playbarDuration
                textFormat: Text.PlainText
                font: AppTheme.font(11, 500)
                color: AppTheme.txtSecondary
            }
        }
        Item {
            objectName: "playbarRead"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !root.tile.playbarShowsProgress
            RowLayout {
                anchors.fill: parent
                spacing: 6
                Text {
                    objectName: "playbarReadText"
                    Layout.fillWidth: true
                    text: root.tile.playbarReadText
                    textFormat: Text.PlainText
                    font: AppTheme.font(13, 500)
                    color: root.accent
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Icon {
                    name: "arrowRight"
                    size: 14
                    color: root.accent
                }
            }
            MouseArea {
                objectName: "playbarReadTapArea"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.tile.openDigest()
            }
        }
    }
}
