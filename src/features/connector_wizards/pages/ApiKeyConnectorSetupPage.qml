// The scaffold instantiates components of this file outside its creation context, which Qt 6.4
// refuses for bound components, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import Morvane
import Morvane.ConnectorWizards

// The generic API-key wizard: everything it shows and sends comes from the one spec its model
// was made with; the pages of the connectors that use it only name it.
RoutedPage {
    id: root
    objectName: "apiKeyConnectorSetupPage"
    required property ConnectorWizardModel controller
    background: Rectangle { color: AppTheme.bg }

    ConnectorWizardFrame {
        anchors.fill: parent
        model: root.controller
    }
}
