pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.FollowUpPlans

// "/sequences/library/:tag": one ready-made follow-up plan in full, with "Add this plan"; its
// back action hands the catalogue whether the plan was added. Every decision is the controller's.
RoutedPage {
    id: root
    objectName: "followUpPlanLibraryReadPage"
    background: Rectangle { color: AppTheme.bg }

    // Made by the route, with the tag and the catalogue's entry when it came from there.
    required property FollowUpPlanLibraryReadController controller
    Component.onCompleted: root.controller.start()

    AppScaffold {
        anchors.fill: parent
        title: root.controller.title
        showBackButton: true
        fullWidth: true
        backAction: () => root.controller.back()

        CenteredOnDesktop {
            anchors.fill: parent
            maxWidth: 1280
            margin: 96

            Flickable {
                id: flick
                objectName: "libraryReadFlick"
                anchors.fill: parent
                clip: true
                contentHeight: body.implicitHeight + 48
                onDragEnded: if (contentY < -64) root.controller.refresh()

                ColumnLayout {
                    id: body
                    x: 16
                    y: 16
                    width: flick.width - 32
                    spacing: 12

                    ColumnLayout {
                        objectName: "libraryReadSkeleton"
                        Layout.fillWidth: true
                        visible: root.controller.viewState === FollowUpPlanLibraryReadController.Loading
                        spacing: 12
                        ShimmerLoader { blockWidth: 120; blockHeight: 22 }
                        ElegantCard {
                            Layout.fillWidth: true
                            padding: 16
                            spacing: 10
                            ShimmerLoader { blockWidth: 200; blockHeight: 16 }
                            ShimmerLoader { Layout.fillWidth: true; blockHeight: 12 }
                            ShimmerLoader { blockWidth: 260; blockHeight: 12 }
                        }
                    }

                    ElegantCard {
                        objectName: "libraryReadError"
                        Layout.fillWidth: true
                        visible: root.controller.viewState === FollowUpPlanLibraryReadController.Error
                        accent: AppTheme.accent
                        padding: 20
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 10
                            Icon { Layout.alignment: Qt.AlignTop; name: "circleAlert"; size: 20; color: AppTheme.accent }
                            Text {
                                objectName: "libraryReadErrorText"
                                Layout.fillWidth: true
                                text: root.controller.errorText
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: AppTheme.txtPrimary
                                font: AppTheme.font(15, 500)
                            }
                        }
                    }

                    ColumnLayout {
                        objectName: "libraryReadContent"
                        Layout.fillWidth: true
                        visible: root.controller.viewState === FollowUpPlanLibraryReadController.Content
                        spacing: 12
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            ElegantToneChip {
                                objectName: "libraryReadCategory"
                                label: root.controller.categoryLabel
                                tone: ElegantTone.Neutral
                            }
                            Item { Layout.fillWidth: true }
                            ElegantToneChip {
                                objectName: "libraryReadAdded"
                                visible: root.controller.added
                                label: qsTr("Added")
                                tone: ElegantTone.Success
                            }
                            PrimaryButton {
                                objectName: "libraryReadAdd"
                                visible: !root.controller.added
                                implicitHeight: 44
                                enabled: !root.controller.importing
                                text: root.controller.importing ? "" : qsTr("Add this plan")
                                onClicked: root.controller.importPlan()
                                CircularLoader {
                                    anchors.centerIn: parent
                                    visible: root.controller.importing
                                    size: 16
                                    strokeWidth: 2
                                    color: AppTheme.onAccent
                                }
                            }
                        }
                        Text {
                            objectName: "libraryReadSummary"
                            Layout.fillWidth: true
                            visible: text.length > 0
                            text: root.controller.summary
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppTheme.txtSecondary
                            font: AppTheme.font(15, 400)
                        }
                        FollowUpPlanCard {
                            Layout.fillWidth: true
                            card: root.controller.planCard
                        }
                    }
                }
            }
        }
    }
}
