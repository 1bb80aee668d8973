import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// One recipient: the mark (approved, selected or not), the name with the channel chip, and the
// drafted text. Only an interactive row reports taps.
ElegantCard {
    id: root
    property string displayName
    property string channel
    property string draftedText
    property bool approved: false
    property bool selected: false
    property bool interactive: false
    signal toggled()

    padding: 12
    tappable: root.interactive
    color: root.selected ? AppTheme.withOpacity(AppTheme.accent, 0.06) : AppTheme.bgCard
    onTapped: root.toggled()

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        Icon {
            objectName: "recipientMark"
            Layout.alignment: Qt.AlignTop
            size: 20
            name: root.approved ? "circleCheck" : root.selected ? "squareCheck" : "square"
            color: root.approved ? AppTheme.approvedClr : root.selected ? AppTheme.accent : AppTheme.txtSecondary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Text {
                    objectName: "recipientName"
                    Layout.fillWidth: !chip.visible
                    text: root.displayName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: AppTheme.font(15, 600)
                    color: AppTheme.txtPrimary
                }
                ElegantToneChip {
                    id: chip
                    visible: root.channel.length > 0
                    label: root.channel
                    tone: root.approved ? ElegantTone.Success : ElegantTone.Neutral
                }
                Item { Layout.fillWidth: chip.visible }
            }
            Text {
                objectName: "recipientDraft"
                Layout.fillWidth: true
                visible: root.draftedText.length > 0
                text: root.draftedText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                font: AppTheme.font(13)
                color: AppTheme.txtSecondary
            }
        }
    }
}
