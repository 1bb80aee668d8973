pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane

// A small time picker: hours and minutes on two wheels, in the 24-hour form or, with
// `twentyFourHour` off, as 12 hours with a third wheel for AM and PM; an optional help text
// above, "Cancel" and "OK". open(hours, minutes) shows it at that time (hours 0-23 in either
// form); it reports the picked time (hours 0-23) or the dismissal.
Popup {
    id: root
    objectName: "elegantTimePicker"
    signal picked(int hours, int minutes)
    signal dismissed()
    property bool answered: false
    property bool twentyFourHour: true
    property string helpText

    function open(hours, minutes) {
        const h = Math.max(0, Math.min(23, hours))
        hoursWheel.currentIndex = root.twentyFourHour ? h : h % 12
        periodWheel.currentIndex = h >= 12 ? 1 : 0
        minutesWheel.currentIndex = Math.max(0, Math.min(59, minutes))
        root.answered = false
        visible = true
    }
    function pick() {
        root.answered = true
        const h = root.twentyFourHour ? hoursWheel.currentIndex : hoursWheel.currentIndex + (periodWheel.currentIndex === 1 ? 12 : 0)
        root.picked(h, minutesWheel.currentIndex)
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
        Text {
            objectName: "timePickerHelp"
            visible: root.helpText.length > 0
            text: root.helpText
            textFormat: Text.PlainText
            font: AppTheme.font(13, 600)
            color: AppTheme.txtSecondary
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 8
            Tumbler {
                id: hoursWheel
                objectName: "timePickerHours"
                model: root.twentyFourHour ? 24 : 12
                visibleItemCount: 3
                delegate: Text {
                    required property int index
                    text: root.twentyFourHour ? String(index).padStart(2, "0") : (index === 0 ? "12" : String(index))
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
            Tumbler {
                id: periodWheel
                objectName: "timePickerPeriod"
                visible: !root.twentyFourHour
                model: [Qt.locale().amText, Qt.locale().pmText]
                visibleItemCount: 3
                wrap: false
                delegate: Text {
                    required property string modelData
                    required property int index
                    text: modelData
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font: AppTheme.font(16, 600)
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
