import QtQuick
import QtQuick.Layouts
import Morvane

// The pill-shaped button every dropdown of the kit uses: optional icon, label and a downward
// chevron. The pill itself is the anchor its menu opens against.
Rectangle {
    id: root
    property string label
    property string iconName
    property color fillColor: AppTheme.bgCard
    signal tapped()

    implicitHeight: 46
    implicitWidth: row.implicitWidth + 24
    radius: 6
    color: root.fillColor
    border.width: 0.5
    border.color: AppTheme.bdrLight

    InkRipple { id: ripple; radius: 6 }
    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 8
        Icon {
            visible: root.iconName.length > 0
            name: root.iconName
            size: 15
            color: AppTheme.txtSecondary
        }
        Text {
            objectName: "dropdownLabel"
            text: root.label
            textFormat: Text.PlainText
            font: AppTheme.font(14, 500, 0.2)
            lineHeight: 1.4
            color: AppTheme.txtPrimary
        }
        Icon { name: "chevronDown"; size: 16; color: AppTheme.txtSecondary }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onPressed: mouse => ripple.start(mouse.x, mouse.y)
        onClicked: root.tapped()
    }
}
