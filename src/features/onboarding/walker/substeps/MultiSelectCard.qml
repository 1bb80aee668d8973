pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Onboarding

// Any number of the substep's options, through the kit's multi-select question; the maximum
// only advises.
Item {
    id: root
    // Set by the walker page when it loads the card.
    property MultiSelectCardState cardState: null
    implicitWidth: card.implicitWidth
    implicitHeight: card.implicitHeight

    QuestionCard {
        id: card
        objectName: "multiSelectCard"
        width: root.width
        kind: QuestionCardKind.MultiSelect
        question: root.cardState ? root.cardState.question : ""
        rationale: root.cardState ? root.cardState.rationale : ""
        options: root.cardState ? root.cardState.options : []
        minSelections: root.cardState ? root.cardState.minSelections : undefined
        maxSelections: root.cardState ? root.cardState.maxSelections : undefined
        onAnswered: response => { if (root.cardState) root.cardState.submit(response) }
    }
}
