import QtQuick
import QtQuick.Controls
import Morvane

// "Save" of the campaign dialogs: 44 high, disabled while saving, when a white ring takes the
// place of its label.
PrimaryButton {
    id: root
    property bool saving: false
    text: qsTr("Save")
    enabled: !root.saving
    implicitHeight: 44
    borderRadius: 8
    contentComponent: root.saving ? ring : null

    Component {
        id: ring
        BusyIndicator {
            objectName: "savingRing"
            implicitWidth: 16
            implicitHeight: 16
            running: true
            palette.dark: AppTheme.onAccent
        }
    }
}
