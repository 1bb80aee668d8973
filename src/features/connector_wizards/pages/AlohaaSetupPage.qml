// The scaffold instantiates components of this file outside its creation context, which Qt 6.4
// refuses for bound components, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import Morvane
import Morvane.ConnectorWizards

// A connector wizard in the shared frame; its texts, fields and request come from its model.
RoutedPage {
    id: root
    objectName: "alohaaSetupPage"
    required property ConnectorWizardModel controller
    background: Rectangle { color: AppTheme.bg }

    ConnectorWizardFrame {
        anchors.fill: parent
        model: root.controller
    }
}
