pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Home

// "Focused on <subject>" or "Everything you run" with a drop-down mark; a tap opens the scope
// popup. It takes no space when the user operates no subjects.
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
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: popup.show()
    }
    ElegantPopup {
        id: popup
        objectName: "scopePopup"
        anchorItem: root
        menuWidth: 280
        items: root.body ? root.body.scopeRows : []
        onSelected: value => { if (root.body) root.body.chooseScope(String(value)) }
    }
}
