pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Settings

// Whether the assistant answers comments on its own, and how careful it is when it does.
RoutedPage {
    id: root
    objectName: "automaticRepliesPage"
    required property AutomaticRepliesController controller
    background: Rectangle { color: AppTheme.bg }

    Connections {
        target: root.controller
        function onMessageShown(text) { snack.show(text) }
    }

    AppScaffold {
        anchors.fill: parent
        title: "Automatic replies"
        showBackButton: true
        fullWidth: true

        Flickable {
            id: flick
            anchors.fill: parent
            contentHeight: column.implicitHeight + 48
            clip: true
            CenteredOnDesktop {
                width: flick.width
                height: column.implicitHeight + 48
                ColumnLayout {
                    id: column
                    y: 16
                    width: parent.width
                    spacing: 16

                    PageIntroCard {
                        Layout.fillWidth: true
                        pageKey: "settings.automatic-replies"
                        eyebrow: "How much do I"
                        title: "send on my own?"
                        description: "Your rules teach me what specific situations mean. This page says how much rope I get. When they disagree, the safer one wins."
                    }

                    ElegantCard {
                        objectName: "descriptorCard"
                        Layout.fillWidth: true
                        padding: 16
                        ColumnLayout {
                            width: parent.width
                            spacing: 10
                            ElegantSectionLabel { text: "What each level means" }
                            Repeater {
                                model: [
                                    { label: "Careful", meaning: "Only the simplest replies go out on their own — thank-yous, acknowledgements. Everything with any judgment in it waits for you." },
                                    { label: "Balanced", meaning: "Routine replies go out on their own. Anything touching prices, commitments, complaints, or new topics waits for you." },
                                    { label: "Hands-off", meaning: "Most replies go out on their own. Only sensitive, high-stakes, or unusual ones wait for you." }
                                ]
                                delegate: ColumnLayout {
                                    id: level
                                    required property var modelData
                                    required property int index
                                    Layout.fillWidth: true
                                    spacing: 4
                                    ElegantDivider {
                                        Layout.fillWidth: true
                                        visible: level.index > 0
                                    }
                                    Text {
                                        text: level.modelData.label
                                        textFormat: Text.PlainText
                                        font: AppTheme.font(14, 600)
                                        color: AppTheme.txtPrimary
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        text: level.modelData.meaning
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        font: AppTheme.font(13, 400)
                                        color: AppTheme.txtSecondary
                                    }
                                }
                            }
                            ElegantDivider { Layout.fillWidth: true }
                            Text {
                                Layout.fillWidth: true
                                text: "Some replies always wait for you no matter what: anything critical, replies to accounts you're watching closely, and any conversation where an automatic send recently failed."
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: AppTheme.font(12, 400)
                                color: AppTheme.txtSecondary
                            }
                        }
                    }

                    ElegantCard {
                        objectName: "autonomyLoadError"
                        Layout.fillWidth: true
                        visible: root.controller.view === PageView.Error
                        padding: 16
                        RowLayout {
                            width: parent.width
                            Text {
                                objectName: "autonomyErrorText"
                                Layout.fillWidth: true
                                text: root.controller.errorText
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: AppTheme.font(14, 400)
                                color: AppTheme.txtPrimary
                            }
                            TextActionButton {
                                objectName: "autonomyRetry"
                                text: "Try again"
                                textColor: AppTheme.accent
                                onClicked: root.controller.reload()
                            }
                        }
                    }

                    ElegantCard {
                        objectName: "autonomySkeleton"
                        Layout.fillWidth: true
                        visible: root.controller.view === PageView.Loading
                        padding: 16
                        ColumnLayout {
                            width: parent.width
                            spacing: 10
                            Repeater {
                                model: 3
                                delegate: Rectangle {
                                    required property int index
                                    Layout.preferredWidth: index < 2 ? 160 - index * 50 : parent.width
                                    Layout.fillWidth: index === 2
                                    Layout.preferredHeight: index < 2 ? 12 : 32
                                    radius: 4
                                    color: AppTheme.withOpacity(AppTheme.bdrNeutral, 0.25)
                                }
                            }
                        }
                    }

                    ElegantCard {
                        objectName: "autonomyCard"
                        Layout.fillWidth: true
                        visible: root.controller.view === PageView.Ready
                        padding: 16
                        ColumnLayout {
                            width: parent.width
                            spacing: 12
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 12
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 4
                                    Text {
                                        text: "Automatic comment replies"
                                        textFormat: Text.PlainText
                                        font: AppTheme.font(15, 600)
                                        color: AppTheme.txtPrimary
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        text: "Replies to comments on your posts. Messages, email and reviews always wait for you today."
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        font: AppTheme.font(13, 400)
                                        color: AppTheme.txtSecondary
                                    }
                                }
                                CircularLoader {
                                    visible: root.controller.saving
                                    size: 16
                                }
                                ElegantSwitch {
                                    objectName: "autonomySwitch"
                                    visible: !root.controller.saving
                                    enabled: root.controller.editable
                                    opacity: root.controller.editable ? 1 : 0.5
                                    value: root.controller.enabled
                                    onToggled: v => root.controller.setEnabled(v)
                                }
                            }
                            ColumnLayout {
                                objectName: "autonomyLevels"
                                Layout.fillWidth: true
                                visible: root.controller.enabled
                                spacing: 8
                                Text {
                                    text: "How careful should I be?"
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(13, 500)
                                    color: AppTheme.txtSecondary
                                }
                                ElegantSegmentedControl {
                                    objectName: "autonomyLevelChooser"
                                    options: [{ value: 3, label: "Careful" }, { value: 5, label: "Balanced" }, { value: 7, label: "Hands-off" }]
                                    value: root.controller.threshold
                                    enabled: !root.controller.saving && root.controller.editable
                                    opacity: enabled ? 1 : 0.5
                                    onActivated: v => root.controller.setThreshold(v)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    SnackBar {
        id: snack
        objectName: "automaticRepliesSnack"
    }
}
