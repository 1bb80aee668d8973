pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// The header of an accordion section: its title, the one-line summary while closed, and the
// chevron; a tap anywhere runs `tapped`.
Rectangle {
    id: root
    property string title
    property string summary
    property bool open: false
    property color tint: AppTheme.transparent
    signal tapped()
    color: root.tint
    implicitHeight: column.implicitHeight + 20

    ColumnLayout {
        id: column
        x: 16
        y: 10
        width: root.width - 32 - chevron.width
        spacing: 2
        ElegantSectionLabel {
            objectName: "sectionTitle"
            Layout.fillWidth: true
            text: root.title
        }
        Text {
            objectName: "sectionSummary"
            Layout.fillWidth: true
            visible: !root.open && root.summary.length > 0
            text: root.summary
            textFormat: Text.PlainText
            font: AppTheme.bodySmall
            color: AppTheme.txtSecondary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    TileDisclosureChevron {
        id: chevron
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        open: root.open
        tappable: false
    }
    MouseArea {
        objectName: "sectionTapArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
