pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// A few sentences in the user's own words. Blank answers are refused unless `allowEmpty`.
QuestionCardShell {
    id: root
    property string placeholder: "Tell us in your own words\u2026"
    property var initialText: undefined
    property int minLines: 3
    property int maxLines: 6
    property bool allowEmpty: false
    readonly property QuestionCardState answer: KitParts.questionCard(root, QuestionCardKind.Prose)
    signal answered(var response)

    canSubmit: root.answer.canSubmit
    onSubmit: root.answered(root.answer.response())

    // Made for this kind of card; the view hands it the card's parameters.
    Binding { target: root.answer; property: "initialValue"; value: root.initialText === undefined ? null : root.initialText }
    Binding { target: root.answer; property: "allowEmpty"; value: root.allowEmpty }

    ElegantTextField {
        width: root.bodyWidth
        objectName: "proseField"
        hint: root.placeholder
        minLines: root.minLines
        maxLines: root.maxLines
        inputMethodHints: Qt.ImhMultiLine
        Component.onCompleted: text = root.answer.text
        onTextChanged: root.answer.text = text
    }
}
