pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Decisions

// The form of one response option: what to do, how important it is (1 to 10), Cancel and Save.
// A view over the editor, which holds the text, the score and when Save may run.
ColumnLayout {
    id: root
    property DecisionActionEditor editor

    objectName: "actionForm"
    spacing: 12

    Text {
        Layout.fillWidth: true
        text: qsTr("What would you have me do?")
        textFormat: Text.PlainText
        color: AppTheme.txtPrimary
        font: AppTheme.font(14, 600)
    }
    ElegantTextField {
        id: proseField
        objectName: "actionProseField"
        Layout.fillWidth: true
        hint: qsTr("e.g. draft a measured reply on Twitter")
        minLines: 3
        maxLines: 6
        inputMethodHints: Qt.ImhNone
        autofocus: true
        text: root.editor ? root.editor.prose : ""
        onTextChanged: if (root.editor && root.editor.prose !== proseField.text) root.editor.prose = proseField.text
    }
    RowLayout {
        Layout.fillWidth: true
        Text {
            Layout.fillWidth: true
            text: qsTr("How important is this option?")
            textFormat: Text.PlainText
            color: AppTheme.txtPrimary
            font: AppTheme.font(14, 400)
        }
        ElegantToneChip {
            objectName: "relevanceChip"
            label: root.editor ? root.editor.relevanceLabel : ""
            tone: ElegantTone.Neutral
        }
    }
    Slider {
        id: slider
        objectName: "relevanceSlider"
        Layout.fillWidth: true
        from: 1
        to: 10
        stepSize: 1
        snapMode: Slider.SnapAlways
        value: root.editor ? root.editor.relevance : 6
        onMoved: root.editor.relevance = slider.value
        palette.dark: AppTheme.accent
        palette.midlight: AppTheme.accent
    }
    RowLayout {
        Layout.alignment: Qt.AlignRight
        spacing: 8
        TextActionButton {
            objectName: "actionCancel"
            text: qsTr("Cancel")
            onClicked: root.editor.cancel()
        }
        PrimaryButton {
            objectName: "actionSave"
            text: qsTr("Save")
            enabled: root.editor && root.editor.canSave
            onClicked: root.editor.submit()
        }
    }
}
