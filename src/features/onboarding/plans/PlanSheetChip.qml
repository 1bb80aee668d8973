import QtQuick
import Morvane
import Morvane.Onboarding

// A selectable chip of a plan sheet: the accent (adapted to the mode) at weight 700 on its 10 %
// tint when selected, the secondary text on the secondary surface when not. Without a tap it
// does not react.
Rectangle {
    id: root
    property string text
    property bool selected: false
    property bool tappable: false
    readonly property color selectedColor: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark)
    signal tapped()

    implicitWidth: label.implicitWidth + 24
    implicitHeight: label.implicitHeight + 12
    radius: 6
    color: root.selected ? AppTheme.withOpacity(root.selectedColor, 0.10) : AppTheme.bgSecondary
    Behavior on color { ColorAnimation { duration: 150 } }

    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        font: AppTheme.font(12, root.selected ? 700 : 500, 0)
        color: root.selected ? root.selectedColor : AppTheme.txtSecondary
    }
    InkRipple {
        id: ripple
        visible: root.tappable
        radius: root.radius
    }
    MouseArea {
        anchors.fill: parent
        enabled: root.tappable
        cursorShape: root.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onPressed: mouse => ripple.start(mouse.x, mouse.y)
        onClicked: root.tapped()
    }
}
