pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane

// The search box of page headers and list controls. The page reads `text` (and debounces
// where it wants); the clear button empties it and then reports `cleared`.
Item {
    id: root
    property alias text: input.text
    property alias hintText: input.placeholderText
    property color fillColor: AppTheme.bgCard
    readonly property alias field: input
    signal cleared()

    function clear() {
        input.text = ""
        root.cleared()
    }

    implicitHeight: 44
    implicitWidth: 280

    TextField {
        id: input
        objectName: "searchInput"
        anchors.fill: parent
        leftPadding: 40
        rightPadding: clearButton.visible ? 40 : 12
        font: AppTheme.font(14, 400)
        color: AppTheme.txtPrimary
        placeholderTextColor: AppTheme.txtTertiary
        selectByMouse: true
        background: Rectangle {
            radius: 12
            color: root.fillColor
            border.width: input.activeFocus ? 2 : 1
            border.color: input.activeFocus ? AppTheme.accent : AppTheme.bdrLight
        }
    }
    Icon {
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        name: "search"
        size: 16
        color: AppTheme.txtSecondary
    }
    Item {
        id: clearButton
        objectName: "searchClear"
        visible: input.text.length > 0
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 28
        height: 28
        Icon { anchors.centerIn: parent; name: "close"; size: 16; color: AppTheme.txtSecondary }
        MouseArea {
            id: clearMouse
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: root.clear()
        }
        ToolTip.visible: clearMouse.containsMouse
        ToolTip.text: "Clear"
    }
}
