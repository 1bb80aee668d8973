pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Office

// "/tasks": the header with the view switch and the filter button, then the tasks as the list
// or the board, or the loading, error and empty bodies. Every decision is the controller's.
RoutedPage {
    id: root
    required property TasksPageController controller

    objectName: "tasksPage"
    background: Rectangle { color: AppTheme.bg }

    Binding {
        root.controller.windowWidth: root.Window.window ? root.Window.window.width : root.width
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 8
            Text {
                Layout.fillWidth: true
                text: "Tasks"
                font: AppTheme.font(22, 700)
                color: AppTheme.txtPrimary
            }
            Rectangle {
                objectName: "viewSwitch"
                implicitWidth: 36
                implicitHeight: 36
                radius: 8
                color: AppTheme.bgSecondary
                Text {
                    anchors.centerIn: parent
                    text: Icons.glyph(root.controller.showBoard ? "list" : "layoutGrid")
                    font.family: AppTheme.iconFontFamily
                    font.pixelSize: 18
                    color: AppTheme.txtPrimary
                }
                TapHandler { onTapped: root.controller.toggleViewMode() }
                HoverHandler { id: switchHover }
                ToolTip.visible: switchHover.hovered
                ToolTip.text: root.controller.viewSwitchTip
            }
            Rectangle {
                objectName: "filterButton"
                implicitWidth: 36
                implicitHeight: 36
                radius: 8
                color: AppTheme.bgSecondary
                Text {
                    anchors.centerIn: parent
                    text: Icons.glyph("sliders")
                    font.family: AppTheme.iconFontFamily
                    font.pixelSize: 18
                    color: AppTheme.txtPrimary
                }
                Rectangle {
                    objectName: "filterDot"
                    visible: root.controller.filterDot
                    x: parent.width - 10
                    y: 4
                    width: 7
                    height: 7
                    radius: 4
                    color: AppTheme.schemePrimary
                }
                TapHandler {
                    onTapped: {
                        root.controller.prepareFilterSheet()
                        sheet.open()
                    }
                }
                HoverHandler { id: filterHover }
                ToolTip.visible: filterHover.hovered
                ToolTip.text: "Filter & Sort"
            }
        }

        PageIntroCard {
            objectName: "tasksIntro"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            pageKey: "tasks"
            eyebrow: "What are"
            title: "Tasks"
            description: "Things I or your team are working on. Drag to reorder, kebab to assign."
            example: "\"Call the printing vendor about the Friday hoardings\" or \"Draft 5 tweet variants for the budget announcement.\""
        }

        Rectangle {
            objectName: "filterSummary"
            visible: root.controller.filtersActive && root.controller.view === PageView.Ready
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            implicitHeight: 36
            radius: 8
            color: AppTheme.withOpacity(AppTheme.schemePrimary, 0.08)
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 8
                spacing: 8
                Text {
                    text: Icons.glyph("sliders")
                    font.family: AppTheme.iconFontFamily
                    font.pixelSize: 14
                    color: AppTheme.schemePrimary
                }
                Text {
                    Layout.fillWidth: true
                    text: root.controller.summaryText
                    elide: Text.ElideRight
                    font: AppTheme.font(13, 500)
                    color: AppTheme.schemePrimary
                }
                Text {
                    objectName: "clearSummary"
                    text: Icons.glyph("close")
                    font.family: AppTheme.iconFontFamily
                    font.pixelSize: 14
                    color: AppTheme.schemePrimary
                    TapHandler { onTapped: root.controller.clearFilters() }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Column {
                objectName: "tasksLoading"
                visible: root.controller.view === PageView.Loading
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 8
                Repeater {
                    model: 5
                    Rectangle {
                        width: parent.width
                        height: 72
                        radius: 10
                        color: AppTheme.bgCard
                        Rectangle { x: 0; width: 3; height: parent.height; radius: 2; color: AppTheme.shimmerBg }
                        Rectangle { x: 16; y: 16; width: 200; height: 10; radius: 5; color: AppTheme.shimmerBg }
                        Rectangle { x: 16; y: 36; width: 120; height: 10; radius: 5; color: AppTheme.shimmerBg }
                    }
                }
            }

            Column {
                objectName: "tasksError"
                visible: root.controller.view === PageView.Error
                anchors.centerIn: parent
                spacing: 12
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: Icons.glyph("circleAlert")
                    font.family: AppTheme.iconFontFamily
                    font.pixelSize: 40
                    color: AppTheme.schemeError
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.controller.errorText
                    font: AppTheme.font(15)
                    color: AppTheme.txtPrimary
                }
                CleanButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Retry"
                    onClicked: root.controller.reload()
                }
            }

            Column {
                objectName: "tasksEmpty"
                visible: root.controller.view === PageView.Empty
                anchors.centerIn: parent
                spacing: 8
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.controller.emptyTitle
                    font: AppTheme.font(17, 600)
                    color: AppTheme.txtPrimary
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.controller.emptyText
                    font: AppTheme.font(14)
                    color: AppTheme.txtSecondary
                }
                CleanButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: root.controller.filtersActive
                    text: "Clear Filters"
                    onClicked: root.controller.clearFilters()
                }
            }

            TaskList {
                anchors.fill: parent
                visible: root.controller.view === PageView.Ready && !root.controller.showBoard
                controller: root.controller.list
            }
            TaskGridView {
                anchors.fill: parent
                visible: root.controller.view === PageView.Ready && root.controller.showBoard
                controller: root.controller.board
            }
        }
    }

    TaskFilterSheet {
        id: sheet
        controller: root.controller.filterSheet
    }
}
