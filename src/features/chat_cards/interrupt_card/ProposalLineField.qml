pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// A one-line text box of a proposal card. It writes only through `edited`.
TextField {
    id: root
    property string hint
    signal edited(string text)

    implicitWidth: 200
    padding: 12
    placeholderText: root.hint
    placeholderTextColor: AppTheme.txtTertiary
    font: AppTheme.bodyMedium
    color: AppTheme.txtPrimary
    selectByMouse: true
    background: Rectangle {
        radius: 6
        color: AppTheme.bgCard
        border.width: 0.5
        border.color: AppTheme.withOpacity(AppTheme.bdrNeutral, 0.25)
    }
    onTextEdited: root.edited(root.text)
}
