// The top bar's action is a component that the scaffold's bar instantiates; Qt 6.4 cannot do
// that for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Goals

// "/goals": the leader's goals, each with the strategies that serve it, a search over the loaded
// goals, the goal library and the add-goal chat. Every decision is the controller's; this file
// only shows its state.
RoutedPage {
    id: root
    objectName: "goalsPage"
    background: Rectangle { color: AppTheme.bg }

    required property GoalsPageController controller

    Connections {
        target: root.controller
        function onDeleteQuestionRequested(goalId: string) {
            root.pendingGoalId = goalId
            deleteDialog.open()
        }
    }
    Component.onCompleted: root.controller.start()

    property string pendingGoalId

    ElegantConfirmDialog {
        id: deleteDialog
        objectName: "deleteGoalDialog"
        title: qsTr("Delete this goal?")
        body: qsTr("I'll remove it from your goals. Strategies that served it are untouched.")
        confirmLabel: qsTr("Delete")
        destructive: true
        onFinished: result => {
            if (result === true) root.controller.deleteGoal(root.pendingGoalId)
        }
    }

    Component {
        id: strategiesAction
        ShellIconButton {
            objectName: "strategiesAction"
            width: 40
            height: 40
            iconName: "workflow"
            iconSize: 20
            iconColor: AppTheme.txtPrimary
            tooltip: qsTr("Strategies")
            onTapped: root.controller.openStrategies()
        }
    }

    AppScaffold {
        id: scaffold
        anchors.fill: parent
        title: qsTr("Goals")
        actions: [strategiesAction]

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 12

            PageIntroCard {
                Layout.fillWidth: true
                pageKey: "goals"
                eyebrow: qsTr("What are")
                title: qsTr("Goals")
                description: qsTr("The big outcomes you're driving toward. Things you'd tell a co-founder are the difference between a good and a bad quarter.")
                example: qsTr("\"Win the Coimbatore South seat by April 2026\" or \"Grow recurring revenue to ₹2L/month by December.\"")
            }

            ElegantListControls {
                id: controls
                objectName: "goalsControls"
                Layout.fillWidth: true
                visible: root.controller.controlsVisible
                searchEnabled: true
                searchHint: qsTr("Search your goals")
                onSearchTextChanged: root.controller.searchText = controls.searchText
                actions: [
                    TextActionButton {
                        objectName: "browseLibrary"
                        iconName: "library"
                        text: qsTr("Browse library")
                        onClicked: root.controller.openLibrary()
                    }
                ]
                primaryAction: PrimaryButton {
                    objectName: "newGoalButton"
                    text: qsTr("New goal")
                    iconName: "plus"
                    topBar: true
                    onClicked: root.controller.addGoal()
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                Column {
                    objectName: "goalsSkeleton"
                    visible: root.controller.viewState === GoalsPageController.Loading
                    width: parent.width
                    spacing: 12
                    Repeater {
                        model: 4
                        GoalSkeletonRow {
                            width: parent ? parent.width : 0
                        }
                    }
                }

                FriendlyErrorView {
                    objectName: "goalsError"
                    anchors.fill: parent
                    visible: root.controller.viewState === GoalsPageController.Error
                    title: root.controller.list.errorTitle
                    message: root.controller.list.errorMessage
                    canRetry: true
                    onRetry: root.controller.retry()
                }

                Text {
                    objectName: "goalsNoMatch"
                    visible: root.controller.viewState === GoalsPageController.NoMatch
                    text: qsTr("Nothing matches your search.")
                    textFormat: Text.PlainText
                    color: AppTheme.txtSecondary
                    font: AppTheme.font(14, 400)
                }

                ElegantCard {
                    id: emptyCard
                    objectName: "goalsEmpty"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 24
                    width: Math.min(parent.width, 520)
                    visible: root.controller.viewState === GoalsPageController.Empty
                    padding: 24
                    spacing: 12
                    Icon {
                        Layout.alignment: Qt.AlignHCenter
                        name: "target"
                        size: 40
                        color: AppTheme.accent
                    }
                    Text {
                        objectName: "emptyTitle"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("You haven't declared a goal yet")
                        textFormat: Text.PlainText
                        color: AppTheme.txtPrimary
                        font: AppTheme.font(18, 600)
                        wrapMode: Text.Wrap
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("Tell me what you're driving toward and I'll structure it.")
                        textFormat: Text.PlainText
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(14, 400)
                        wrapMode: Text.Wrap
                    }
                    PrimaryButton {
                        objectName: "addGoalButton"
                        Layout.alignment: Qt.AlignHCenter
                        text: qsTr("Add a goal")
                        onClicked: root.controller.addGoal()
                    }
                    TextActionButton {
                        objectName: "browseGoalLibrary"
                        Layout.alignment: Qt.AlignHCenter
                        text: qsTr("Browse the goal library")
                        onClicked: root.controller.openLibrary()
                    }
                }

                Flickable {
                    id: flick
                    objectName: "goalsList"
                    anchors.fill: parent
                    clip: true
                    visible: root.controller.viewState === GoalsPageController.List
                    contentHeight: goalsColumn.implicitHeight + 24
                    onContentYChanged: root.controller.list.onScroll(contentY, Math.max(0, contentHeight - height))

                    Column {
                        id: goalsColumn
                        width: flick.width
                        spacing: 12
                        Repeater {
                            model: root.controller.list
                            GoalCard {
                                required goalId
                                required title
                                required statusLabel
                                required statusTone
                                required anchorLine
                                required targetLine
                                required strategiesHeader
                                required pillLabel
                                required strategyCards
                                required deleting
                                required shown
                                width: goalsColumn.width
                                canStrategize: root.controller.canStrategize
                                menuItems: root.controller.goalMenuItems
                                onPillClicked: id => root.controller.tapPill(id)
                                onStrategyOpened: id => root.controller.openStrategy(id)
                                onMenuChosen: (id, action) => root.controller.chooseGoalAction(id, action)
                            }
                        }
                    }
                }
            }
        }
    }
}
