pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// The editable proposal cards of an interrupt card's body (rules, widgets, subjects, playbook
// rules, check-ins, follow-up plans and projects), stacked 12 px apart; nothing for a body of
// another component.
ColumnLayout {
    id: root
    property string cardComponent
    property var cards: []

    visible: mandates.count + widgets.count + subjects.count + playbooks.count + routines.count
             + sequences.count + projects.count > 0
    spacing: 12
    Repeater {
        id: mandates
        model: root.cardComponent === "MandateProposalCard" ? root.cards : []
        delegate: MandateProposalCard {
            required property QtObject modelData
            Layout.fillWidth: true
            cardState: modelData as MandateProposalCardState
        }
    }
    Repeater {
        id: widgets
        model: root.cardComponent === "WidgetProposalCard" ? root.cards : []
        delegate: WidgetProposalCard {
            required property QtObject modelData
            Layout.fillWidth: true
            cardState: modelData as WidgetProposalCardState
        }
    }
    Repeater {
        id: subjects
        model: root.cardComponent === "SubjectProposalCard" ? root.cards : []
        delegate: SubjectProposalCard {
            required property QtObject modelData
            Layout.fillWidth: true
            cardState: modelData as SubjectProposalCardState
        }
    }
    Repeater {
        id: playbooks
        model: root.cardComponent === "PlaybookProposalCard" ? root.cards : []
        delegate: PlaybookProposalCard {
            required property QtObject modelData
            Layout.fillWidth: true
            cardState: modelData as PlaybookProposalCardState
        }
    }
    Repeater {
        id: routines
        model: root.cardComponent === "RoutineProposalCard" ? root.cards : []
        delegate: RoutineProposalCard {
            required property QtObject modelData
            Layout.fillWidth: true
            cardState: modelData as RoutineProposalCardState
        }
    }
    Repeater {
        id: sequences
        model: root.cardComponent === "SequenceProposalCard" ? root.cards : []
        delegate: SequenceProposalCard {
            required property QtObject modelData
            Layout.fillWidth: true
            cardState: modelData as SequenceProposalCardState
        }
    }
    Repeater {
        id: projects
        model: root.cardComponent === "ProjectProposalCard" ? root.cards : []
        delegate: ProjectProposalCard {
            required property QtObject modelData
            Layout.fillWidth: true
            cardState: modelData as ProjectProposalCardState
        }
    }
}
