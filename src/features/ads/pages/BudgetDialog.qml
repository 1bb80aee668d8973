pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Ads

// A campaign's new budget: an amount and a cadence. The rules, the change sent and the toasts
// are the controller's; the dialog closes when it asks, and a dismissal tells it.
ElegantDialogBase {
    id: root
    objectName: "budgetDialog"
    required property BudgetDialogController request
    maxCardWidth: 420
    onOpened: amountField.forceActiveFocus()
    onClosed: root.request.dismiss()

    Connections {
        target: root.request
        function onCloseRequested() { root.close() }
    }

    ElegantDialogTitle { text: qsTr("Adjust budget") }
    Text {
        objectName: "budgetSubtitle"
        Layout.fillWidth: true
        Layout.topMargin: 6
        text: root.request.subtitle
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font: AppTheme.font(14)
        color: AppTheme.txtSecondary
    }
    Text {
        Layout.topMargin: 16
        text: qsTr("Amount")
        font: AppTheme.font(14, 600)
        color: AppTheme.txtSecondary
    }
    TextField {
        id: amountField
        objectName: "budgetAmount"
        Layout.fillWidth: true
        Layout.topMargin: 6
        enabled: !root.request.saving
        text: root.request.amountText
        placeholderText: "0"
        leftPadding: prefix.implicitWidth + 18
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        validator: RegularExpressionValidator { regularExpression: /[0-9.]*/ }
        color: AppTheme.txtPrimary
        font: AppTheme.font(16)
        onTextEdited: root.request.amountText = text
        onAccepted: if (!root.request.saving) root.request.save()
        background: Rectangle {
            radius: 6
            color: AppTheme.transparent
            border.width: amountField.activeFocus ? 2 : 1
            border.color: root.request.error.length > 0 ? AppTheme.criticalRed
                        : amountField.activeFocus ? AppTheme.accent : AppTheme.bdrLight
        }
        Text {
            id: prefix
            objectName: "budgetCurrency"
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            text: root.request.currencyHint
            textFormat: Text.PlainText
            font: AppTheme.font(16)
            color: AppTheme.txtSecondary
        }
    }
    Text {
        objectName: "budgetError"
        visible: root.request.error.length > 0
        Layout.topMargin: 4
        text: root.request.error
        textFormat: Text.PlainText
        font: AppTheme.font(12)
        color: AppTheme.criticalRed
    }
    Text {
        Layout.topMargin: 16
        text: qsTr("Cadence")
        font: AppTheme.font(14, 600)
        color: AppTheme.txtSecondary
    }
    ElegantSegmentedControl {
        objectName: "budgetCadence"
        Layout.topMargin: 6
        enabled: !root.request.saving
        options: [{ value: "DAILY", label: qsTr("Daily") }, { value: "LIFETIME", label: qsTr("Lifetime cap") }]
        value: root.request.cadence
        onActivated: value => root.request.cadence = value
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 20
        spacing: 12
        Item { Layout.fillWidth: true }
        TextActionButton {
            objectName: "budgetCancel"
            text: qsTr("Cancel")
            enabled: !root.request.saving
            onClicked: root.close()
        }
        SavingButton {
            objectName: "budgetSave"
            saving: root.request.saving
            onClicked: root.request.save()
        }
    }
}
