import QtQuick
import Morvane
import Morvane.Onboarding

// A tappable field drawn like the form's text fields: the calendar mark, one line of text (the
// placeholder colour while nothing is chosen) and, when asked, a drop-down chevron.
Rectangle {
    id: root
    property string text
    property bool placeholder: false
    property bool chevron: false
    signal clicked()

    implicitHeight: 40
    radius: 8
    color: AppTheme.bgCard
    border.width: 1
    border.color: AppTheme.bdrLight
    Icon {
        id: mark
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        name: "calendar"
        size: 16
        color: AppTheme.txtTertiary
    }
    Text {
        objectName: "pickerText"
        anchors.left: mark.right
        anchors.leftMargin: 8
        anchors.right: arrow.visible ? arrow.left : parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: root.text
        textFormat: Text.PlainText
        font: AppTheme.font(14, 400, 0)
        color: root.placeholder ? AppTheme.txtTertiary : AppTheme.txtPrimary
    }
    Icon {
        id: arrow
        visible: root.chevron
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        name: "chevronDown"
        size: 16
        color: AppTheme.txtTertiary
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
