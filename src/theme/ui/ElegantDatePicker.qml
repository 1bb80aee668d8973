pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane

// Picks a due date on the kit's calendar. open() shows it; `finished` gives the chosen date at
// local midnight for "Done" and undefined for "Cancel", "Clear due date" or a tap outside.
// With `clearable` the dialog offers "Clear due date", which reports `cleared` first.
Popup {
    id: root
    property date firstDate
    property date initialDate
    property date lastDate
    property bool clearable: false
    property string title: "Pick a due date"
    property date chosenDate
    property var result: undefined
    signal finished(var result)
    signal cleared()

    function finish(value) {
        root.result = value
        root.close()
    }

    readonly property real windowWidth: Overlay.overlay ? Overlay.overlay.width : 0
    readonly property real windowHeight: Overlay.overlay ? Overlay.overlay.height : 0
    parent: Overlay.overlay
    modal: true
    dim: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Math.min(380, root.windowWidth - 48)
    x: (root.windowWidth - width) / 2
    y: (root.windowHeight - height) / 2
    background: null
    Overlay.modal: Rectangle { color: AppTheme.withOpacity(AppTheme.black, 0.35) }
    onAboutToShow: {
        root.result = undefined
        root.chosenDate = root.initialDate
    }
    onClosed: root.finished(root.result)

    ModalPresenceGuard { active: root.visible }

    contentItem: Item {
        objectName: "datePickerCard"
        implicitHeight: content.implicitHeight
        clip: true
        DecoratedBox {
            anchors.fill: parent
            decoration: AppTheme.cleanCardDecorationThemed({ borderRadius: 12, shadow: AppTheme.shadowThemedMd }, AppTheme.isDark)
        }
        ColumnLayout {
            id: content
            width: parent.width
            spacing: 0
            Text {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 12
                Layout.bottomMargin: 12
                text: root.title
                textFormat: Text.PlainText
                font: AppTheme.font(14, 600)
                color: AppTheme.txtPrimary
            }
            Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 0.5; color: AppTheme.withOpacity(AppTheme.bdrNeutral, 0.1) }
            ElegantCalendarWidget {
                objectName: "datePickerCalendar"
                Layout.fillWidth: true
                Layout.topMargin: 12
                Layout.bottomMargin: 12
                selectedDate: root.chosenDate
                firstDate: root.firstDate
                lastDate: root.lastDate
                onDateSelected: date => root.chosenDate = date
            }
            Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 0.5; color: AppTheme.withOpacity(AppTheme.bdrNeutral, 0.1) }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                Layout.topMargin: 8
                Layout.bottomMargin: 8
                spacing: 0
                TextActionButton {
                    objectName: "datePickerClear"
                    visible: root.clearable
                    text: "Clear due date"
                    textColor: AppTheme.txtSecondary
                    onClicked: {
                        root.cleared()
                        root.finish(undefined)
                    }
                }
                Item { Layout.fillWidth: true }
                TextActionButton {
                    objectName: "datePickerCancel"
                    text: "Cancel"
                    textColor: AppTheme.txtSecondary
                    onClicked: root.finish(undefined)
                }
                Item { implicitWidth: 4 }
                TextActionButton {
                    objectName: "datePickerDone"
                    text: "Done"
                    textColor: AppTheme.accent
                    font: AppTheme.font(14, 600)
                    onClicked: root.finish(ListKit.dateOnly(root.chosenDate))
                }
            }
        }
    }
}
