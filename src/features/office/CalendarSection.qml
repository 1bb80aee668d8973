pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Office

// The month calendar with its markers, the selected day's heading and its cards or the empty
// box, ending with the composer's clearance.
ColumnLayout {
    id: root
    required property CalendarPageController controller
    property real clearance: 0
    spacing: 16

    Item { implicitHeight: 4 }
    ElegantCalendarWidget {
        id: calendarWidget
        objectName: "calendarWidget"
        Layout.fillWidth: true
        model: root.controller.calendar
        selectedDate: root.controller.selectedDay
        onDateSelected: date => root.controller.selectDay(date)
        onMonthChanged: firstDay => root.controller.monthShown(firstDay)
    }
    Text {
        objectName: "calendarHeading"
        Layout.leftMargin: 16
        text: root.controller.heading
        textFormat: Text.PlainText
        font: AppTheme.font(18, 700)
        color: AppTheme.txtPrimary
    }
    Repeater {
        id: cards
        model: root.controller.dayEvents
        delegate: CalendarEventCard {
            required property int index
            objectName: "eventCard_" + index
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            actions: root.controller.generateActions
            onGenerate: label => root.controller.generate(index, label)
        }
    }
    Rectangle {
        objectName: "calendarEmpty"
        visible: cards.count === 0
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        implicitHeight: 120
        radius: 10
        color: AppTheme.bgSecondary
        border.width: 1
        border.color: AppTheme.bdrLight
        Column {
            anchors.centerIn: parent
            spacing: 8
            Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "automation"; size: 28; color: AppTheme.txtSecondary }
            Text {
                objectName: "calendarEmptyText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.controller.emptyText
                textFormat: Text.PlainText
                font: AppTheme.font(14, 500)
                color: AppTheme.txtSecondary
            }
        }
    }
    Item { implicitHeight: root.clearance }
}
