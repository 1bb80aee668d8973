import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// A rounded pill with its label and a small chevron after it; the whole pill is tappable and is
// the anchor its popup opens against.
Rectangle {
    id: root
    property string label
    signal tapped()

    implicitHeight: 36
    implicitWidth: row.implicitWidth + 28
    radius: height / 2
    color: AppTheme.bgCard
    border.width: 1
    border.color: AppTheme.bdrLight

    InkRipple { id: ripple; radius: root.radius }
    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Text {
            objectName: "labPillLabel"
            text: root.label
            textFormat: Text.PlainText
            font: AppTheme.font(14, 500, 0.2)
            color: AppTheme.txtPrimary
        }
        Icon { name: "chevronDown"; size: 14; color: AppTheme.txtSecondary }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onPressed: mouse => ripple.start(mouse.x, mouse.y)
        onClicked: root.tapped()
    }
}
