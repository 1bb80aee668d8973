pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A goal the assistant drafted, read or edited in the chat's goal proposal card, then saved or
// skipped.
Item {
    id: root
    // Set by the walker page when it loads the card.
    property GoalProposalSubstepState cardState: null
    implicitWidth: 420
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: root.width
        spacing: 16
        GoalProposalCard {
            width: column.width
            cardState: root.cardState ? root.cardState.goal : null
        }
        Row {
            anchors.right: column.right
            spacing: 8
            TextActionButton {
                objectName: "goalProposalSkip"
                text: "Skip for now"
                onClicked: if (root.cardState) root.cardState.skip()
            }
            PrimaryButton {
                objectName: "goalProposalSave"
                borderRadius: 8
                text: "Save this goal"
                enabled: root.cardState !== null && root.cardState.goal !== null && root.cardState.goal.valid
                onClicked: if (root.cardState) root.cardState.save()
            }
        }
    }
}
