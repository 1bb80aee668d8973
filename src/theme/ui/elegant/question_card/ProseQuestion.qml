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
    readonly property alias answer: answerState
    signal answered(var response)

    canSubmit: answerState.canSubmit
    onSubmit: root.answered(answerState.response())

    QuestionCardState {
        id: answerState
        kind: QuestionCardKind.Prose
        initialValue: root.initialText === undefined ? null : root.initialText
        allowEmpty: root.allowEmpty
    }

    ElegantTextField {
        width: root.bodyWidth
        objectName: "proseField"
        hint: root.placeholder
        minLines: root.minLines
        maxLines: root.maxLines
        inputMethodHints: Qt.ImhMultiLine
        Component.onCompleted: text = answerState.text
        onTextChanged: answerState.text = text
    }
}
