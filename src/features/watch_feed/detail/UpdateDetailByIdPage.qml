// The top bar's controls are components that the scaffold's bar instantiates; Qt 6.4 cannot do
// that for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import Morvane
import Morvane.WatchFeed

// "/updates/:id": the update the feed handed in, or the one loaded by id behind the skeleton,
// or the plain line that it is gone or could not be loaded.
RoutedPage {
    id: root
    objectName: "updateDetailByIdPage"
    required property UpdateDetailController controller
    background: Rectangle { color: AppTheme.bg }
    Component.onCompleted: root.controller.start()

    readonly property bool ready: root.controller.view === PageView.Ready && root.controller.detail !== null

    AppScaffold {
        anchors.fill: parent
        title: root.controller.frameTitle
        showBackButton: root.ready
        fullWidth: true
        actions: root.ready && root.controller.detail.hasUrl ? [openSourceAction] : []

        UpdateDetailSkeleton {
            anchors.fill: parent
            visible: root.controller.view === PageView.Loading
        }

        Text {
            objectName: "updateDetailError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            visible: root.controller.view === PageView.Error || root.controller.view === PageView.Empty
            horizontalAlignment: Text.AlignHCenter
            text: root.controller.errorText.length > 0 ? root.controller.errorText : qsTr("Update not found.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: AppTheme.txtSecondary
            font: AppTheme.font(15, 400)
        }

        Loader {
            anchors.fill: parent
            active: root.ready
            sourceComponent: UpdateDetailPage { detail: root.controller.detail }
        }
    }

    Component {
        id: openSourceAction
        ShellIconButton {
            objectName: "updateOpenSource"
            implicitWidth: 40
            implicitHeight: 40
            iconName: "externalLink"
            iconSize: 20
            iconColor: AppTheme.txtPrimary
            tooltip: qsTr("Open source")
            onTapped: root.controller.detail.openSource()
        }
    }
}
