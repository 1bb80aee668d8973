import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane

// The kit's calendar, pickers, error view, approval frame, icon grid, paged list, search,
// list controls and intro card on one page, for review by eye. The gallery test renders it in
// both modes (kit_lists_light.png, kit_lists_dark.png in the build folder); it gives the paged
// list its rows.
Window {
    id: window
    width: 1440
    height: 1320
    visible: true
    color: AppTheme.bg

    component Section: ColumnLayout {
        property alias title: label.text
        spacing: 10
        ElegantSectionLabel {
            id: label
            color: AppTheme.txtSecondary
        }
    }

    PageIntroCard {
        id: intro
        width: window.width
        pageKey: "kitListsGallery"
        eyebrow: "What is on your"
        title: "Calendar"
        description: "Your meetings, deadlines and the days your constituency marks every year."
        example: "Ward committee meeting on Saturday at 10"
    }

    GridLayout {
        x: 32
        y: intro.height + 12
        width: window.width - 64
        columns: 3
        columnSpacing: 32
        rowSpacing: 28

        Section {
            title: "CALENDAR"
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 420
            ElegantCalendarWidget {
                Layout.preferredWidth: 420
                Layout.preferredHeight: implicitHeight
                selectedDate: new Date(2026, 7, 12)
                firstDate: new Date(2026, 7, 5)
                events: [
                    { id: "1", userId: "u", title: "Independence Day", date: "1947-08-15T00:00:00", type: "PATRIOTIC", createdAt: "2026-01-01T00:00:00Z", updatedAt: "2026-01-01T00:00:00Z" },
                    { id: "2", userId: "u", title: "Ward meeting", date: "2026-08-15T10:00:00", type: "MEETING", createdAt: "2026-01-01T00:00:00Z", updatedAt: "2026-01-01T00:00:00Z" },
                    { id: "3", userId: "u", title: "Filing", date: "2026-08-20T10:00:00", type: "DEADLINE", createdAt: "2026-01-01T00:00:00Z", updatedAt: "2026-01-01T00:00:00Z" },
                    { id: "4", userId: "u", title: "Post", date: "2026-08-12T10:00:00", type: "CONTENT_POST", createdAt: "2026-01-01T00:00:00Z", updatedAt: "2026-01-01T00:00:00Z" },
                    { id: "5", userId: "u", title: "Rally", date: "2026-08-12T12:00:00", type: "POLITICAL", createdAt: "2026-01-01T00:00:00Z", updatedAt: "2026-01-01T00:00:00Z" },
                    { id: "6", userId: "u", title: "Call", date: "2026-08-12T14:00:00", type: "MEETING", createdAt: "2026-01-01T00:00:00Z", updatedAt: "2026-01-01T00:00:00Z" },
                    { id: "7", userId: "u", title: "Reminder", date: "2026-08-12T15:00:00", type: "REMINDER", createdAt: "2026-01-01T00:00:00Z", updatedAt: "2026-01-01T00:00:00Z" },
                    { id: "8", userId: "u", title: "Task", date: "2026-08-12T16:00:00", type: "TASK_DUE", createdAt: "2026-01-01T00:00:00Z", updatedAt: "2026-01-01T00:00:00Z" }
                ]
            }
        }

        Section {
            title: "LIST CONTROLS AND SEARCH"
            Layout.alignment: Qt.AlignTop
            Layout.columnSpan: 2
            Layout.fillWidth: true
            ElegantListControls {
                Layout.fillWidth: true
                searchEnabled: true
                searchHint: "Search templates"
                filters: [
                    ListControlsDropdown { label: "All statuses"; icon: "inbox" },
                    ListControlsDropdown { label: "Platforms"; multiSelect: true }
                ]
                sort: ListControlsDropdown { label: "Newest" }
                primaryAction: PrimaryButton { text: "New"; topBar: true; iconName: "plus" }
            }
            RowLayout {
                spacing: 16
                PageSearchField { Layout.preferredWidth: 300; hintText: "Search goals" }
                PageSearchField { Layout.preferredWidth: 300; hintText: "Search"; text: "budget" }
            }
            ElegantFilterBar {
                Row {
                    spacing: 8
                    ElegantDropdownButton { label: "This week"; fillColor: AppTheme.bgCard }
                    ElegantDropdownButton { label: "Instagram"; iconName: "star"; fillColor: AppTheme.bgCard }
                }
            }
            PaginationFooter { Layout.fillWidth: true; currentPage: 10; totalPages: 20 }
            PaginationFooter { Layout.fillWidth: true; currentPage: 1; totalPages: 20 }
        }

        Section {
            title: "PAGED LIST"
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 420
            PaginatedListView {
                Layout.preferredWidth: 420
                Layout.preferredHeight: 260
                controller: PagedListModel { objectName: "galleryPagedList" }
                delegate: Rectangle {
                    required property var item
                    width: 388
                    height: 44
                    color: AppTheme.bgCard
                    border.width: 0.5
                    border.color: AppTheme.bdrLight
                    radius: 6
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 12
                        text: parent.item
                        textFormat: Text.PlainText
                        font: AppTheme.font(14, 500)
                        color: AppTheme.txtPrimary
                    }
                }
                loadingItem: Rectangle { height: 44; radius: 6; color: AppTheme.shimmerBg }
                emptyView: Text { text: "No goals yet"; color: AppTheme.txtSecondary }
            }
            PaginationLoadingIndicator { Layout.preferredWidth: 420 }
        }

        Section {
            title: "ERROR VIEW"
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 420
            FriendlyErrorView {
                Layout.preferredWidth: 420
                title: "I couldn't load your goals"
                message: "I couldn't reach the server. Check your connection and try again."
                canRetry: true
            }
            FriendlyErrorView {
                Layout.preferredWidth: 420
                title: "I can't show your decisions"
                message: "Your role doesn't include this page."
                cta: FriendlyErrorView.Cta.None
            }
        }

        Section {
            title: "APPROVAL CARD AND ICON GRID"
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 448
            ElegantHitlCard {
                Layout.preferredWidth: 448
                Text {
                    text: "Post the festival greeting on Instagram?"
                    textFormat: Text.PlainText
                    font: AppTheme.font(14, 600)
                    color: AppTheme.txtPrimary
                }
                Text {
                    Layout.topMargin: 6
                    text: "The assistant drafted it from your brand kit."
                    textFormat: Text.PlainText
                    font: AppTheme.font(13, 400)
                    color: AppTheme.txtSecondary
                }
            }
            IconGrid {
                Layout.preferredWidth: 448
                Layout.topMargin: 12
                items: [
                    { icon: "whatsapp", label: "Messages", highlight: true },
                    { icon: "microsoft", label: "Office" },
                    { icon: "whatsapp", label: "Alerts", highlight: true, highlightColor: "#FFE53E3E" },
                    { icon: "microsoft", label: "Tasks" },
                    { icon: "whatsapp", label: "News" }
                ]
            }
        }
    }

    // The pickers, opened in place for the picture (not modal here).
    ElegantDatePicker {
        id: datePicker
        modal: false
        dim: false
        closePolicy: Popup.NoAutoClose
        x: 32
        y: window.height - height - 24
        firstDate: new Date(2026, 0, 1)
        lastDate: new Date(2027, 11, 31)
        initialDate: new Date(2026, 7, 20)
        clearable: true
    }
    ElegantPicker {
        id: listPicker
        modal: false
        dim: false
        closePolicy: Popup.NoAutoClose
        x: 480
        y: window.height - height - 24
        title: "Time zone"
        selected: "Asia/Kolkata"
        items: [
            { value: "UTC", label: "UTC" },
            { value: "Asia/Kolkata", label: "India Standard Time (Asia/Kolkata)" },
            { value: "Europe/London", label: "London" },
            { value: "America/New_York", label: "New York, a label long enough to be cut with an ellipsis at the end" }
        ]
    }
    Component.onCompleted: {
        datePicker.open()
        listPicker.open()
    }
}
