pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Home

// "Focused on <subject>" or "Everything you run" with a drop-down mark; a tap opens the scope
// popup (DashboardScopePopup, made at the first tap). It takes no space when the user operates
// no subjects.
Item {
    id: root
    property DashboardBodyController body: null
    objectName: "scopeChip"
    visible: root.body !== null && root.body.scopeChipShown
    implicitWidth: row.implicitWidth
    implicitHeight: root.visible ? row.implicitHeight : 0
    width: implicitWidth
    height: implicitHeight

    Row {
        id: row
        spacing: 4
        ElegantToneChip {
            objectName: "scopeChipLabel"
            anchors.verticalCenter: parent.verticalCenter
            solid: true
            tone: ElegantTone.Neutral
            label: root.body ? root.body.scopeChipLabel : ""
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: ShellNav.glyphFor("chevron-down")
            textFormat: Text.PlainText
            font.family: AppTheme.iconFontFamily
            font.pixelSize: 14
            color: AppTheme.txtSecondary
        }
    }
    // The popup, made at the first tap and kept, and untyped: its type is not the chip's.
    property var popup: null
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            if (!root.popup) {
                root.popup = Qt.createComponent("DashboardScopePopup.qml").createObject(root, { anchorItem: root })
                // It follows the chip's body.
                root.popup.body = Qt.binding(() => root.body)
            }
            root.popup.show()
        }
    }
}
