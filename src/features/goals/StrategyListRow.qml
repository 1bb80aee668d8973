pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// One strategy of the strategies list: the name with a "Draft" chip for a proposal and the
// status chip (none when the controller gives no label), the narrative in two lines at most and the goals and subjects it counts. The
// whole card opens the strategy. Rows the search hides keep their place, unseen.
ElegantCard {
    id: root
    property string strategyId
    property string title
    property bool isProposal: false
    property string statusLabel
    property int statusTone: ElegantTone.Neutral
    property string narrative
    property string footer
    property bool shown: true
    signal opened(string strategyId)

    objectName: "strategy_" + root.strategyId
    visible: root.shown
    height: root.shown ? implicitHeight : 0
    padding: 16
    spacing: 6
    tappable: true
    elevation: ElegantElevation.Standard
    onTapped: root.opened(root.strategyId)

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Text {
            objectName: "strategyName"
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: AppTheme.txtPrimary
            font: AppTheme.font(16, 700)
        }
        ElegantToneChip {
            objectName: "draftChip"
            visible: root.isProposal
            label: qsTr("Draft")
            tone: ElegantTone.Info
        }
        ElegantToneChip {
            objectName: "statusChip"
            visible: root.statusLabel.length > 0
            label: root.statusLabel
            tone: root.statusTone
        }
    }
    Text {
        objectName: "strategyNarrative"
        Layout.fillWidth: true
        visible: root.narrative.length > 0
        text: root.narrative
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        color: AppTheme.txtSecondary
        font: AppTheme.font(14, 400)
    }
    Text {
        objectName: "strategyFooter"
        Layout.fillWidth: true
        text: root.footer
        textFormat: Text.PlainText
        color: AppTheme.txtTertiary
        font: AppTheme.font(12, 400)
    }
}
