pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// The inline ask for a recipient detail a draft cannot go out without: a field for the phone
// number or e-mail address, the suggestions that carry one, "Not now" and "Save". Configured by
// its inputs; it reports save(phone, email, adoptedFrom) and dismiss() and sends nothing itself.
// The checks live in its model.
CleanContainer {
    id: root
    property string missingInfo
    property string recipientName
    // {source, label, email, phone} per suggestion.
    property var suggestions: []
    property bool busy: false
    property string errorText
    property int pendingChip: -1

    signal save(string phone, string email, string adoptedFrom)
    signal dismiss()

    padding: 16
    spacing: 10
    borderColor: AppTheme.warningClr

    RecipientAskModel {
        id: ask
        missingInfo: root.missingInfo
        recipientName: root.recipientName
        suggestions: root.suggestions
        busy: root.busy
        onSaveRequested: (phone, email, adoptedFrom) => root.save(phone, email, adoptedFrom)
    }

    Text {
        objectName: "recipientAskTitle"
        Layout.fillWidth: true
        text: ask.heading
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.font(14, 600)
        color: AppTheme.txtPrimary
    }
    Flow {
        Layout.fillWidth: true
        spacing: 8
        visible: ask.chips.length > 0
        Repeater {
            model: ask.chips
            delegate: DecisionChoicePill {
                required property var modelData
                required property int index
                objectName: "suggestionChip" + index
                text: modelData.label
                enabled: !root.busy
                onClicked: {
                    if (root.busy)
                        return
                    root.pendingChip = index
                    suggestionConfirm.open()
                }
            }
        }
    }
    ElegantTextField {
        id: field
        objectName: "recipientField"
        Layout.fillWidth: true
        label: ask.fieldHint
        inputMethodHints: (ask.mode === RecipientAskModel.Phone ? Qt.ImhDialableCharactersOnly : Qt.ImhEmailCharactersOnly) | Qt.ImhNoAutoUppercase
        validationError: ask.fieldError
        enabled: !root.busy
        readOnly: root.busy
        onTextChanged: ask.text = field.text
    }
    Text {
        objectName: "recipientError"
        visible: root.errorText.length > 0
        Layout.fillWidth: true
        text: root.errorText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.font(13)
        color: AppTheme.schemeError
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        TextActionButton {
            objectName: "recipientNotNow"
            text: qsTr("Not now")
            enabled: !root.busy
            onClicked: root.dismiss()
        }
        Item { Layout.fillWidth: true }
        PrimaryButton {
            objectName: "recipientSave"
            text: qsTr("Save")
            enabled: ask.canSave
            onClicked: ask.save()
        }
    }

    // Declared, not loaded: this Qt cannot load an inline component of a bound file.
    ElegantConfirmDialog {
        id: suggestionConfirm
        objectName: "suggestionDialog"
        readonly property var chip: root.pendingChip >= 0 && root.pendingChip < ask.chips.length ? ask.chips[root.pendingChip] : null
        title: chip ? chip.prompt : ""
        body: chip ? chip.sourceText : ""
        confirmLabel: qsTr("Use this")
        cancelLabel: qsTr("Not now")
        onFinished: result => {
            if (result === true)
                ask.adopt(root.pendingChip)
            root.pendingChip = -1
        }
    }
}
