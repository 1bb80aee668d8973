// Qt 6.4 cannot instantiate bound components outside their creation context (the list's
// header), so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Contacts

// The sales pipeline: the prospects in follow-up order, the overdue ones marked. Read-only; the
// controller decides everything and this file lays it out.
RoutedPage {
    id: root
    objectName: "pipelinePage"
    required property PipelinePageController controller
    background: Rectangle { color: AppTheme.bg }

    AppScaffold {
        anchors.fill: parent
        title: qsTr("Pipeline")
        showBackButton: true

        Item {
            anchors.fill: parent

            Column {
                objectName: "pipelineSkeleton"
                visible: root.controller.view === PipelinePageController.Loading
                anchors.fill: parent
                anchors.margins: 16
                spacing: 12
                Repeater {
                    model: 5
                    Rectangle {
                        required property int index
                        width: parent ? parent.width : 0
                        height: 72
                        radius: 8
                        color: AppTheme.subtleOverlay(0.05, AppTheme.isDark)
                        Column {
                            x: 16
                            y: 18
                            spacing: 10
                            Rectangle { width: 200; height: 12; radius: 6; color: AppTheme.subtleOverlay(0.08, AppTheme.isDark) }
                            Rectangle { width: 260; height: 10; radius: 5; color: AppTheme.subtleOverlay(0.08, AppTheme.isDark) }
                        }
                    }
                }
            }

            Column {
                objectName: "pipelineError"
                visible: root.controller.view === PipelinePageController.Error
                anchors.centerIn: parent
                width: Math.min(420, parent.width - 32)
                spacing: 10
                Icon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "circleAlert"
                    size: 36
                    color: "#CA5D00"
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("I couldn't load your pipeline")
                    textFormat: Text.PlainText
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(17, 600)
                }
                Text {
                    objectName: "pipelineErrorText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: root.controller.errorText
                    textFormat: Text.PlainText
                    color: AppTheme.txtSecondary
                    font: AppTheme.font(14)
                }
                PrimaryButton {
                    objectName: "pipelineRetry"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Try again")
                    onClicked: root.controller.refresh()
                }
            }

            Column {
                objectName: "pipelineEmpty"
                visible: root.controller.view === PipelinePageController.Empty
                anchors.centerIn: parent
                width: Math.min(420, parent.width - 32)
                spacing: 10
                Icon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "trendingUp"
                    size: 36
                    color: Qt.rgba(0.851, 0.459, 0.282, 0.6)
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("No pipeline yet")
                    textFormat: Text.PlainText
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(17, 600)
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTr("Tell me about a prospect in chat and I will start tracking it here.")
                    textFormat: Text.PlainText
                    color: AppTheme.txtSecondary
                    font: AppTheme.font(14)
                }
            }

            ListView {
                id: list
                objectName: "pipelineList"
                anchors.fill: parent
                visible: root.controller.view === PipelinePageController.List
                clip: true
                spacing: 10
                model: root.controller.prospects
                onDragEnded: if (list.contentY < -72) root.controller.refresh()
                header: ColumnLayout {
                    width: list.width
                    spacing: 12
                    PageIntroCard {
                        Layout.fillWidth: true
                        Layout.topMargin: 16
                        pageKey: "pipeline"
                        eyebrow: qsTr("What is your")
                        title: qsTr("Pipeline")
                        description: qsTr("The people you are working toward a deal with, and where each one stands. Ask me in chat to log or update a prospect.")
                        example: qsTr("A prospect at day 7, waiting on a proposal, follow up Friday.")
                    }
                    Text {
                        objectName: "pipelineHint"
                        Layout.leftMargin: Math.max(16, (list.width - 760) / 2)
                        Layout.bottomMargin: 4
                        text: qsTr("Read-only for now. Ask me in chat to log or update a prospect.")
                        textFormat: Text.PlainText
                        color: AppTheme.txtTertiary
                        font: AppTheme.font(13)
                    }
                }
                delegate: ElegantCard {
                    id: card
                    required property int index
                    required property string name
                    required property bool overdue
                    required property string stage
                    required property string detail
                    required property string nextAction
                    objectName: "prospectCard_" + card.index
                    x: Math.max(16, (list.width - 760) / 2)
                    width: Math.min(760, list.width - 32)
                    padding: 16
                    accent: card.overdue ? "#D97548" : AppTheme.transparent
                    ColumnLayout {
                        width: parent ? parent.width : 0
                        spacing: 6
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            Text {
                                objectName: "prospectName"
                                Layout.fillWidth: true
                                text: card.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: AppTheme.txtPrimary
                                font: AppTheme.font(15, 600)
                            }
                            ElegantToneChip {
                                objectName: "prospectOverdue"
                                visible: card.overdue
                                label: qsTr("Overdue")
                                tone: ElegantTone.Warning
                            }
                            ElegantToneChip {
                                visible: card.stage.length > 0
                                label: card.stage
                                tone: ElegantTone.Neutral
                            }
                        }
                        Text {
                            objectName: "prospectDetail"
                            visible: card.detail.length > 0
                            Layout.fillWidth: true
                            text: card.detail
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppTheme.txtSecondary
                            font: AppTheme.font(13)
                        }
                        Text {
                            visible: card.nextAction.length > 0
                            Layout.fillWidth: true
                            text: card.nextAction
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppTheme.txtTertiary
                            font: AppTheme.font(12)
                        }
                    }
                }
            }
        }
    }
}
