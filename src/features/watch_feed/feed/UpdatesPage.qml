// The top bar's controls are components that the scaffold's bar instantiates; Qt 6.4 cannot do
// that for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.WatchFeed

// "/updates": the watch feed. The controller decides every state; the page lays it out.
RoutedPage {
    id: root
    objectName: "updatesPage"
    required property UpdatesPageController controller
    background: Rectangle { color: AppTheme.bg }
    Component.onCompleted: root.controller.start()

    function checkScroll() {
        root.controller.onScroll(list.contentY - list.originY, Math.max(0, list.contentHeight - list.height))
    }

    AppScaffold {
        id: scaffold
        anchors.fill: parent
        title: qsTr("Latest updates")
        showBackButton: true
        fullWidth: true
        actions: [dayAction, platformAction]

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            // The active filters, only while a platform or a day is chosen.
            Flow {
                objectName: "activeFilters"
                Layout.fillWidth: true
                Layout.margins: 12
                visible: root.controller.activeChips.length > 0
                spacing: 8
                Repeater {
                    model: root.controller.activeChips
                    delegate: Rectangle {
                        id: chip
                        required property var modelData
                        objectName: "filterChip_" + chip.modelData.label
                        height: 34
                        width: chipRow.implicitWidth + 24
                        radius: 20
                        color: AppTheme.withOpacity(AppTheme.accent, 0.12)
                        RowLayout {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: 6
                            Icon {
                                name: chip.modelData.glyph
                                size: 16
                                color: AppTheme.accent
                            }
                            Text {
                                text: chip.modelData.label
                                textFormat: Text.PlainText
                                color: AppTheme.accent
                                font: AppTheme.font(14, 500)
                            }
                            Icon {
                                objectName: "filterChipClear"
                                name: "close"
                                size: 14
                                color: AppTheme.accent
                                MouseArea {
                                    id: clearMouse
                                    anchors.fill: parent
                                    anchors.margins: -6
                                    hoverEnabled: true
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: root.controller.removeChip(chip.modelData.tab)
                                }
                                ToolTip.visible: clearMouse.containsMouse
                                ToolTip.text: chip.modelData.tooltip
                            }
                        }
                    }
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                ListView {
                    id: list
                    objectName: "updatesList"
                    anchors.fill: parent
                    visible: root.controller.view === PageView.Ready
                    model: root.controller.rows
                    clip: true
                    spacing: 0
                    boundsBehavior: Flickable.DragOverBounds
                    header: CenteredOnDesktop {
                        width: list.width
                        height: intro.implicitHeight + 16
                        PageIntroCard {
                            id: intro
                            width: parent.width
                            pageKey: "updates"
                            title: qsTr("Important Developments")
                            description: qsTr("A running newsfeed of everything moving in your world — what I picked up overnight, what's breaking, what your team did.")
                            example: qsTr("\u201CYour opponent held a press conference at 4pm; here's what they said.\u201D")
                        }
                    }
                    delegate: Item {
                        id: row
                        required property int index
                        required property string updateId
                        required property string title
                        required property string summary
                        required property string platformIcon
                        required property string dateText
                        required property string thumbnailUrl
                        required property var authorLabel
                        required property var score
                        required property var reason
                        required property int relatedCount
                        required property bool isVideo
                        width: list.width
                        height: item.implicitHeight + 16
                        CleanUpdateListItem {
                            id: item
                            objectName: "updateRow_" + row.updateId
                            x: Math.max(20, (parent.width - 800) / 2)
                            width: Math.min(800, parent.width - 40)
                            title: row.title
                            summary: row.summary
                            source: row.platformIcon
                            dateText: row.dateText
                            thumbnailUrl: row.thumbnailUrl
                            authorLabel: row.authorLabel
                            score: row.score
                            reason: row.reason
                            relatedCount: row.relatedCount
                            isVideo: row.isVideo
                            onTapped: root.controller.openRow(row.index)
                        }
                    }
                    footer: Item {
                        width: list.width
                        height: root.controller.loadingMore ? 64 : 0
                        CircularLoader {
                            objectName: "updatesLoadingMore"
                            anchors.centerIn: parent
                            visible: root.controller.loadingMore
                            size: 24
                            color: AppTheme.accent
                        }
                    }
                    onContentYChanged: root.checkScroll()
                    onContentHeightChanged: root.checkScroll()
                    onHeightChanged: root.checkScroll()
                    onDragEnded: if (pull.pulled > pull.threshold) root.controller.refresh()
                }

                PullRefreshIndicator {
                    id: pull
                    objectName: "updatesPull"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: list.visible && pulled > 0
                    pulled: -(list.contentY - list.originY)
                    strokeWidth: 2.5
                    color: AppTheme.accent
                }

                CircularLoader {
                    objectName: "updatesLoading"
                    anchors.centerIn: parent
                    visible: root.controller.view === PageView.Loading
                    size: 32
                    color: AppTheme.accent
                }

                ColumnLayout {
                    objectName: "updatesError"
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 48, 360)
                    visible: root.controller.view === PageView.Error
                    spacing: 12
                    Icon {
                        Layout.alignment: Qt.AlignHCenter
                        name: "help"
                        size: 80
                        color: AppTheme.txtTertiary
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: root.controller.errorText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: AppTheme.txtPrimary
                        font: AppTheme.font(16, 500)
                    }
                    PrimaryButton {
                        objectName: "updatesRetry"
                        Layout.alignment: Qt.AlignHCenter
                        text: qsTr("Retry")
                        onClicked: root.controller.refresh()
                    }
                }

                ColumnLayout {
                    objectName: "updatesEmpty"
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 48, 420)
                    visible: root.controller.view === PageView.Empty
                    spacing: 10
                    Icon {
                        Layout.alignment: Qt.AlignHCenter
                        name: root.controller.emptyGlyph
                        size: 80
                        color: AppTheme.txtTertiary
                    }
                    Text {
                        objectName: "updatesEmptyTitle"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: root.controller.emptyTitle
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: AppTheme.txtPrimary
                        font: AppTheme.font(18, 600)
                    }
                    Text {
                        objectName: "updatesEmptyMessage"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: root.controller.emptyMessage
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(14, 400)
                    }
                    PrimaryButton {
                        objectName: "updatesClearDate"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: 8
                        visible: root.controller.hasDay
                        text: qsTr("Clear Date Filter")
                        onClicked: root.controller.clearDay()
                    }
                }
            }
        }
    }

    Connections {
        target: root.controller
        function onChanged() { root.checkScroll() }
    }

    ElegantDatePicker {
        id: dayPicker
        objectName: "updatesDayPicker"
        title: qsTr("Pick a day")
        firstDate: root.controller.pickerFirst
        lastDate: root.controller.pickerLast
        initialDate: root.controller.pickerInitial
        onFinished: result => {
            if (result !== undefined) root.controller.chooseDayTime(result)
        }
    }

    Component {
        id: dayAction
        Item {
            implicitWidth: 40
            implicitHeight: 40
            ShellIconButton {
                objectName: "updatesDayFilter"
                anchors.fill: parent
                iconName: "calendar"
                iconSize: 20
                iconColor: AppTheme.txtPrimary
                tooltip: root.controller.dateFilterText
                onTapped: dayPicker.open()
            }
            Rectangle {
                objectName: "updatesDayDot"
                visible: root.controller.hasDay
                width: 8
                height: 8
                radius: 4
                x: parent.width - width - 6
                y: 6
                color: AppTheme.accent
            }
        }
    }

    Component {
        id: platformAction
        Item {
            implicitWidth: 40
            implicitHeight: 40
            ShellIconButton {
                id: filterButton
                objectName: "updatesPlatformFilter"
                anchors.fill: parent
                iconName: "sliders"
                iconSize: 20
                iconColor: AppTheme.txtPrimary
                tooltip: qsTr("Filter by platform")
                onTapped: platformMenu.show()
            }
            ElegantPopup {
                id: platformMenu
                objectName: "updatesPlatformMenu"
                anchorItem: filterButton
                align: PopupAlign.End
                multiSelect: true
                dismissOnSelect: false
                items: root.controller.platformItems
                onSelected: value => root.controller.chooseTab(value)
            }
        }
    }
}
