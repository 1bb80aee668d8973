pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.WorkItems

// "/projects": the user's projects with a search over their names; a tap opens a project, the
// row's menu marks it done, sets it aside or removes it (asked first), and a project with a
// manuscript opens in the studio. Every decision is the controller's.
RoutedPage {
    id: root
    objectName: "projectsPage"
    background: Rectangle { color: AppTheme.bg }

    // Made by the route.
    required property ProjectsPageController controller
    Connections {
        target: root.controller
        function onRemoveQuestionRequested(title) {
            removeDialog.title = title
            removeDialog.open()
        }
    }
    Component.onCompleted: root.controller.start()

    ElegantConfirmDialog {
        id: removeDialog
        objectName: "projectRemoveDialog"
        confirmLabel: qsTr("Remove")
        body: qsTr("I'll remove this project. This cannot be undone.")
        cancelLabel: qsTr("Keep it")
        destructive: true
        onFinished: result => root.controller.answerRemove(result === true)
    }

    AppScaffold {
        anchors.fill: parent
        title: qsTr("Projects")
        showBackButton: true
        fullWidth: true

        CenteredOnDesktop {
            anchors.fill: parent
            maxWidth: 1280
            margin: 96

            ColumnLayout {
                x: 16
                width: parent.width - 32
                height: parent.height
                spacing: 12

                PageIntroCard {
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    pageKey: "projects"
                    eyebrow: qsTr("What are")
                    title: qsTr("Projects")
                    description: qsTr("Projects are bounded pieces of work with a clear finish line. Deliverables, launches, events. Anything you and I are working toward together that has a done state.")
                    example: qsTr("Redesign the product page by end of August.")
                }

                ElegantListControls {
                    id: controls
                    objectName: "projectsControls"
                    Layout.fillWidth: true
                    visible: root.controller.controlsVisible
                    searchEnabled: true
                    searchHint: qsTr("Search your projects")
                    onSearchTextChanged: root.controller.searchText = controls.searchText
                }

                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    WorkItemsSkeleton {
                        width: parent.width
                        visible: root.controller.viewState === ProjectsPageController.Loading
                    }

                    WorkItemsMessage {
                        objectName: "projectsError"
                        anchors.centerIn: parent
                        width: Math.min(parent.width - 32, 420)
                        visible: root.controller.viewState === ProjectsPageController.Error
                        iconName: "warning"
                        iconColor: AppTheme.warningClr
                        heading: qsTr("I couldn't load your projects")
                        line: root.controller.errorText
                        buttonLabel: qsTr("Try again")
                        onButtonClicked: root.controller.reload()
                    }

                    WorkItemsMessage {
                        objectName: "projectsEmpty"
                        anchors.centerIn: parent
                        width: Math.min(parent.width - 32, 420)
                        visible: root.controller.viewState === ProjectsPageController.Empty
                        iconName: "folder"
                        heading: qsTr("No projects yet")
                        line: qsTr("Ask me in chat to set up a project for any piece of work you want to track to completion.")
                    }

                    Text {
                        objectName: "projectsNoMatch"
                        visible: root.controller.viewState === ProjectsPageController.NoMatch
                        text: qsTr("Nothing matches your search.")
                        textFormat: Text.PlainText
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(14, 400)
                    }

                    Flickable {
                        id: flick
                        objectName: "projectsList"
                        anchors.fill: parent
                        clip: true
                        visible: root.controller.viewState === ProjectsPageController.List
                        contentHeight: rowsColumn.implicitHeight + 24
                        onDragEnded: if (contentY < -64) root.controller.reload()

                        Column {
                            id: rowsColumn
                            width: flick.width
                            spacing: 12
                            Repeater {
                                model: root.controller.rows
                                WorkItemRow {
                                    id: row
                                    required property var modelData
                                    width: rowsColumn.width
                                    itemId: row.modelData.projectId
                                    name: row.modelData.name
                                    statusLabel: row.modelData.statusLabel
                                    statusTone: row.modelData.statusTone
                                    showsStudio: row.modelData.showsStudio
                                    description: row.modelData.brief
                                    meta: row.modelData.meta
                                    tappable: true
                                    onTapped: root.controller.openProject(row.itemId)
                                    onStudioRequested: root.controller.openStudio(row.itemId)
                                    onMenuRequested: {
                                        row.menuItems = root.controller.menuItems(row.itemId)
                                        row.showMenu()
                                    }
                                    onActionChosen: action => root.controller.choose(row.itemId, action)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
