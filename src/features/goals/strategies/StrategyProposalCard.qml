pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Goals

// A strategy the assistant proposed and that has not run yet: its name under a "Draft strategy"
// chip, the narrative, the counted scope, when it would check in, and "Skip for now" beside
// "Accept and run this" (or the view-only line without the permission). Everything it shows and
// does comes from its state; it sends nothing itself.
ElegantCard {
    id: root
    objectName: "strategyProposalCard"
    property StrategyProposalCardController cardState: null
    readonly property bool ready: root.cardState !== null

    padding: 20
    spacing: 12

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        ElegantToneChip {
            objectName: "proposalDraftChip"
            label: qsTr("Draft strategy")
            tone: ElegantTone.Info
        }
        Text {
            objectName: "proposalTitle"
            Layout.fillWidth: true
            text: root.ready ? root.cardState.title : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: AppTheme.txtPrimary
            font: AppTheme.font(20, 700)
        }
    }

    ElegantSectionLabel {
        Layout.topMargin: 4
        text: qsTr("Here's how I'd get you there")
    }
    Text {
        objectName: "proposalNarrative"
        Layout.fillWidth: true
        text: root.ready ? root.cardState.narrative : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppTheme.txtSecondary
        font: AppTheme.font(15, 400)
        lineHeight: 1.4
    }

    Flow {
        objectName: "proposalScope"
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: root.ready ? root.cardState.scopeChips : []
            ElegantToneChip {
                required property string modelData
                objectName: "proposalScopeChip"
                label: modelData
                tone: ElegantTone.Neutral
            }
        }
    }

    ElegantSectionLabel {
        objectName: "proposalCadenceLabel"
        Layout.topMargin: 4
        visible: root.ready && root.cardState.hasCadence
        text: qsTr("When I'd check in")
    }
    Repeater {
        model: root.ready ? root.cardState.cadenceLines : []
        ElegantBulletRow {
            required property string modelData
            objectName: "proposalCadenceLine"
            Layout.fillWidth: true
            text: modelData
        }
    }

    RowLayout {
        objectName: "proposalFooter"
        Layout.fillWidth: true
        Layout.topMargin: 8
        visible: root.ready && root.cardState.canManage
        spacing: 8
        Item { Layout.fillWidth: true }
        TextActionButton {
            objectName: "proposalSkip"
            text: qsTr("Skip for now")
            enabled: root.ready && !root.cardState.accepting
            onClicked: root.cardState.skip()
        }
        PrimaryButton {
            objectName: "proposalAccept"
            text: root.ready ? root.cardState.acceptLabel : ""
            enabled: root.ready && !root.cardState.accepting
            onClicked: root.cardState.accept()
        }
    }
    Text {
        objectName: "proposalViewOnly"
        Layout.fillWidth: true
        Layout.topMargin: 8
        visible: root.ready && !root.cardState.canManage
        text: qsTr("View only — ask the owner to accept or refine this draft.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppTheme.txtTertiary
        font: AppTheme.font(13, 400)
    }
}
