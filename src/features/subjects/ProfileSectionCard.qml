pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// A caption over a card of the profile page; `tappable` cards report `tapped`.
Column {
    id: root
    property string caption
    property real padding: 20
    property bool tappable: false
    default property alias content: box.content
    signal tapped()
    spacing: 8

    Text {
        x: 4
        text: root.caption
        textFormat: Text.PlainText
        font: AppTheme.font(12, 600, 0.8)
        color: AppTheme.txtTertiary
    }
    Item {
        width: root.width
        height: box.implicitHeight
        CleanContainer {
            id: box
            anchors.fill: parent
            padding: root.padding
        }
        MouseArea {
            anchors.fill: parent
            enabled: root.tappable
            cursorShape: root.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: root.tapped()
        }
    }
}
