pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// The inline ask for a recipient detail the draft cannot go out without: a field for the phone
// number or e-mail address, the suggestions that carry one, "Not now" and "Save". The checks
// and the save belong to the model.
CleanContainer {
    id: root
    property DecisionDraftDetailModel model: null
    readonly property bool phone: root.model !== null && root.model.missing === DecisionDraftDetailModel.Phone
    readonly property string name: root.model && root.model.recipientName.trim().length > 0 ? root.model.recipientName : qsTr("this contact")
    readonly property bool valid: root.model !== null && root.model.isValidMissingValue(field.text)
    readonly property bool busy: root.model !== null && root.model.busy
    property var pendingSuggestion: null

    padding: 16
    spacing: 10
    borderColor: AppTheme.warningClr

    Text {
        objectName: "recipientAskTitle"
        Layout.fillWidth: true
        text: root.phone ? qsTr("I don't have a number for %1 yet.").arg(root.name)
                                    : qsTr("I don't have an email address for %1 yet.").arg(root.name)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.font(14, 600)
        color: AppTheme.txtPrimary
    }
    Flow {
        Layout.fillWidth: true
        spacing: 8
        visible: root.model !== null && root.model.suggestionChips.length > 0
        Repeater {
            model: root.model ? root.model.suggestionChips : []
            delegate: DecisionChoicePill {
                required property var modelData
                required property int index
                objectName: "suggestionChip" + index
                text: modelData.label
                enabled: !root.busy
                onClicked: {
                    root.pendingSuggestion = modelData
                    suggestionConfirm.open()
                }
            }
        }
    }
    ElegantTextField {
        id: field
        objectName: "recipientField"
        Layout.fillWidth: true
        label: root.phone ? qsTr("Phone number") : qsTr("Email address")
        validationError: root.model ? root.model.missingFieldWarning(field.text) : ""
        readOnly: root.busy
    }
    Text {
        objectName: "recipientError"
        visible: root.model !== null && root.model.recipientError.length > 0
        Layout.fillWidth: true
        text: root.model ? root.model.recipientError : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.font(13)
        color: AppTheme.schemeError
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Item { Layout.fillWidth: true }
        TextActionButton {
            objectName: "recipientNotNow"
            text: qsTr("Not now")
            enabled: !root.busy
            onClicked: root.model.cancelRecipient()
        }
        PrimaryButton {
            objectName: "recipientSave"
            text: qsTr("Save")
            enabled: root.valid && !root.busy
            onClicked: root.model.supplyRecipient(field.text, "")
        }
    }

    // Declared, not loaded: this Qt cannot load an inline component of a bound file.
    ElegantConfirmDialog {
        id: suggestionConfirm
        objectName: "suggestionDialog"
        title: root.pendingSuggestion ? root.pendingSuggestion.prompt : ""
        body: root.pendingSuggestion ? root.pendingSuggestion.sourceText : ""
        confirmLabel: qsTr("Use this")
        cancelLabel: qsTr("Not now")
        onFinished: result => {
            if (result === true && root.pendingSuggestion && root.model)
                root.model.supplyRecipient(root.pendingSuggestion.value, root.pendingSuggestion.source)
        }
    }
}
