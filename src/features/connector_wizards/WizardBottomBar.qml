import QtQuick
import QtQuick.Layouts
import Morvane

// The wizards' bottom bar: "Back" on the left when shown, the main button on the right, on the
// page background under a light top border.
Rectangle {
    id: bar
    objectName: "wizardBottomBar"
    property bool backVisible: false
    property bool backEnabled: true
    property string mainLabel
    property bool mainEnabled: true
    signal backClicked()
    signal mainClicked()
    implicitHeight: 76
    color: AppTheme.bg
    Rectangle { width: parent.width; height: 1; color: AppTheme.bdrLight }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        TextActionButton {
            objectName: "wizardBack"
            visible: bar.backVisible
            enabled: bar.backEnabled
            borderRadius: 4
            text: "Back"
            onClicked: bar.backClicked()
        }
        Item { Layout.fillWidth: true }
        PrimaryButton {
            objectName: "wizardMain"
            implicitHeight: 44
            borderRadius: 8
            enabled: bar.mainEnabled
            text: bar.mainLabel
            onClicked: bar.mainClicked()
        }
    }
}
