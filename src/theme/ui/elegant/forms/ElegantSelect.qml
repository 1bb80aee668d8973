pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A single choice from a pop-up menu. `options` are { value, label }; the button reads the
// label of the option equal to `value`, or "Select". Choosing a row reports its value through
// `activated` and closes the menu.
Item {
    id: root
    property var options: []
    property var value
    property real menuWidth: 260
    readonly property string buttonLabel: FormControlRules.selectLabel(root.options, root.value)
    readonly property alias menu: popup
    signal activated(var value)

    implicitWidth: Math.max(120, buttonRow.implicitWidth + 28)
    implicitHeight: 40

    Rectangle {
        id: button
        objectName: "selectButton"
        anchors.fill: parent
        radius: 6
        color: AppTheme.bgSecondary
        border.width: 0.5
        border.color: AppTheme.bdrLight
        InkRipple { id: ripple; radius: 6 }
        Row {
            id: buttonRow
            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Text {
                objectName: "selectLabel"
                text: root.buttonLabel
                textFormat: Text.PlainText
                font: AppTheme.font(14, 500, 0.2)
                color: AppTheme.txtPrimary
                elide: Text.ElideRight
                width: Math.min(implicitWidth, root.width - 48)
            }
            Icon { name: "chevronDown"; size: 16; color: AppTheme.txtSecondary; anchors.verticalCenter: parent.verticalCenter }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onPressed: mouse => ripple.start(mouse.x, mouse.y)
            onClicked: popup.show()
        }
    }
    ElegantPopup {
        id: popup
        objectName: "selectMenu"
        anchorItem: button
        menuWidth: root.menuWidth
        items: FormControlRules.selectMenuItems(root.options, root.value)
        onSelected: v => root.activated(v)
    }
}
