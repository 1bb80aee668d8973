import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Subjects

// "/profile/instructions/:key": one instruction, edited and saved in place. A small spinner
// shows until its text has been read.
RoutedPage {
    id: root
    objectName: "instructionsRoute"
    required property InstructionsRouteController controller
    background: Rectangle { color: AppTheme.bg }
    Component.onCompleted: root.controller.start()

    BusyIndicator {
        objectName: "instructionsLoading"
        anchors.centerIn: parent
        implicitWidth: 24
        implicitHeight: 24
        // The controller can go before this item does when the window closes.
        visible: !!root.controller && root.controller.loading
        running: visible
    }

    ProfileTextEditor {
        objectName: "instructionsEditorView"
        anchors.fill: parent
        visible: !!root.controller && !root.controller.loading
        editor: root.controller
        title: root.controller ? root.controller.title : ""
        saving: !!root.controller && root.controller.saving
        onSaveAndLeaveChosen: root.controller.saveAndLeave()
        onDiscardChosen: root.controller.leave()
    }
}
