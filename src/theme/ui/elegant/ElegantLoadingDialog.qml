pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane

// The blocking loading dialog of an ElegantLoadingController (see withElegantLoading): opens
// when the controller shows it, cannot be closed by the user, closes when the controller
// dismisses it, even when that came before its first frame.
ElegantDialogBase {
    id: root
    property ElegantLoadingController controller
    maxCardWidth: 320
    // As wide as its row: padding, spinner, gap and the message on one line.
    preferredCardWidth: 20 + spinner.implicitWidth + 16 + message.implicitWidth + 20
    counted: false // the controller counts itself
    closePolicy: Popup.NoAutoClose

    Connections {
        target: root.controller
        function onOpenRequested() { root.open() }
        function onCloseRequested() { root.close() }
    }
    // Built as it is about to be shown: a close asked for before then runs after its first frame.
    onAboutToShow: if (root.controller) root.controller.dialogBuilt()
    onClosed: if (root.controller) root.controller.dialogClosed()

    RowLayout {
        Layout.fillWidth: true
        spacing: 16
        CircularLoader { id: spinner; Layout.alignment: Qt.AlignVCenter }
        Text {
            id: message
            objectName: "loadingMessage"
            Layout.fillWidth: true
            text: root.controller ? root.controller.message : ""
            textFormat: Text.PlainText
            font: AppTheme.font(16, 400)
            lineHeight: 1.55
            wrapMode: Text.Wrap
            color: AppTheme.txtPrimary
        }
    }
}
