// The scaffold instantiates components of this file outside its creation context, which Qt 6.4
// refuses for bound components, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Supporters

// A supporter's support of one leader: the level, saved, or the support withdrawn. Pushed for its
// result by the leaders page.
RoutedPage {
    id: root
    objectName: "editSupportPage"
    required property EditSupportController controller
    background: Rectangle { color: AppTheme.bg }

    Connections {
        target: root.controller
        function onConfirmWithdraw(title, body, confirmLabel) {
            withdrawDialog.title = title
            withdrawDialog.body = body
            withdrawDialog.confirmLabel = confirmLabel
            withdrawDialog.open()
        }
    }
    ElegantConfirmDialog {
        id: withdrawDialog
        objectName: "withdrawDialog"
        destructive: true
        onFinished: result => { if (result === true) root.controller.withdraw() }
    }

    AppScaffold {
        anchors.fill: parent
        title: qsTr("Edit Support")
        showBackButton: true
        scrollable: true

        ColumnLayout {
            width: parent ? parent.width : 0
            spacing: 14
            ElegantCard {
                Layout.fillWidth: true
                padding: 20
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 14
                    Rectangle {
                        width: 56; height: 56; radius: 28
                        color: AppTheme.withOpacity(AppTheme.accent, 0.15)
                        Text { objectName: "editInitial"; anchors.centerIn: parent; text: root.controller.initial; textFormat: Text.PlainText; font: AppTheme.font(22, 700); color: AppTheme.accent }
                    }
                    ColumnLayout {
                        spacing: 2
                        Text { text: root.controller.name; textFormat: Text.PlainText; font: AppTheme.font(17, 700); color: AppTheme.txtPrimary }
                        Text { text: qsTr("Adjust your support settings"); font: AppTheme.font(13); color: AppTheme.txtSecondary }
                    }
                }
            }
            Text { text: qsTr("SUPPORT LEVEL"); font: AppTheme.font(12, 700, 0.6); color: AppTheme.txtMuted }
            Repeater {
                model: [{ level: "SENSITIVE", icon: "eye", title: qsTr("Sensitive"), d: qsTr("Selective engagement on specific campaigns. Support only items that personally resonate with you.") },
                        { level: "REGULAR", icon: "users", title: qsTr("Regular"), d: qsTr("Standard supporter access. Get notified about campaigns and contribute when you can.") },
                        { level: "FULL", icon: "briefcase", title: qsTr("Full (Office)"), d: qsTr("Full access and daily engagement. Active participation in all leader activities.") }]
                delegate: ElegantCard {
                    id: option
                    required property var modelData
                    readonly property bool selected: root.controller.selectedLevel === option.modelData.level
                    objectName: "level_" + option.modelData.level
                    Layout.fillWidth: true
                    padding: 16
                    tappable: true
                    accent: option.selected ? AppTheme.accent : AppTheme.transparent
                    color: option.selected ? AppTheme.withOpacity(AppTheme.accent, 0.08) : AppTheme.bgCard
                    onTapped: root.controller.selectLevel(option.modelData.level)
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        Rectangle {
                            width: 18; height: 18; radius: 9
                            border.color: option.selected ? AppTheme.accent : AppTheme.bdrMedium
                            border.width: 2
                            color: AppTheme.transparent
                            Rectangle { anchors.centerIn: parent; width: 8; height: 8; radius: 4; visible: option.selected; color: AppTheme.accent }
                        }
                        Icon { name: option.modelData.icon; size: 18; color: AppTheme.txtPrimary }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text { text: option.modelData.title; font: AppTheme.font(15, 700); color: AppTheme.txtPrimary }
                            Text { Layout.fillWidth: true; wrapMode: Text.Wrap; text: option.modelData.d; font: AppTheme.font(13); color: AppTheme.txtSecondary }
                        }
                    }
                }
            }
            CleanButton {
                objectName: "saveSupport"
                Layout.fillWidth: true
                visible: root.controller.mayManage
                text: qsTr("Save Changes")
                isLoading: root.controller.saving
                enabled: !root.controller.saving
                onClicked: root.controller.save()
            }
            Text { text: qsTr("WITHDRAW"); font: AppTheme.font(12, 700, 0.6); color: AppTheme.txtMuted }
            ElegantCard {
                Layout.fillWidth: true
                padding: 16
                color: AppTheme.withOpacity(AppTheme.criticalRed, 0.06)
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Row { spacing: 8; Icon { name: "userMinus"; size: 18; color: AppTheme.criticalRed } Text { text: qsTr("End your support relationship"); font: AppTheme.font(15, 700); color: AppTheme.criticalRed } }
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: qsTr("Once you withdraw, you'll lose access to this leader's campaigns and updates. You'll need their Ostrel Card to re-register.")
                        font: AppTheme.font(13)
                        color: AppTheme.txtSecondary
                    }
                    CleanButton {
                        objectName: "withdrawSupport"
                        Layout.fillWidth: true
                        visible: root.controller.mayManage
                        text: qsTr("Withdraw Your Support")
                        variant: CleanButtonVariant.Outline
                        isLoading: root.controller.withdrawing
                        enabled: !root.controller.withdrawing
                        onClicked: root.controller.askWithdraw()
                    }
                }
            }
        }
    }
}
