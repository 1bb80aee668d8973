pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Onboarding

// An answer in the user's own words, through the kit's prose question. What is typed is kept in
// the card's state, which the page keeps for its substep.
Item {
    id: root
    // Set by the walker page when it loads the card.
    property TextEditCardState cardState: null
    implicitWidth: prose.implicitWidth
    implicitHeight: prose.implicitHeight

    ProseQuestion {
        id: prose
        objectName: "textEditCard"
        width: root.width
        question: root.cardState ? root.cardState.question : ""
        rationale: root.cardState ? root.cardState.rationale : ""
        placeholder: root.cardState ? root.cardState.placeholder : ""
        minLines: root.cardState ? root.cardState.minLines : 3
        maxLines: root.cardState ? root.cardState.maxLines : 6
        initialText: root.cardState ? root.cardState.text : ""
        onAnswered: response => { if (root.cardState) root.cardState.submit(response) }
    }
    Connections {
        target: prose.answer
        function onTextChanged() { if (root.cardState) root.cardState.text = prose.answer.text }
    }
}
