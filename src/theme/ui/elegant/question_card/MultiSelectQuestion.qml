pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// Pick several options (and optionally say more under "Other"). `minSelections` and
// `maxSelections` may be left undefined; the maximum is only a suggestion.
QuestionCardShell {
    id: root
    property var options: []
    property var minSelections: undefined
    property var maxSelections: undefined
    property bool allowFreeText: false
    readonly property QuestionCardState answer: KitParts.questionCard(root, QuestionCardKind.MultiSelect)
    signal answered(var response)

    canSubmit: root.answer.canSubmit
    onSubmit: root.answered(root.answer.response())

    // Made for this kind of card; the view hands it the card's parameters.
    Binding { target: root.answer; property: "optionValues"; value: root.options.map(o => String(o.value)) }
    Binding { target: root.answer; property: "minSelections"; value: root.minSelections === undefined || root.minSelections === null ? -1 : root.minSelections }
    Binding { target: root.answer; property: "maxSelections"; value: root.maxSelections === undefined || root.maxSelections === null ? -1 : root.maxSelections }
    Binding { target: root.answer; property: "allowFreeText"; value: root.allowFreeText }

    ColumnLayout {
        width: root.bodyWidth
        spacing: 0
        QuestionOptionPills {
            Layout.fillWidth: true
            options: root.options
            picked: root.answer.selectedValues
            onTapped: v => root.answer.tap(v)
        }
        // The helper keeps the room of its longest line whether it shows one or not, so that
        // "Continue" under it stays where it is while the user picks.
        Text {
            id: helper
            objectName: "questionHelper"
            visible: root.answer.helperReserve.length > 0
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.preferredHeight: Math.max(helper.implicitHeight, helperRoom.implicitHeight)
            text: root.answer.helperText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(14, 300, 0.25)
            lineHeight: 1.4
            color: AppTheme.txtTertiary
            Text {
                id: helperRoom
                visible: false
                width: helper.width
                text: root.answer.helperReserve
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: helper.font
                lineHeight: helper.lineHeight
            }
        }
        ElegantTextField {
            objectName: "otherField"
            visible: root.allowFreeText
            Layout.fillWidth: true
            Layout.topMargin: 16
            label: "Other"
            hint: "Add anything else worth knowing"
            minLines: 2
            maxLines: 4
            inputMethodHints: Qt.ImhMultiLine
            onTextChanged: root.answer.text = text
        }
    }
}
