import QtQuick
import QtQuick.Templates as T
import Morvane

// A white glyph button of the viewer's top bar with its tooltip; a white spinner in place of
// the glyph while `busy`.
Item {
    id: root
    property string iconName
    property string tooltip
    property bool busy: false
    signal tapped()

    implicitWidth: 44
    implicitHeight: 44
    opacity: root.enabled ? 1 : 0.5
    Accessible.role: Accessible.Button
    Accessible.name: root.tooltip
    Accessible.onPressAction: root.tapped()

    Icon {
        anchors.centerIn: parent
        visible: !root.busy
        name: root.iconName
        size: 22
        color: AppTheme.white
    }
    CircularLoader {
        anchors.centerIn: parent
        visible: root.busy
        size: 20
        color: AppTheme.white
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
    T.ToolTip.visible: mouse.containsMouse
    T.ToolTip.delay: 400
    T.ToolTip.text: root.tooltip
}
