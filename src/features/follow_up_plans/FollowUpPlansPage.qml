pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.FollowUpPlans

// "/sequences": the user's follow-up plans with a search over their names; a tap opens a plan,
// the row's menu pauses, resumes or archives it (asked first), and the library is a button
// away. Every decision is the controller's.
RoutedPage {
    id: root
    objectName: "followUpPlansPage"
    background: Rectangle { color: AppTheme.bg }

    // Made by the route.
    required property FollowUpPlansPageController controller
    Connections {
        target: root.controller
        function onArchiveQuestionRequested(title) {
            archiveDialog.title = title
            archiveDialog.open()
        }
    }
    Component.onCompleted: root.controller.start()

    ElegantConfirmDialog {
        id: archiveDialog
        objectName: "planArchiveDialog"
        body: qsTr("I'll stop nudging everyone on this plan. You can bring it back any time.")
        confirmLabel: qsTr("Archive")
        cancelLabel: qsTr("Keep it")
        destructive: true
        onFinished: result => root.controller.answerArchive(result === true)
    }

    AppScaffold {
        anchors.fill: parent
        title: qsTr("Follow-up plans")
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
                    pageKey: "sequences"
                    eyebrow: qsTr("What are")
                    title: qsTr("Follow-up plans")
                    description: qsTr("Follow-up plans keep gentle pressure on the people you are waiting on. Every message waits for your approval before it goes out.")
                    example: qsTr("Nudge a prospect on day 0, day 3, and day 7 until they reply.")
                }

                ElegantListControls {
                    id: controls
                    objectName: "plansControls"
                    Layout.fillWidth: true
                    visible: root.controller.controlsVisible
                    searchEnabled: true
                    searchHint: qsTr("Search your follow-up plans")
                    onSearchTextChanged: root.controller.searchText = controls.searchText
                    actions: [
                        TextActionButton {
                            objectName: "plansBrowseLibrary"
                            iconName: "library"
                            text: qsTr("Browse library")
                            textColor: AppTheme.accent
                            onClicked: root.controller.browseLibrary()
                        }
                    ]
                }

                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    WorkItemsSkeleton {
                        objectName: "plansSkeleton"
                        width: parent.width
                        visible: root.controller.viewState === FollowUpPlansPageController.Loading
                    }

                    ElegantCard {
                        objectName: "plansError"
                        anchors.centerIn: parent
                        width: Math.min(parent.width - 32, 420)
                        visible: root.controller.viewState === FollowUpPlansPageController.Error
                        padding: 24
                        WorkItemsMessage {
                            Layout.fillWidth: true
                            iconName: "warning"
                            iconColor: AppTheme.warningClr
                            heading: qsTr("I couldn't load your follow-up plans")
                            line: root.controller.errorText
                            buttonLabel: qsTr("Try again")
                            onButtonClicked: root.controller.reload()
                        }
                    }

                    ElegantCard {
                        objectName: "plansEmpty"
                        anchors.centerIn: parent
                        width: Math.min(parent.width - 32, 420)
                        visible: root.controller.viewState === FollowUpPlansPageController.Empty
                        padding: 24
                        WorkItemsMessage {
                            Layout.fillWidth: true
                            iconName: "send"
                            heading: qsTr("No follow-up plans yet")
                            line: qsTr("Ask me in chat to set up a follow-up plan for the people you are waiting on.")
                            buttonLabel: qsTr("Browse the plan library")
                            plainButton: true
                            onButtonClicked: root.controller.browseLibrary()
                        }
                    }

                    Text {
                        objectName: "plansNoMatch"
                        visible: root.controller.viewState === FollowUpPlansPageController.NoMatch
                        text: qsTr("Nothing matches your search.")
                        textFormat: Text.PlainText
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(14, 400)
                    }

                    Flickable {
                        id: flick
                        objectName: "plansList"
                        anchors.fill: parent
                        clip: true
                        visible: root.controller.viewState === FollowUpPlansPageController.List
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
                                    itemId: row.modelData.planId
                                    name: row.modelData.name
                                    statusLabel: row.modelData.statusLabel
                                    statusTone: row.modelData.statusTone
                                    description: row.modelData.description
                                    meta: row.modelData.meta
                                    tappable: true
                                    onTapped: root.controller.openPlan(row.itemId)
                                    onMenuRequested: {
                                        row.menuItems = root.controller.menuItems(row.itemId)
                                        if (row.menuItems.length > 0) row.showMenu()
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
