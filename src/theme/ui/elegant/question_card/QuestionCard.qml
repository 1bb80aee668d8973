pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A clarifying question: picks the answer view by `kind` (QuestionCardKind) and reports the
// answer, { selectedValues, freeText, confirmed }, through `answered`.
Item {
    id: root
    property int kind: QuestionCardKind.MultiSelect
    property string question
    property var options: []
    property var minSelections: undefined
    property var maxSelections: undefined
    property bool allowFreeText: false
    property bool allowEmpty: false
    property bool submitting: false
    property string rationale
    property var initialValue: undefined
    signal answered(var response)

    implicitWidth: 420
    implicitHeight: root.kind === QuestionCardKind.Radio ? radio.implicitHeight
                  : root.kind === QuestionCardKind.Prose ? prose.implicitHeight
                  : root.kind === QuestionCardKind.Confirmation ? confirmation.implicitHeight : multi.implicitHeight

    // One view per kind; only the one of `kind` is shown.
    MultiSelectQuestion {
        id: multi
        visible: root.kind === QuestionCardKind.MultiSelect
        width: root.width
        question: root.question; rationale: root.rationale; options: root.options
        minSelections: root.minSelections; maxSelections: root.maxSelections
        allowFreeText: root.allowFreeText; submitting: root.submitting
        onAnswered: r => root.answered(r)
    }
    RadioQuestion {
        id: radio
        visible: root.kind === QuestionCardKind.Radio
        width: root.width
        question: root.question; rationale: root.rationale; options: root.options
        initialValue: root.initialValue; allowFreeText: root.allowFreeText; submitting: root.submitting
        onAnswered: r => root.answered(r)
    }
    ProseQuestion {
        id: prose
        visible: root.kind === QuestionCardKind.Prose
        width: root.width
        question: root.question; rationale: root.rationale; initialText: root.initialValue
        allowEmpty: root.allowEmpty; submitting: root.submitting
        onAnswered: r => root.answered(r)
    }
    ConfirmationQuestion {
        id: confirmation
        visible: root.kind === QuestionCardKind.Confirmation
        width: root.width
        question: root.question; rationale: root.rationale; submitting: root.submitting
        onAnswered: r => root.answered(r)
    }
}
