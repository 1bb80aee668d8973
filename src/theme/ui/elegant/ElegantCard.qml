pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// The basic card. Children go into a column inside `padding` (use Layout.fillWidth).
// With `tappable` the whole card reacts with an ink ripple and reports `tapped`; without it a
// tap passes through to whatever lies below.
Item {
    id: root
    property real padding: 0
    property color accent: AppTheme.transparent
    property bool tappable: false
    property int elevation: ElegantElevation.Standard
    property real radius: 6
    property color color: AppTheme.bgCard
    property real spacing: 0
    default property alias content: inner.data
    signal tapped()

    implicitWidth: inner.implicitWidth + 2 * root.padding
    implicitHeight: inner.implicitHeight + 2 * root.padding

    BoxShadow {
        anchors.fill: parent
        radius: root.radius
        shadows: AppTheme.elevationShadow(root.elevation)
    }
    Rectangle {
        id: surface
        objectName: "surface"
        anchors.fill: parent
        radius: root.radius
        color: root.color
        border.width: root.accent.a > 0 ? 1 : 0
        border.color: root.accent.a > 0 ? AppTheme.withOpacity(root.accent, 0.28) : AppTheme.transparent
        InkRipple { id: ripple; visible: root.tappable; radius: root.radius }
    }
    ColumnLayout {
        id: inner
        anchors.fill: parent
        anchors.margins: root.padding
        spacing: root.spacing
    }
    MouseArea {
        anchors.fill: parent
        enabled: root.tappable
        visible: root.tappable
        z: -1
        cursorShape: Qt.PointingHandCursor
        onPressed: mouse => ripple.start(mouse.x, mouse.y)
        onClicked: root.tapped()
    }
}
