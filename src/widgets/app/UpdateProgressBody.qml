import QtQuick
import QtQuick.Layouts
import Morvane

// The progress card's content (also shown by the forced-update gate): the download's bar and
// percentage, then "Restart to update" once verified, or the failure and "Try again".
ColumnLayout {
    id: root
    readonly property var vm: AppRoot.update
    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Icon { name: "sparkles"; size: 20; color: AppTheme.accent }
        Text {
            objectName: "updateCardTitle"
            Layout.fillWidth: true
            text: root.vm.cardTitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: AppTheme.font(14, 600)
            color: AppTheme.txtPrimary
        }
        Icon {
            objectName: "updateCardClose"
            visible: root.vm.cardClosable
            name: "close"; size: 16; color: AppTheme.txtTertiary
            TapHandler { onTapped: root.vm.closeCard() }
        }
    }
    DownloadProgressBar {
        visible: root.vm.downloading
        Layout.fillWidth: true
        Layout.topMargin: 12
        fraction: root.vm.fraction
    }
    Text {
        objectName: "updateCardPercent"
        visible: root.vm.downloading
        Layout.topMargin: 6
        text: root.vm.percentText
        textFormat: Text.PlainText
        font: AppTheme.font(12, 300)
        color: AppTheme.txtSecondary
    }
    Text {
        objectName: "updateCardMessage"
        visible: root.vm.cardMessage.length > 0
        Layout.fillWidth: true
        Layout.topMargin: 6
        text: root.vm.cardMessage
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.font(14, 300)
        color: AppTheme.txtSecondary
    }
    PrimaryButton {
        objectName: "updateCardAction"
        visible: root.vm.cardActionLabel.length > 0
        Layout.topMargin: 12
        Layout.fillWidth: true
        text: root.vm.cardActionLabel
        borderRadius: 8
        implicitHeight: 44
        onClicked: root.vm.cardAction()
    }
}
