import QtQuick
import Morvane
import Morvane.Onboarding

// A group's header: its label, a pill with the number of its proposals (shown open or closed)
// and a chevron that turns a quarter when collapsed. A tap flips the group.
Item {
    id: root
    property string label
    property int count: 0
    property bool expanded: true
    signal tapped()

    implicitHeight: 40
    Row {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        Text {
            objectName: "sectionLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textFormat: Text.PlainText
            font: AppTheme.font(15, 700, 0)
            color: AppTheme.txtPrimary
        }
        Rectangle {
            objectName: "sectionCount"
            anchors.verticalCenter: parent.verticalCenter
            width: countText.implicitWidth + 14
            height: 20
            radius: 10
            color: AppTheme.bgTertiary
            Text {
                id: countText
                anchors.centerIn: parent
                text: String(root.count)
                font: AppTheme.labelSmall
                color: AppTheme.txtSecondary
            }
        }
    }
    Icon {
        objectName: "sectionChevron"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        name: "chevronDown"
        size: 18
        color: AppTheme.txtSecondary
        rotation: root.expanded ? 0 : -90
        Behavior on rotation { NumberAnimation { duration: 150 } }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
