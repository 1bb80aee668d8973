pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// The kit's calendar card: a month grid with a month and a year picker in the same card. The
// state (shown month, view, range, event dots) is CalendarMonthModel's; this view draws it.
// `events` takes a list of TrackedEvent from C++ or a list of event maps; left unset, the
// model keeps the events its maker gave it.
Item {
    id: root
    // Handed by the controller of the page that shows the card; else the card's own, made over
    // the root's clock.
    property CalendarMonthModel model: KitParts.calendar(root)
    property date selectedDate
    property var events: undefined
    property date firstDate
    property date lastDate
    signal dateSelected(date date)
    signal monthChanged(date firstDay)

    implicitWidth: 360
    implicitHeight: card.implicitHeight

    Binding { target: root.model; property: "selectedDate"; value: root.selectedDate }
    Binding { target: root.model; property: "events"; value: root.events; when: root.events !== undefined }
    Binding { target: root.model; property: "firstDate"; value: root.firstDate }
    Binding { target: root.model; property: "lastDate"; value: root.lastDate }
    Connections {
        target: root.model
        function onDateSelected(date) { root.dateSelected(date) }
        function onMonthChanged(firstDay) { root.monthChanged(firstDay) }
    }

    component PickCell: Rectangle {
        id: pick
        required property var modelData
        readonly property bool isSelected: pick.modelData.selected
        readonly property bool isDisabled: pick.modelData.disabled
        signal picked(int value)
        objectName: "pickCell_" + pick.modelData.label
        radius: 6
        color: pick.isSelected ? AppTheme.withOpacity(AppTheme.accent, 0.15)
                               : (pickMouse.containsMouse && !pick.isDisabled ? AppTheme.bgSecondary : AppTheme.transparent)
        border.width: pick.isSelected ? 1 : 0.5
        border.color: pick.isSelected ? AppTheme.accent : AppTheme.withOpacity(AppTheme.bdrNeutral, 0.25)
        Behavior on color { ColorAnimation { duration: 200 } }
        InkRipple { id: pickRipple; radius: 6 }
        Text {
            anchors.centerIn: parent
            text: pick.modelData.label
            textFormat: Text.PlainText
            font: AppTheme.font(14, pick.isSelected ? 600 : 500)
            color: pick.isSelected ? AppTheme.accent
                                   : (pick.isDisabled ? AppTheme.withOpacity(AppTheme.txtPrimary, 0.25) : AppTheme.txtPrimary)
        }
        MouseArea {
            id: pickMouse
            anchors.fill: parent
            hoverEnabled: true
            enabled: !pick.isDisabled
            onPressed: mouse => pickRipple.start(mouse.x, mouse.y)
            onClicked: pick.picked(pick.modelData.value)
        }
    }

    component HeaderButton: Rectangle {
        id: headerButton
        property string iconName
        signal tapped()
        implicitWidth: 36
        implicitHeight: 36
        radius: 8
        color: AppTheme.bg
        border.width: 1
        border.color: AppTheme.bdrLight
        Icon { anchors.centerIn: parent; name: headerButton.iconName; size: 18; color: AppTheme.txtPrimary }
        MouseArea { anchors.fill: parent; onClicked: headerButton.tapped() }
    }

    Rectangle {
        id: card
        objectName: "calendarCard"
        x: 16
        width: root.width - 32
        implicitHeight: column.implicitHeight
        height: implicitHeight
        radius: 8
        color: AppTheme.bgCard
        border.width: 0.5
        border.color: AppTheme.bdrLight

        ColumnLayout {
            id: column
            width: parent.width
            spacing: 0

            RoundedBox {
                Layout.fillWidth: true
                Layout.preferredHeight: headerRow.implicitHeight + 24
                color: AppTheme.bgSecondary
                topLeftRadius: 8
                topRightRadius: 8
                RowLayout {
                    id: headerRow
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 0
                    HeaderButton { objectName: "calendarPrev"; iconName: "chevronLeft"; onTapped: root.model.previous() }
                    Item { implicitWidth: 16 }
                    Item {
                        Layout.fillWidth: true
                        implicitHeight: titleColumn.implicitHeight
                        InkRipple { id: titleRipple; radius: 6 }
                        Column {
                            id: titleColumn
                            width: parent.width
                            spacing: 2
                            Text {
                                objectName: "calendarTitlePrimary"
                                width: parent.width
                                text: root.model.headerPrimary
                                textFormat: Text.PlainText
                                font: AppTheme.font(20, 600)
                                color: AppTheme.txtPrimary
                                elide: Text.ElideRight
                            }
                            Text {
                                objectName: "calendarTitleSecondary"
                                width: parent.width
                                text: root.model.headerSecondary
                                textFormat: Text.PlainText
                                font: AppTheme.font(16, 400)
                                color: AppTheme.txtSecondary
                                elide: Text.ElideRight
                            }
                        }
                        MouseArea {
                            objectName: "calendarTitle"
                            anchors.fill: parent
                            onPressed: mouse => titleRipple.start(mouse.x, mouse.y)
                            onClicked: root.model.cycleView()
                        }
                    }
                    Rectangle {
                        objectName: "calendarToday"
                        implicitWidth: todayLabel.implicitWidth + 24
                        implicitHeight: 32
                        radius: 16
                        color: AppTheme.bg
                        border.width: 1
                        border.color: AppTheme.bdrLight
                        Text {
                            id: todayLabel
                            anchors.centerIn: parent
                            text: "Today"
                            textFormat: Text.PlainText
                            font: AppTheme.font(12, 600)
                            color: AppTheme.txtPrimary
                        }
                        MouseArea { anchors.fill: parent; onClicked: root.model.goToToday() }
                    }
                    Item { implicitWidth: 16 }
                    HeaderButton { objectName: "calendarNext"; iconName: "chevronRight"; onTapped: root.model.next() }
                }
            }

            // Days: the weekday row and the grid, as tall as its rows.
            ColumnLayout {
                visible: root.model.view === CalendarMonthModel.Days
                Layout.fillWidth: true
                Layout.margins: 12
                spacing: 6
                Row {
                    Layout.fillWidth: true
                    Repeater {
                        model: root.model.weekdayLabels
                        delegate: Text {
                            required property string modelData
                            width: (card.width - 24) / 7
                            horizontalAlignment: Text.AlignHCenter
                            text: modelData
                            textFormat: Text.PlainText
                            font: AppTheme.font(12, 600)
                            color: AppTheme.txtSecondary
                        }
                    }
                }
                Grid {
                    id: dayGrid
                    objectName: "calendarDayGrid"
                    Layout.fillWidth: true
                    columns: 7
                    spacing: 2
                    readonly property real cellWidth: (card.width - 24 - 6 * 2) / 7
                    Repeater {
                        model: root.model
                        delegate: Item {
                            id: cell
                            required property int index
                            required property int day
                            required property bool selected
                            required property bool today
                            required property bool outOfRange
                            required property var dotColors
                            required property string moreText
                            objectName: cell.day > 0 ? "calendarDay_" + cell.day : "calendarBlank"
                            width: dayGrid.cellWidth
                            height: dayGrid.cellWidth / 1.4
                            RoundedBox {
                                anchors.fill: parent
                                visible: cell.day > 0
                                radius: 6
                                color: cell.today && !cell.selected ? AppTheme.bgSecondary : AppTheme.transparent
                                gradientStart: cell.selected ? "#FF3D4A94" : AppTheme.transparent
                                gradientEnd: cell.selected ? "#FF6A3D94" : AppTheme.transparent
                                borderWidth: cell.today && !cell.selected ? 1 : 0.5
                                borderColor: AppTheme.bdrLight
                            }
                            Column {
                                anchors.centerIn: parent
                                visible: cell.day > 0
                                spacing: 2
                                Text {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: cell.day
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(14, cell.selected || cell.today ? 700 : 500)
                                    color: cell.outOfRange ? AppTheme.withOpacity(AppTheme.txtSecondary, 0.25)
                                         : cell.selected ? "#FFFFFFFF"
                                         : cell.today ? "#FF6A3D94" : AppTheme.txtPrimary
                                }
                                Row {
                                    objectName: "calendarDots"
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    visible: cell.dotColors.length > 0
                                    Repeater {
                                        model: cell.dotColors
                                        delegate: Item {
                                            required property color modelData
                                            width: 6
                                            height: 6
                                            Rectangle {
                                                anchors.centerIn: parent
                                                width: 4
                                                height: 4
                                                radius: 2
                                                color: parent.modelData
                                            }
                                        }
                                    }
                                    Text {
                                        objectName: "calendarMore"
                                        visible: cell.moreText.length > 0
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: cell.moreText
                                        textFormat: Text.PlainText
                                        font: AppTheme.font(8, 600)
                                        color: cell.selected ? "#FFFFFFFF" : AppTheme.txtSecondary
                                    }
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                enabled: cell.day > 0 && !cell.outOfRange
                                onClicked: root.model.pickCell(cell.index)
                            }
                        }
                    }
                }
            }

            // Months or years: twelve pick cells, four to a row.
            Grid {
                id: pickGrid
                objectName: root.model.view === CalendarMonthModel.Months ? "calendarMonthGrid" : "calendarYearGrid"
                visible: root.model.view !== CalendarMonthModel.Days
                Layout.fillWidth: true
                Layout.margins: 12
                columns: 4
                spacing: 6
                readonly property real cellWidth: (card.width - 24 - 3 * 6) / 4
                Repeater {
                    model: root.model.view === CalendarMonthModel.Months ? root.model.monthCells
                         : root.model.view === CalendarMonthModel.Years ? root.model.yearCells : []
                    delegate: PickCell {
                        width: pickGrid.cellWidth
                        height: pickGrid.cellWidth / 2
                        onPicked: value => root.model.view === CalendarMonthModel.Months ? root.model.pickMonth(value) : root.model.pickYear(value)
                    }
                }
            }
        }
    }
}
