// The scaffold instantiates components of this file outside its creation context, which Qt 6.4
// refuses for bound components, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.ConnectorWizards

// The Twilio wizard: the shared frame, and on the done step the address to paste into Twilio
// with the steps that say where it goes.
RoutedPage {
    id: root
    objectName: "twilioSetupPage"
    required property ConnectorWizardModel controller
    background: Rectangle { color: AppTheme.bg }

    ConnectorWizardFrame {
        id: frame
        anchors.fill: parent
        model: root.controller
        doneExtra: root.controller.doneVariant === "webhook" ? webhookSteps : null
    }

    Component {
        id: webhookSteps
        ColumnLayout {
            spacing: 16
            TwilioWarningBox {
                objectName: "twilioCriticalBox"
                Layout.fillWidth: true
                tone: TwilioWarningBox.Critical
                text: "Until you finish this, no texts will reach me — I won't see anything coming in on this number."
            }
            Text {
                text: "The address to paste into Twilio"
                font: AppTheme.font(14, 600, 0)
                color: AppTheme.txtPrimary
            }
            ElegantCard {
                objectName: "twilioWebhookCard"
                Layout.fillWidth: true
                padding: 16
                radius: 6
                RowLayout {
                    width: parent ? parent.width : 0
                    spacing: 8
                    TextEdit {
                        objectName: "twilioWebhookUrl"
                        Layout.fillWidth: true
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.WrapAnywhere
                        textFormat: TextEdit.PlainText
                        text: root.controller.doneDetail
                        font.family: "monospace"
                        font.pixelSize: 14
                        color: AppTheme.txtPrimary
                    }
                    ShellIconButton {
                        objectName: "twilioCopy"
                        width: 32
                        height: 32
                        iconName: "copy"
                        tooltip: "Copy"
                        onTapped: root.controller.copy(root.controller.doneDetail)
                    }
                }
            }
            Text {
                text: "Where it goes"
                font: AppTheme.font(14, 600, 0)
                color: AppTheme.txtPrimary
            }
            WizardNumberedRows {
                Layout.fillWidth: true
                rowsModel: root.controller.doneSteps
            }
            TwilioWarningBox {
                objectName: "twilioInfoBox"
                Layout.fillWidth: true
                tone: TwilioWarningBox.Info
                text: "If this number is attached to a Messaging Service, the setting above is ignored — Twilio sends texts to the Messaging Service's own address instead. Open Messaging → Services → your service → Inbound Settings → Request URL, and paste the same address there instead."
            }
        }
    }
}
