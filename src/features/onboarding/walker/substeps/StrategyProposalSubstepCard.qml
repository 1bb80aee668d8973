pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards
import Morvane.Onboarding

// The drafted strategy as a plan to ratify ("Lock it in", "Tweak something"), "Skip for now"
// under it and the card's message when there is one; without a draft, only a way to skip.
Item {
    id: root
    // Set by the walker page when it loads the card.
    property StrategyProposalCardState cardState: null
    readonly property bool hasProposal: root.cardState ? root.cardState.hasProposal : false
    implicitWidth: 560
    implicitHeight: root.hasProposal ? plan.implicitHeight : emptyState.implicitHeight

    ElegantCard {
        id: emptyState
        objectName: "strategySkipOnly"
        visible: !root.hasProposal
        width: root.width
        padding: 20
        spacing: 8
        ElegantSectionLabel {
            Layout.fillWidth: true
            text: "No plan ready yet"
        }
        Text {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: "I'll put one together for you once we have your goals in. Skip for now and we'll surface it on the Strategies page."
            textFormat: Text.PlainText
            font: AppTheme.font(14, 400, 0.2)
            color: AppTheme.txtSecondary
        }
        PrimaryButton {
            objectName: "strategyEmptyContinue"
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 8
            height: 44
            borderRadius: 8
            text: "Continue"
            onClicked: if (root.cardState) root.cardState.skip()
        }
    }

    Column {
        id: plan
        visible: root.hasProposal
        width: root.width
        spacing: 12
        StrategistRenderer {
            objectName: "strategyPlan"
            width: plan.width
            display: root.cardState ? root.cardState.display : ({})
            onPrimaryRequested: if (root.cardState) root.cardState.lockIn()
            onSecondaryRequested: if (root.cardState) root.cardState.tweak()
        }
        TextActionButton {
            objectName: "strategySkip"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Skip for now"
            font: AppTheme.font(12, 600, 0.2)
            textColor: AppTheme.txtTertiary
            onClicked: if (root.cardState) root.cardState.skip()
        }
        ElegantCard {
            objectName: "strategyMessage"
            visible: root.cardState ? root.cardState.message.length > 0 : false
            width: plan.width
            padding: 16
            accent: AppTheme.accent
            Text {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: root.cardState ? root.cardState.message : ""
                textFormat: Text.PlainText
                font: AppTheme.font(14, 400, 0.2)
                color: AppTheme.txtPrimary
            }
        }
    }
}
