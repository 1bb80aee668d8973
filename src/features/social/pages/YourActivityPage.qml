// The scaffold instantiates its intro component in its own context; Qt 6.4 cannot do that for a
// bound component, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Social

// "/your-activity": the connected social accounts, filtered by platform; a card opens its
// account. Every decision is the controller's.
RoutedPage {
    id: root
    objectName: "yourActivityPage"
    required property YourActivityController controller
    background: Rectangle { color: AppTheme.bg }

    AppScaffold {
        anchors.fill: parent
        title: qsTr("Your Activity")
        showBackButton: true
        fullWidth: true
        intro: Component {
            PageIntroCard {
                pageKey: "your-activity"
                title: qsTr("Your activity")
                description: qsTr("Posts you and I have published, with engagement so far. Tap any row to see the full thread.")
                example: qsTr("the tweet I drafted Monday morning got 340 likes / 27 replies \u2014 most replies are negative on healthcare.")
            }
        }

        Item {
            id: body
            anchors.fill: parent
            anchors.margins: 16
            readonly property int columns: root.controller.columnsFor(width)

            // Loading: six placeholder cards.
            Flow {
                objectName: "activitySkeleton"
                anchors.fill: parent
                visible: root.controller.view === YourActivityController.Loading
                spacing: 8
                Repeater {
                    model: 6
                    delegate: CleanContainer {
                        width: (body.width - (body.columns - 1) * 8) / body.columns
                        height: 68
                        padding: 16
                        RowLayout {
                            spacing: 12
                            Rectangle { Layout.preferredWidth: 36; Layout.preferredHeight: 36; radius: 18; color: AppTheme.bgTertiary }
                            ColumnLayout {
                                spacing: 6
                                Rectangle { Layout.preferredWidth: 100; Layout.preferredHeight: 14; radius: 4; color: AppTheme.bgTertiary }
                                Rectangle { Layout.preferredWidth: 60; Layout.preferredHeight: 10; radius: 4; color: AppTheme.bgTertiary }
                            }
                        }
                    }
                }
            }

            ColumnLayout {
                objectName: "activityError"
                anchors.centerIn: parent
                visible: root.controller.view === YourActivityController.Error
                spacing: 12
                Icon { Layout.alignment: Qt.AlignHCenter; name: "circleAlert"; size: 48; color: AppTheme.txtTertiary }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: root.controller.error
                    textFormat: Text.PlainText
                    font: AppTheme.font(14)
                    color: AppTheme.txtSecondary
                }
                TextActionButton {
                    objectName: "activityRetry"
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("Retry")
                    iconName: "refresh"
                    textColor: AppTheme.accent
                    onClicked: root.controller.refresh()
                }
            }

            ColumnLayout {
                objectName: "activityEmpty"
                anchors.centerIn: parent
                visible: root.controller.view === YourActivityController.Empty
                spacing: 12
                Icon { Layout.alignment: Qt.AlignHCenter; name: "users"; size: 64; color: AppTheme.txtTertiary }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("No connected accounts")
                    textFormat: Text.PlainText
                    font: AppTheme.font(14)
                    color: AppTheme.txtSecondary
                }
            }

            Flickable {
                id: content
                objectName: "activityContent"
                anchors.fill: parent
                visible: root.controller.view === YourActivityController.Content
                contentWidth: width
                contentHeight: column.implicitHeight
                boundsBehavior: Flickable.DragOverBounds
                clip: true
                onDragEnded: if (contentY < -64) root.controller.refresh()

                PullRefreshIndicator {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: -content.contentY - height
                    pulled: -content.contentY
                    threshold: 64
                    visible: content.contentY < 0
                }

                ColumnLayout {
                    id: column
                    width: content.width
                    spacing: 12
                    Text {
                        objectName: "activitySubtitle"
                        text: root.controller.subtitle
                        textFormat: Text.PlainText
                        font: AppTheme.font(12)
                        color: AppTheme.txtTertiary
                    }
                    ElegantListControls {
                        Layout.fillWidth: true
                        filters: [
                            ListControlsDropdown {
                                objectName: "platformFilter"
                                label: root.controller.filterLabel
                                icon: "sliders"
                                multiSelect: true
                                items: root.controller.choices
                                onSelected: value => root.controller.toggle(String(value))
                            }
                        ]
                    }
                    // A grid, not a grid layout: Qt 6.4's layouts keep the cards they laid out
                    // until their next pass, and a resize before it would reach the deleted ones.
                    Grid {
                        id: grid
                        objectName: "accountGrid"
                        Layout.fillWidth: true
                        columns: body.columns
                        rowSpacing: 16
                        columnSpacing: 12
                        Repeater {
                            model: root.controller.accounts
                            delegate: AccountCard {
                                id: card
                                required property int index
                                required property string name
                                required property string platformLabel
                                required property string iconSource
                                required property string status
                                required property bool active
                                objectName: "accountCard" + index
                                width: (grid.width - (grid.columns - 1) * grid.columnSpacing) / grid.columns
                                height: 80
                                cardName: card.name
                                cardPlatform: card.platformLabel
                                cardIcon: card.iconSource
                                cardStatus: card.status
                                cardActive: card.active
                                onTapped: root.controller.open(card.index)
                            }
                        }
                    }
                }
            }
        }
    }
}
