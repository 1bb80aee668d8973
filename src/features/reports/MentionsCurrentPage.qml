// The empty state is a component that the report body's Loader makes; Qt 6.4 refuses that for
// a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Reports

// "/mentions/current": the live mentions of the signed-in user for the day. Placeholder blocks
// while it loads, the error card with "Try again", or the report body, which reloads when pulled
// down. Every decision is the controller's.
RoutedPage {
    id: root
    objectName: "mentionsCurrentPage"
    background: Rectangle { color: AppTheme.bg }

    // Made by the route, with what it reads.
    required property MentionsCurrentController controller

    Component.onCompleted: root.controller.start()

    AppScaffold {
        id: scaffold
        anchors.fill: parent
        title: qsTr("Mentions of you")
        showBackButton: true
        fullWidth: true

        CenteredOnDesktop {
            id: centred
            anchors.fill: parent
            maxWidth: 820
            margin: 96

            Column {
                objectName: "mentionsLoading"
                visible: root.controller.body === MentionsCurrentController.Loading
                x: 16
                y: 16
                width: centred.contentWidth - 32
                spacing: 12
                Repeater {
                    model: 5
                    delegate: Rectangle {
                        required property int index
                        width: parent ? parent.width : 0
                        height: index === 0 ? 92 : 76
                        radius: 12
                        color: AppTheme.bgCard
                    }
                }
            }

            ElegantCard {
                objectName: "mentionsError"
                visible: root.controller.body === MentionsCurrentController.Error
                x: 16
                y: 16
                width: Math.min(480, centred.contentWidth - 32)
                padding: 20
                spacing: 8
                Text {
                    Layout.fillWidth: true
                    text: qsTr("I couldn't load your mentions.")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(15, 600)
                }
                TextActionButton {
                    objectName: "mentionsRetry"
                    horizontalPadding: 0
                    text: qsTr("Try again")
                    textColor: AppTheme.accent
                    onClicked: root.controller.reload()
                }
            }

            MentionsReportBody {
                id: body
                visible: root.controller.body === MentionsCurrentController.Report
                x: 16
                y: 16
                width: centred.contentWidth - 32
                height: centred.height - 16
                report: root.controller.report
                emptyState: Component {
                    ElegantCard {
                        objectName: "mentionsNothingYet"
                        padding: 20
                        spacing: 8
                        ElegantSectionLabel { text: qsTr("Nothing here yet") }
                        Text {
                            Layout.fillWidth: true
                            text: qsTr("No mentions so far today.")
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppTheme.txtSecondary
                            font: AppTheme.bodyMedium
                        }
                    }
                }
                // Pull to refresh: a drag that ends well above the top.
                onDragEnded: if (body.contentY < body.originY - 80) root.controller.reload()
            }
        }
    }
}
