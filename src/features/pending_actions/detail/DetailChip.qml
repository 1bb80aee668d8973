import QtQuick
import Morvane
import Morvane.PendingActions

// A small fact of a review (the store, its country, its age) in a rounded chip.
Rectangle {
    id: root
    property string text

    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 6
    radius: 4
    color: AppTheme.bgSecondary
    border.width: 1
    border.color: AppTheme.bdrLight
    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        font: AppTheme.font(11, 500)
        color: AppTheme.txtSecondary
    }
}
