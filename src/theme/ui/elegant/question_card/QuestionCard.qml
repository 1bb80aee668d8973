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
    readonly property Item view: loader.item
    signal answered(var response)

    implicitWidth: 420
    implicitHeight: loader.item ? loader.item.implicitHeight : 0

    Component {
        id: multi
        MultiSelectQuestion {
            question: root.question; rationale: root.rationale; options: root.options
            minSelections: root.minSelections; maxSelections: root.maxSelections
            allowFreeText: root.allowFreeText; submitting: root.submitting
            onAnswered: r => root.answered(r)
        }
    }
    Component {
        id: radio
        RadioQuestion {
            question: root.question; rationale: root.rationale; options: root.options
            initialValue: root.initialValue; allowFreeText: root.allowFreeText; submitting: root.submitting
            onAnswered: r => root.answered(r)
        }
    }
    Component {
        id: prose
        ProseQuestion {
            question: root.question; rationale: root.rationale; initialText: root.initialValue
            allowEmpty: root.allowEmpty; submitting: root.submitting
            onAnswered: r => root.answered(r)
        }
    }
    Component {
        id: confirmation
        ConfirmationQuestion {
            question: root.question; rationale: root.rationale; submitting: root.submitting
            onAnswered: r => root.answered(r)
        }
    }
    Loader {
        id: loader
        width: root.width
        sourceComponent: root.kind === QuestionCardKind.Radio ? radio
                       : root.kind === QuestionCardKind.Prose ? prose
                       : root.kind === QuestionCardKind.Confirmation ? confirmation : multi
    }
}
