pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane

// A small time picker in the 24-hour form: hours and minutes on two wheels, "Cancel" and "OK".
// open(hours, minutes) shows it at that time; it reports the picked time or the dismissal.
Popup {
    id: root
    objectName: "elegantTimePicker"
    signal picked(int hours, int minutes)
    signal dismissed()
    property bool answered: false

    function open(hours, minutes) {
        hoursWheel.currentIndex = Math.max(0, Math.min(23, hours))
        minutesWheel.currentIndex = Math.max(0, Math.min(59, minutes))
        root.answered = false
        visible = true
    }
    function pick() {
        root.answered = true
        root.picked(hoursWheel.currentIndex, minutesWheel.currentIndex)
        root.close()
    }

    modal: true
    anchors.centerIn: Overlay.overlay
    padding: 16
    onClosed: if (!root.answered) root.dismissed()
    background: Rectangle {
        radius: 12
        color: AppTheme.bgCard
        border.width: 1
        border.color: AppTheme.bdrLight
    }
    contentItem: ColumnLayout {
        spacing: 12
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 8
            Tumbler {
                id: hoursWheel
                objectName: "timePickerHours"
                model: 24
                visibleItemCount: 3
                delegate: Text {
                    required property int index
                    text: String(index).padStart(2, "0")
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font: AppTheme.font(18, 600)
                    color: AppTheme.txtPrimary
                    opacity: 1.0 - Math.abs(Tumbler.displacement) / 2
                }
            }
            Text {
                text: ":"
                textFormat: Text.PlainText
                font: AppTheme.font(18, 600)
                color: AppTheme.txtPrimary
            }
            Tumbler {
                id: minutesWheel
                objectName: "timePickerMinutes"
                model: 60
                visibleItemCount: 3
                delegate: Text {
                    required property int index
                    text: String(index).padStart(2, "0")
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font: AppTheme.font(18, 600)
                    color: AppTheme.txtPrimary
                    opacity: 1.0 - Math.abs(Tumbler.displacement) / 2
                }
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            TextActionButton {
                objectName: "timePickerCancel"
                text: "Cancel"
                onClicked: root.close()
            }
            TextActionButton {
                objectName: "timePickerOk"
                text: "OK"
                textColor: AppTheme.accent
                onClicked: root.pick()
            }
        }
    }
}
