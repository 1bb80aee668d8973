import QtQuick
import Morvane
import Morvane.Onboarding

// "More things we can watch", with a chevron that points up while the catalogue is open.
Item {
    id: root
    property bool open: false
    signal tapped()

    implicitHeight: 40

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        ElegantSectionLabel {
            anchors.verticalCenter: parent.verticalCenter
            text: "More things we can watch"
        }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: root.open ? "chevronUp" : "chevronDown"
            size: 16
            color: AppTheme.txtSecondary
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
