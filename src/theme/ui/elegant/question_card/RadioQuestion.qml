pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// Pick one option (or describe it under "Other"). `initialValue` is picked at first when an
// option has exactly that value.
QuestionCardShell {
    id: root
    property var options: []
    property var initialValue: undefined
    property bool allowFreeText: false
    readonly property alias answer: answerState
    signal answered(var response)

    canSubmit: answerState.canSubmit
    onSubmit: root.answered(answerState.response())

    QuestionCardState {
        id: answerState
        kind: QuestionCardKind.Radio
        optionValues: root.options.map(o => String(o.value))
        initialValue: root.initialValue === undefined ? null : root.initialValue
        allowFreeText: root.allowFreeText
    }

    ColumnLayout {
        width: root.bodyWidth
        spacing: 0
        QuestionOptionPills {
            Layout.fillWidth: true
            radio: true
            options: root.options
            picked: answerState.selectedValues
            onTapped: v => answerState.tap(v)
        }
        ElegantTextField {
            objectName: "otherField"
            visible: root.allowFreeText
            Layout.fillWidth: true
            Layout.topMargin: 16
            label: "Other"
            hint: "Or describe in your own words"
            minLines: 2
            maxLines: 4
            inputMethodHints: Qt.ImhMultiLine
            onTextChanged: answerState.text = text
        }
    }
}
