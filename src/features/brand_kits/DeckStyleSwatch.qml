import QtQuick
import Morvane

// A miniature slide in one deck style: its corner radius, border and shadow, a chip (circle,
// square or rounded) beside a bar, the editorial accent rule, and a bar across. A word it does
// not know draws as the soft style.
Item {
    id: root
    property string word
    readonly property real cornerRadius: root.word === "sharp-minimal" ? 0 : root.word === "flat-editorial" ? 3 : 10
    readonly property real chipRadius: root.word === "sharp-minimal" ? 0 : root.word === "flat-editorial" ? 3 : 6
    readonly property color barColor: AppTheme.withOpacity(AppTheme.txtSecondary, 0.2)
    implicitHeight: 46

    Rectangle {
        id: shadow
        visible: root.word !== "sharp-minimal" && root.word !== "flat-editorial"
        anchors.fill: slide
        anchors.topMargin: 3
        anchors.bottomMargin: -3
        radius: root.cornerRadius
        color: Qt.rgba(0x1E / 255, 0x2A / 255, 0x3A / 255, 0.12)
    }
    Rectangle {
        id: slide
        objectName: "deckSwatch-" + root.word
        anchors.fill: parent
        radius: root.cornerRadius
        color: AppTheme.bgSecondary
        border.width: root.word === "sharp-minimal" ? 1 : 0
        border.color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.28)
        Column {
            anchors.fill: parent
            anchors.margins: 8
            spacing: 6
            Row {
                width: parent.width
                spacing: 6
                Rectangle { width: 12; height: 12; radius: root.chipRadius; color: AppTheme.withOpacity(AppTheme.accent, 0.35) }
                Rectangle { width: parent.width - 18; height: 4; radius: 2; anchors.verticalCenter: parent.verticalCenter; color: root.barColor }
            }
            Rectangle {
                visible: root.word === "flat-editorial"
                width: 16
                height: 2
                color: AppTheme.accent
            }
            Rectangle { width: parent.width; height: 3; radius: 2; color: root.barColor }
        }
    }
}
