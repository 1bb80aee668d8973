// qmllint disable unqualified
// Its parts are drawn by Loaders from components of this file; Qt 6.4 cannot instantiate bound
// components outside their creation context, so this file is unbound and the linter cannot
// follow its ids.
import QtQuick
import Morvane

// The leading element of a preview row, by its kind: a tone dot, the play button, a source icon,
// a date chip or a file-type badge.
Item {
    id: root
    property int kind: RichTile.Dot
    property int dotTone: 0
    property bool dotAccent: false
    property string iconPath
    property string chipMonth
    property int chipDay: 0
    property color chipAccent
    property string badge
    property int audioButton: RichTile.Play
    property color accent
    signal playTapped()

    implicitWidth: Math.max(6, loader.implicitWidth)
    implicitHeight: Math.max(6, loader.implicitHeight)

    Loader {
        id: loader
        anchors.centerIn: parent
        sourceComponent: [dot, play, source, chip, fileBadge][root.kind]
    }

    Component {
        id: dot
        Rectangle {
            objectName: "leadingDot"
            implicitWidth: 6
            implicitHeight: 6
            radius: 3
            color: root.dotAccent ? root.accent : TilePalette.tone(root.dotTone, AppTheme.txtSecondary)
        }
    }
    Component {
        id: play
        Rectangle {
            objectName: "leadingPlay"
            implicitWidth: 32
            implicitHeight: 32
            radius: 16
            color: root.accent
            CircularLoader {
                anchors.centerIn: parent
                visible: root.audioButton === RichTile.Loading
                size: 14
                color: AppTheme.white
            }
            TintedImage {
                anchors.centerIn: parent
                width: 14
                height: 14
                visible: root.audioButton !== RichTile.Loading
                source: root.audioButton === RichTile.Pause ? "qrc:/assets/icons/pause.svg" : "qrc:/assets/icons/play.svg"
                color: AppTheme.white
            }
            MouseArea {
                objectName: "playTapArea"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.playTapped()
            }
        }
    }
    Component {
        id: source
        Rectangle {
            objectName: "leadingSourceIcon"
            implicitWidth: 28
            implicitHeight: 28
            radius: 7
            color: AppTheme.withOpacity(root.accent, 0.1)
            TintedImage {
                anchors.centerIn: parent
                width: 14
                height: 14
                source: root.iconPath
                color: root.accent
            }
        }
    }
    Component {
        id: chip
        Rectangle {
            objectName: "leadingDateChip"
            implicitWidth: 36
            implicitHeight: 36
            radius: 8
            color: AppTheme.accentBgTint(root.chipAccent, AppTheme.isDark)
            Column {
                anchors.centerIn: parent
                spacing: -1
                Text {
                    objectName: "chipMonth"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.chipMonth
                    textFormat: Text.PlainText
                    font: AppTheme.font(9, 700, 0.4)
                    color: AppTheme.accentText(root.chipAccent, AppTheme.isDark)
                }
                Text {
                    objectName: "chipDay"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: String(root.chipDay)
                    textFormat: Text.PlainText
                    font: AppTheme.font(14, 700)
                    color: AppTheme.accentText(root.chipAccent, AppTheme.isDark)
                }
            }
        }
    }
    Component {
        id: fileBadge
        Rectangle {
            objectName: "leadingFileBadge"
            implicitWidth: 32
            implicitHeight: 32
            radius: 7
            color: AppTheme.subtleOverlay(0.05, AppTheme.isDark)
            Text {
                anchors.centerIn: parent
                text: root.badge
                textFormat: Text.PlainText
                font: AppTheme.font(9, 700)
                color: AppTheme.txtSecondary
            }
        }
    }
}
