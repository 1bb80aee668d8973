pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Ads

// A campaign's new run window: a start, an end, or both. The pickers' bounds, the rules, the
// change sent and the toasts are the controller's.
ElegantDialogBase {
    id: root
    objectName: "scheduleDialog"
    required property ScheduleDialogController request
    maxCardWidth: 460
    onClosed: root.request.dismiss()

    Connections {
        target: root.request
        function onCloseRequested() { root.close() }
    }

    ElegantDialogTitle { text: qsTr("Change schedule") }
    Text {
        objectName: "scheduleSubtitle"
        Layout.fillWidth: true
        Layout.topMargin: 6
        text: root.request.subtitle
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font: AppTheme.font(14)
        color: AppTheme.txtSecondary
    }
    ScheduleDateField {
        objectName: "scheduleStart"
        Layout.fillWidth: true
        Layout.topMargin: 16
        label: qsTr("Starts")
        date: root.request.startDate
        tappable: !root.request.saving
        clearable: root.request.hasStart && !root.request.saving
        onTapped: {
            startPicker.firstDate = root.request.startFirst()
            startPicker.initialDate = root.request.startInitial()
            startPicker.lastDate = root.request.startLast()
            startPicker.open()
        }
        onCleared: root.request.clearStart()
    }
    ScheduleDateField {
        objectName: "scheduleEnd"
        Layout.fillWidth: true
        Layout.topMargin: 12
        label: qsTr("Ends")
        date: root.request.endDate
        tappable: !root.request.saving
        clearable: root.request.hasEnd && !root.request.saving
        onTapped: {
            endPicker.firstDate = root.request.endFirst()
            endPicker.initialDate = root.request.endInitial()
            endPicker.lastDate = root.request.endLast()
            endPicker.open()
        }
        onCleared: root.request.clearEnd()
    }
    Text {
        objectName: "scheduleError"
        visible: root.request.error.length > 0
        Layout.fillWidth: true
        Layout.topMargin: 12
        text: root.request.error
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font: AppTheme.font(13)
        color: AppTheme.criticalRed
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 20
        spacing: 12
        Item { Layout.fillWidth: true }
        TextActionButton {
            objectName: "scheduleCancel"
            text: qsTr("Cancel")
            enabled: !root.request.saving
            onClicked: root.close()
        }
        SavingButton {
            objectName: "scheduleSave"
            saving: root.request.saving
            onClicked: root.request.save()
        }
    }

    ElegantDatePicker {
        id: startPicker
        objectName: "scheduleStartPicker"
        title: qsTr("Pick a start date")
        onFinished: result => { if (result) root.request.pickStartAt(result) }
    }
    ElegantDatePicker {
        id: endPicker
        objectName: "scheduleEndPicker"
        title: qsTr("Pick an end date")
        onFinished: result => { if (result) root.request.pickEndAt(result) }
    }
}
