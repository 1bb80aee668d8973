pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// The bodies of the creative project, deck, manuscript, prerequisite and broadcast batch
// kinds inside the interrupt card; `handles` tells the card whether one of them is shown.
ColumnLayout {
    id: root
    property InterruptCardViewModel card: null
    readonly property string component: root.card ? root.card.cardComponent : ""
    readonly property var handledComponents: ({
        StoryProjectProposalCard: true, PresentationProposalCard: true, PresentationEditProposalCard: true,
        ManuscriptEditProposalCard: true, ConnectionPrerequisiteCard: true, SourceAdapterPrerequisiteCard: true,
        SubjectCreatePrerequisiteCard: true, BroadcastBatchApprovalBody: true
    })
    readonly property bool handles: root.handledComponents[root.component] === true
    readonly property var states: root.card ? root.card.cards : []

    spacing: 12
    Repeater {
        model: root.component === "StoryProjectProposalCard" ? root.states : []
        delegate: StoryProjectProposalCard {
            required property QtObject modelData
            Layout.fillWidth: true
            cardState: modelData as StoryProjectProposalCardState
        }
    }
    Repeater {
        model: root.component === "PresentationProposalCard" ? root.states : []
        delegate: PresentationProposalCard {
            required property QtObject modelData
            Layout.fillWidth: true
            cardState: modelData as PresentationProposalCardState
        }
    }
    Repeater {
        model: root.component === "PresentationEditProposalCard" ? root.states : []
        delegate: PresentationEditProposalCard {
            required property QtObject modelData
            Layout.fillWidth: true
            cardState: modelData as PresentationEditProposalCardState
        }
    }
    Repeater {
        model: root.component === "ManuscriptEditProposalCard" ? root.states : []
        delegate: ManuscriptEditProposalCard {
            required property QtObject modelData
            Layout.fillWidth: true
            cardState: modelData as ManuscriptEditProposalCardState
        }
    }
    Repeater {
        model: root.component === "ConnectionPrerequisiteCard" ? root.states : []
        delegate: ConnectionPrerequisiteCard {
            required property QtObject modelData
            Layout.fillWidth: true
            cardState: modelData as ConnectionPrerequisiteCardState
        }
    }
    Repeater {
        model: root.component === "SourceAdapterPrerequisiteCard" ? root.states : []
        delegate: SourceAdapterPrerequisiteCard {
            required property QtObject modelData
            Layout.fillWidth: true
            cardState: modelData as SourceAdapterPrerequisiteCardState
        }
    }
    Repeater {
        model: root.component === "SubjectCreatePrerequisiteCard" ? root.states : []
        delegate: SubjectCreatePrerequisiteCard {
            required property QtObject modelData
            Layout.fillWidth: true
            cardState: modelData as SubjectCreatePrerequisiteCardState
        }
    }
    Repeater {
        model: root.component === "BroadcastBatchApprovalBody" ? root.states : []
        delegate: BroadcastBatchApprovalBody {
            required property QtObject modelData
            Layout.fillWidth: true
            bodyState: modelData as BroadcastBatchApprovalBodyState
        }
    }
}
