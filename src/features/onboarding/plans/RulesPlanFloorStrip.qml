pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// The floor of a rules table: what the assistant always does. Its top line opens and closes
// the entries below it when there are any; `content` is what shows while open.
ElegantCard {
    id: root
    property string label
    property string count
    property bool canOpen: false
    property bool expanded: false
    default property alias entries: entryColumn.data
    signal toggled()

    Item {
        objectName: "floorLine"
        Layout.fillWidth: true
        implicitHeight: line.implicitHeight + 28
        RowLayout {
            id: line
            x: 16
            width: parent.width - 32
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            Icon {
                name: "lock"
                size: 16
                color: AppTheme.accent
            }
            Text {
                objectName: "floorLabel"
                Layout.fillWidth: true
                text: root.label
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(15, 600, 0)
                color: AppTheme.txtPrimary
            }
            Text {
                objectName: "floorCount"
                visible: root.count.length > 0
                text: root.count
                textFormat: Text.PlainText
                font: AppTheme.bodyMedium
                color: AppTheme.txtTertiary
            }
            Icon {
                objectName: "floorMarker"
                visible: root.canOpen
                name: root.expanded ? "chevronUp" : "chevronDown"
                size: 16
                color: AppTheme.txtSecondary
            }
        }
        MouseArea {
            objectName: "floorToggle"
            anchors.fill: parent
            enabled: root.canOpen
            cursorShape: root.canOpen ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: root.toggled()
        }
    }
    ColumnLayout {
        id: entryColumn
        objectName: "floorEntries"
        visible: root.expanded && root.canOpen
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.bottomMargin: 14
        spacing: 6
    }
}
