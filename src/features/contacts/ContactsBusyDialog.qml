import QtQuick
import QtQuick.Controls
import Morvane

// The modal "one moment" while an action of the page runs: shown while its message is set.
Popup {
    id: root
    property string message
    parent: Overlay.overlay
    modal: true
    dim: true
    closePolicy: Popup.NoAutoClose
    visible: root.message.length > 0
    x: ((parent ? parent.width : 0) - width) / 2
    y: ((parent ? parent.height : 0) - height) / 2
    padding: 20
    background: Rectangle { radius: 12; color: AppTheme.bgCard; border.width: 1; border.color: AppTheme.bdrLight }
    contentItem: Row {
        spacing: 12
        CircularLoader { size: 20; strokeWidth: 2; color: AppTheme.txtPrimary; anchors.verticalCenter: parent.verticalCenter }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.message
            textFormat: Text.PlainText
            color: AppTheme.txtPrimary
            font: AppTheme.font(15, 500)
        }
    }
}
