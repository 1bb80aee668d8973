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
    readonly property QuestionCardState answer: KitParts.questionCard(root, QuestionCardKind.Radio)
    signal answered(var response)

    canSubmit: root.answer.canSubmit
    onSubmit: root.answered(root.answer.response())

    // Made for this kind of card; the view hands it the card's parameters.
    Binding { target: root.answer; property: "optionValues"; value: root.options.map(o => String(o.value)) }
    Binding { target: root.answer; property: "initialValue"; value: root.initialValue === undefined ? null : root.initialValue }
    Binding { target: root.answer; property: "allowFreeText"; value: root.allowFreeText }

    ColumnLayout {
        width: root.bodyWidth
        spacing: 0
        QuestionOptionPills {
            Layout.fillWidth: true
            radio: true
            options: root.options
            picked: root.answer.selectedValues
            onTapped: v => root.answer.tap(v)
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
            onTextChanged: root.answer.text = text
        }
    }
}
