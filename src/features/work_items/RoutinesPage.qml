pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.WorkItems

// "/routines": the scheduled check-ins I run, with a search over their names and the way to
// the check-in library; each row's menu pauses, resumes, runs at once or removes it (asked
// first). Every decision is the controller's.
RoutedPage {
    id: root
    objectName: "routinesPage"
    background: Rectangle { color: AppTheme.bg }

    // Made by the route, with the routines it lists.
    required property RoutinesPageController controller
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
        objectName: "routineRemoveDialog"
        confirmLabel: qsTr("Remove")
        body: qsTr("I'll stop running this check-in. You can ask me to set it up again any time.")
        cancelLabel: qsTr("Keep it")
        destructive: true
        onFinished: result => root.controller.answerRemove(result === true)
    }

    AppScaffold {
        anchors.fill: parent
        title: qsTr("Scheduled check-ins")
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
                    pageKey: "routines"
                    eyebrow: qsTr("What are")
                    title: qsTr("Scheduled check-ins")
                    description: qsTr("I run these check-ins for you automatically. Pause any of them whenever you want.")
                    example: qsTr("Every morning at 7, pull the overnight numbers and flag anything odd.")
                }

                ElegantListControls {
                    id: controls
                    objectName: "routinesControls"
                    Layout.fillWidth: true
                    visible: root.controller.controlsVisible
                    searchEnabled: true
                    searchHint: qsTr("Search your check-ins")
                    onSearchTextChanged: root.controller.searchText = controls.searchText
                    actions: [
                        TextActionButton {
                            objectName: "browseLibrary"
                            iconName: "library"
                            text: qsTr("Browse library")
                            onClicked: root.controller.browseLibrary()
                        }
                    ]
                }

                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    WorkItemsSkeleton {
                        width: parent.width
                        visible: root.controller.viewState === RoutinesPageController.Loading
                    }

                    WorkItemsMessage {
                        objectName: "routinesError"
                        anchors.centerIn: parent
                        width: Math.min(parent.width - 32, 420)
                        visible: root.controller.viewState === RoutinesPageController.Error
                        iconName: "warning"
                        iconColor: AppTheme.warningClr
                        heading: qsTr("I couldn't load your check-ins")
                        line: root.controller.errorText
                        buttonLabel: qsTr("Try again")
                        onButtonClicked: root.controller.reload()
                    }

                    WorkItemsMessage {
                        objectName: "routinesEmpty"
                        anchors.centerIn: parent
                        width: Math.min(parent.width - 32, 420)
                        visible: root.controller.viewState === RoutinesPageController.Empty
                        iconName: "alarmClock"
                        heading: qsTr("No check-ins running yet")
                        line: qsTr("Ask me in chat to run something on a schedule and it will show up here.")
                        buttonLabel: qsTr("Browse the check-in library")
                        plainButton: true
                        onButtonClicked: root.controller.browseLibrary()
                    }

                    Text {
                        objectName: "routinesNoMatch"
                        visible: root.controller.viewState === RoutinesPageController.NoMatch
                        text: qsTr("Nothing matches your search.")
                        textFormat: Text.PlainText
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(14, 400)
                    }

                    Flickable {
                        id: flick
                        objectName: "routinesList"
                        anchors.fill: parent
                        clip: true
                        visible: root.controller.viewState === RoutinesPageController.List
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
                                    itemId: row.modelData.routineId
                                    name: row.modelData.name
                                    statusLabel: row.modelData.statusLabel
                                    statusTone: row.modelData.statusTone
                                    description: row.modelData.description
                                    meta: row.modelData.meta
                                    warning: row.modelData.warning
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
