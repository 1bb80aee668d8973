import QtQuick
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// A decision pill of the multi-item card, in one of three looks: Primary (filled accent when
// selected), Muted (grey) and Outline (faint accent).
Rectangle {
    id: root
    enum Tone { Primary, Muted, Outline }
    property string text
    property int tone: MultiItemPill.Primary
    property bool selected: false
    readonly property color accentColor: AppTheme.accent
    signal clicked()

    implicitWidth: label.implicitWidth + 24
    implicitHeight: label.implicitHeight + 12
    radius: height / 2
    color: {
        if (!root.selected) return AppTheme.transparent
        if (root.tone === MultiItemPill.Primary) return root.accentColor
        if (root.tone === MultiItemPill.Muted) return AppTheme.withOpacity(AppTheme.txtTertiary, 0.18)
        return AppTheme.withOpacity(root.accentColor, 0.10)
    }
    border.width: 1
    border.color: {
        if (root.tone === MultiItemPill.Muted) return AppTheme.bdrMedium
        if (root.tone === MultiItemPill.Primary) return root.selected ? root.accentColor : AppTheme.withOpacity(root.accentColor, 0.30)
        return AppTheme.withOpacity(root.accentColor, root.selected ? 0.50 : 0.20)
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        font: AppTheme.font(13, 600)
        color: {
            if (root.tone === MultiItemPill.Muted) return AppTheme.txtSecondary
            if (root.tone === MultiItemPill.Primary && root.selected) return AppTheme.onAccent
            return AppTheme.accentDeep
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
