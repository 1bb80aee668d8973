pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Goals

// "/strategies": the plays in motion, narrowed to one goal when the route names it, filtered by
// status and searched by name and narrative. Every decision is the controller's; this file only
// shows its state.
RoutedPage {
    id: root
    objectName: "strategiesPage"
    background: Rectangle { color: AppTheme.bg }

    required property StrategiesPageController controller

    Component.onCompleted: root.controller.start()

    AppScaffold {
        anchors.fill: parent
        title: qsTr("Strategies")
        showBackButton: true

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 12

            PageIntroCard {
                Layout.fillWidth: true
                pageKey: "strategies"
                eyebrow: qsTr("What are")
                title: qsTr("Strategies")
                description: qsTr("The plays I'm running in pursuit of each Goal — the theory of how we'll actually win.")
                example: qsTr("\"Win Coimbatore South by maxing out OBC turnout in 3 wards\" or \"Grow revenue by upselling existing customers to the Pro tier.\"")
            }

            ElegantListControls {
                id: controls
                objectName: "strategiesControls"
                Layout.fillWidth: true
                visible: root.controller.controlsVisible
                searchEnabled: true
                searchHint: qsTr("Search your strategies")
                onSearchTextChanged: root.controller.searchText = controls.searchText
                filters: [
                    ListControlsDropdown {
                        label: root.controller.statusLabel
                        icon: "sliders"
                        items: root.controller.statusOptions
                        onSelected: value => root.controller.setStatusFilter(String(value))
                    }
                ]
            }

            Text {
                objectName: "strategiesNoMatch"
                visible: root.controller.viewState === StrategiesPageController.NoMatch
                text: qsTr("Nothing matches your search.")
                textFormat: Text.PlainText
                color: AppTheme.txtSecondary
                font: AppTheme.font(14, 400)
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                Column {
                    objectName: "strategiesSkeleton"
                    visible: root.controller.viewState === StrategiesPageController.Loading
                    width: parent.width
                    spacing: 12
                    Repeater {
                        model: 4
                        StrategySkeletonRow {
                            width: parent ? parent.width : 0
                        }
                    }
                }

                FriendlyErrorView {
                    objectName: "strategiesError"
                    anchors.fill: parent
                    visible: root.controller.viewState === StrategiesPageController.Error
                    title: root.controller.list.errorTitle
                    message: root.controller.list.errorMessage
                    canRetry: true
                    onRetry: root.controller.retry()
                }

                ElegantCard {
                    objectName: "strategiesEmpty"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 24
                    width: Math.min(parent.width, 520)
                    visible: root.controller.viewState === StrategiesPageController.Empty
                    padding: 24
                    spacing: 12
                    Icon {
                        Layout.alignment: Qt.AlignHCenter
                        name: "workflow"
                        size: 40
                        color: AppTheme.accent
                    }
                    Text {
                        objectName: "emptyHeading"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: root.controller.emptyHeading
                        textFormat: Text.PlainText
                        color: AppTheme.txtPrimary
                        font: AppTheme.font(18, 600)
                        wrapMode: Text.Wrap
                    }
                    Text {
                        objectName: "emptyText"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: root.controller.emptyText
                        textFormat: Text.PlainText
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(14, 400)
                        wrapMode: Text.Wrap
                    }
                    PrimaryButton {
                        objectName: "goToGoalsButton"
                        Layout.alignment: Qt.AlignHCenter
                        visible: root.controller.emptyAction === StrategiesPageController.GoToGoals
                        text: qsTr("Go to goals")
                        onClicked: root.controller.goToGoals()
                    }
                    PrimaryButton {
                        objectName: "restrategizeButton"
                        Layout.alignment: Qt.AlignHCenter
                        visible: root.controller.emptyAction === StrategiesPageController.Restrategize
                        text: qsTr("Restrategize")
                        onClicked: root.controller.restrategize()
                    }
                }

                Flickable {
                    id: flick
                    objectName: "strategiesList"
                    anchors.fill: parent
                    clip: true
                    visible: root.controller.viewState === StrategiesPageController.List
                    contentHeight: rowsColumn.implicitHeight + 24
                    onContentYChanged: root.controller.list.onScroll(contentY, Math.max(0, contentHeight - height))

                    Column {
                        id: rowsColumn
                        width: flick.width
                        spacing: 8
                        Repeater {
                            model: root.controller.list
                            StrategyListRow {
                                required strategyId
                                required title
                                required isProposal
                                required statusLabel
                                required statusTone
                                required narrative
                                required footer
                                required shown
                                width: rowsColumn.width
                                onOpened: id => root.controller.openStrategy(id)
                            }
                        }
                    }
                }
            }
        }
    }
}
