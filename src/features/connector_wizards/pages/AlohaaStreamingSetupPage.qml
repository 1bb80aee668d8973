import QtQuick
import Morvane.ConnectorWizards

// The generic API-key wizard over this connector's constant spec (its model carries it).
ApiKeyConnectorSetupPage {
    objectName: "alohaaStreamingSetupPage"
}
