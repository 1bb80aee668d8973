pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Ads

// The times of the week a campaign's ads may run: up to eight windows of weekdays and a span
// within one day. LinkedIn only gets the explanation and "Close".
ElegantDialogBase {
    id: root
    objectName: "daypartingDialog"
    required property DaypartingController request
    maxCardWidth: 520
    onClosed: root.request.dismiss()
    // The window whose time the picker is choosing, and which end.
    property int pickingWindow: -1
    property bool pickingStart: true

    Connections {
        target: root.request
        function onCloseRequested() { root.close() }
    }

    ElegantDialogTitle { text: qsTr("Set time-of-day scheduling") }
    Text {
        objectName: "daypartingSubtitle"
        Layout.fillWidth: true
        Layout.topMargin: 6
        text: root.request.subtitle
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font: AppTheme.font(14)
        color: AppTheme.txtSecondary
    }
    Flickable {
        objectName: "daypartingWindows"
        visible: !root.request.isLinkedIn
        Layout.fillWidth: true
        Layout.topMargin: 16
        Layout.preferredHeight: Math.min(windowsColumn.implicitHeight, Math.max(160, root.windowHeight - 300))
        contentHeight: windowsColumn.implicitHeight
        clip: true
        // A column, not a layout: Qt 6.4's layouts keep the items they laid out until their
        // next pass, and a resize before it would reach the deleted ones. Its items keep the
        // whole sizes, rounded up, that the layout gave them.
        Column {
            id: windowsColumn
            width: parent.width
            spacing: 12
            Repeater {
                model: root.request.isLinkedIn ? [] : root.request.windows
                delegate: ElegantCard {
                    id: card
                    required property var modelData
                    required property int index
                    objectName: "daypartingWindow" + index
                    width: windowsColumn.width
                    height: Math.ceil(implicitHeight)
                    padding: 12
                    spacing: 10
                    RowLayout {
                        Layout.fillWidth: true
                        Text {
                            Layout.fillWidth: true
                            text: card.modelData.title
                            textFormat: Text.PlainText
                            font: AppTheme.font(14, 600)
                            color: AppTheme.txtSecondary
                        }
                        Icon {
                            objectName: "daypartingRemove" + card.index
                            visible: root.request.canRemove
                            name: "close"
                            size: 14
                            color: AppTheme.txtTertiary
                            MouseArea {
                                anchors.fill: parent
                                anchors.margins: -4
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.request.removeWindow(card.index)
                            }
                        }
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 4
                        Repeater {
                            model: [qsTr("S"), qsTr("M"), qsTr("T"), qsTr("W"), qsTr("T"), qsTr("F"), qsTr("S")]
                            delegate: Item {
                                id: chip
                                required property string modelData
                                required property int index
                                readonly property bool selected: card.modelData.days[chip.index] === true
                                readonly property var fullNames: [qsTr("Sun"), qsTr("Mon"), qsTr("Tue"), qsTr("Wed"), qsTr("Thu"), qsTr("Fri"), qsTr("Sat")]
                                objectName: "daypartingDay" + card.index + "_" + chip.index
                                width: 36
                                height: 32
                                ElegantCard {
                                    anchors.fill: parent
                                    accent: chip.selected ? AppTheme.accent : AppTheme.transparent
                                }
                                Text {
                                    anchors.centerIn: parent
                                    text: chip.modelData
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(13, chip.selected ? 700 : 500)
                                    color: chip.selected ? AppTheme.accent : AppTheme.txtTertiary
                                }
                                // Taps count also while saving: what was sent is fixed.
                                MouseArea {
                                    id: chipMouse
                                    anchors.fill: parent
                                    hoverEnabled: true
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: root.request.toggleDay(card.index, chip.index)
                                }
                                ToolTip.visible: chipMouse.containsMouse
                                ToolTip.delay: 400
                                ToolTip.text: chip.fullNames[chip.index]
                            }
                        }
                    }
                    // A row, not a layout: Qt 6.4's layouts keep the items they laid out until their
                    // next pass, and a resize before it would reach the deleted ones. Its items keep the
                    // whole sizes, rounded up, that the layout gave them.
                    Row {
                        id: fromToRow
                        Layout.fillWidth: true
                        spacing: 12
                        Repeater {
                            model: [
                                { label: qsTr("From"), text: card.modelData.fromText, minute: card.modelData.startMinute, start: true },
                                { label: qsTr("To"), text: card.modelData.toText, minute: card.modelData.endMinute, start: false }
                            ]
                            delegate: ColumnLayout {
                                id: timeField
                                required property var modelData
                                width: (fromToRow.width - fromToRow.spacing) / 2
                                spacing: 4
                                Text {
                                    text: timeField.modelData.label
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(14, 600)
                                    color: AppTheme.txtSecondary
                                }
                                Rectangle {
                                    objectName: (timeField.modelData.start ? "daypartingFrom" : "daypartingTo") + card.index
                                    Layout.fillWidth: true
                                    implicitHeight: timeRow.implicitHeight + 24
                                    radius: 6
                                    color: AppTheme.bgSecondary
                                    RowLayout {
                                        id: timeRow
                                        x: 12
                                        y: 12
                                        width: parent.width - 24
                                        spacing: 8
                                        Icon { name: "clock"; size: 16; color: AppTheme.txtSecondary }
                                        Text {
                                            objectName: "timeText"
                                            Layout.fillWidth: true
                                            text: timeField.modelData.text
                                            textFormat: Text.PlainText
                                            font: AppTheme.font(15)
                                            color: AppTheme.txtPrimary
                                        }
                                    }
                                    MouseArea {
                                        anchors.fill: parent
                                        enabled: !root.request.saving
                                        cursorShape: Qt.PointingHandCursor
                                        onClicked: {
                                            root.pickingWindow = card.index
                                            root.pickingStart = timeField.modelData.start
                                            timePicker.helpText = timeField.modelData.start ? qsTr("Window start") : qsTr("Window end")
                                            timePicker.open(Math.floor(timeField.modelData.minute / 60), timeField.modelData.minute % 60)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    TextActionButton {
        objectName: "daypartingAdd"
        visible: !root.request.isLinkedIn && root.request.windows.length < 8
        enabled: root.request.canAdd
        Layout.topMargin: 8
        iconName: "plus"
        text: qsTr("Add another window")
        textColor: AppTheme.accent
        onClicked: root.request.addWindow()
    }
    Text {
        objectName: "daypartingError"
        visible: root.request.error.length > 0
        Layout.fillWidth: true
        Layout.topMargin: 8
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
            objectName: "daypartingCancel"
            text: root.request.isLinkedIn ? qsTr("Close") : qsTr("Cancel")
            enabled: !root.request.saving
            onClicked: root.close()
        }
        SavingButton {
            objectName: "daypartingSave"
            visible: !root.request.isLinkedIn
            saving: root.request.saving
            onClicked: root.request.save()
        }
    }

    ElegantTimePicker {
        id: timePicker
        twentyFourHour: root.request.twentyFourHour
        onPicked: (hours, minutes) => {
            if (root.pickingStart) root.request.setStart(root.pickingWindow, hours * 60 + minutes)
            else root.request.setEnd(root.pickingWindow, hours * 60 + minutes)
        }
    }
}
