import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane

// The full-window blocker of a required update: what the update brings, the button that
// starts it, and the download's progress once it runs.
Rectangle {
    id: root
    readonly property var vm: AppRoot.update
    color: AppTheme.bg

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth
        ColumnLayout {
            width: scroller.availableWidth
            height: Math.max(implicitHeight, scroller.availableHeight)
            spacing: 0
            Item { Layout.fillHeight: true; Layout.minimumHeight: 24 }
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                width: 64; height: 64; radius: 16
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: AppTheme.accent }
                    GradientStop { position: 1; color: AppTheme.accentDeep }
                }
                Icon { anchors.centerIn: parent; name: "sparkles"; size: 28; color: AppTheme.white }
            }
            Text {
                Layout.topMargin: 24
                Layout.fillWidth: true
                Layout.leftMargin: 32; Layout.rightMargin: 32
                horizontalAlignment: Text.AlignHCenter
                text: root.vm.gateTitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(20, 600)
                color: AppTheme.txtPrimary
            }
            Text {
                objectName: "forceUpdateText"
                Layout.topMargin: 12
                Layout.fillWidth: true
                Layout.leftMargin: 32; Layout.rightMargin: 32
                horizontalAlignment: Text.AlignHCenter
                text: root.vm.gateText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                lineHeight: 1.5
                font: AppTheme.font(15)
                color: AppTheme.txtSecondary
            }
            Rectangle {
                visible: root.vm.gateNotes.length > 0
                Layout.topMargin: 16
                Layout.fillWidth: true
                Layout.leftMargin: 32; Layout.rightMargin: 32
                implicitHeight: notes.implicitHeight + 32
                radius: 12
                color: AppTheme.bgCard
                Text {
                    id: notes
                    anchors.fill: parent
                    anchors.margins: 16
                    horizontalAlignment: Text.AlignHCenter
                    text: root.vm.gateNotes
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    lineHeight: 1.5
                    font: AppTheme.font(13)
                    color: AppTheme.txtSecondary
                }
            }
            PrimaryButton {
                objectName: "forceUpdateButton"
                visible: !root.vm.gateShowsProgress
                Layout.topMargin: 32
                Layout.alignment: Qt.AlignHCenter
                text: root.vm.gateButtonLabel
                borderRadius: 8
                onClicked: root.vm.triggerUpdate()
            }
            UpdateProgressBody {
                objectName: "forceUpdateProgress"
                visible: root.vm.gateShowsProgress
                Layout.topMargin: 32
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(340, scroller.availableWidth - 64)
            }
            Item { Layout.fillHeight: true; Layout.minimumHeight: 24 }
        }
    }
}
