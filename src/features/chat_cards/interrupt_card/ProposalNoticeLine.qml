pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// A notice of a proposal card: a small icon in its tone and a sentence, with optional chips of
// the info tone below it.
ColumnLayout {
    id: root
    property string text
    property string icon: "info"
    property int tone: ElegantTone.Info
    property var chips: []

    spacing: 8
    RowLayout {
        Layout.fillWidth: true
        spacing: 6
        Icon {
            Layout.alignment: Qt.AlignTop
            name: root.icon
            size: 14
            color: AppTheme.toneColor(root.tone)
        }
        Text {
            objectName: "noticeText"
            Layout.fillWidth: true
            text: root.text
            textFormat: Text.PlainText
            font: AppTheme.font(13, 500)
            color: AppTheme.txtSecondary
            wrapMode: Text.Wrap
        }
    }
    ProposalChipFlow {
        Layout.fillWidth: true
        visible: root.chips.length > 0
        labels: root.chips
        tone: ElegantTone.Info
    }
}
