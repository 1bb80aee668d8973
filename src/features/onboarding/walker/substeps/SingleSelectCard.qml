pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Onboarding

// One choice among the substep's options, through the kit's radio question.
Item {
    id: root
    // Set by the walker page when it loads the card.
    property SingleSelectCardState cardState: null
    implicitWidth: card.implicitWidth
    implicitHeight: card.implicitHeight

    QuestionCard {
        id: card
        objectName: "singleSelectCard"
        width: root.width
        kind: QuestionCardKind.Radio
        question: root.cardState ? root.cardState.question : ""
        rationale: root.cardState ? root.cardState.rationale : ""
        options: root.cardState ? root.cardState.options : []
        initialValue: root.cardState ? root.cardState.initialValue : null
        onAnswered: response => { if (root.cardState) root.cardState.submit(response) }
    }
}
