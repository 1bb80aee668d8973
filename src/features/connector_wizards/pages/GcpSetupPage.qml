// The scaffold instantiates components of this file outside its creation context, which Qt 6.4
// refuses for bound components, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.ConnectorWizards

// Google Cloud billing: the shared frame, and on the done step the table the cost data is read
// from when the backend named one.
RoutedPage {
    id: root
    objectName: "gcpSetupPage"
    required property ConnectorWizardModel controller
    background: Rectangle { color: AppTheme.bg }

    ConnectorWizardFrame {
        anchors.fill: parent
        model: root.controller
        doneExtra: root.controller.doneDetail.length > 0 ? tableCard : null
    }

    Component {
        id: tableCard
        ElegantCard {
            objectName: "gcpTableCard"
            padding: 16
            radius: 6
            ColumnLayout {
                width: parent ? parent.width : 0
                spacing: 4
                WizardText {
                    objectName: "gcpTableLead"
                    Layout.fillWidth: true
                    role: "label"
                    text: root.controller.doneDetailFound ? "I found your cost data here" : "Reading your cost data from"
                }
                WizardText {
                    objectName: "gcpTableName"
                    Layout.fillWidth: true
                    role: "caption"
                    wrapMode: Text.WrapAnywhere
                    text: root.controller.doneDetail
                }
            }
        }
    }
}
