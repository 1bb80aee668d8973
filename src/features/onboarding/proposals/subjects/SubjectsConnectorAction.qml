import QtQuick
import Morvane
import Morvane.Onboarding

// The end of a connector row: what the controller chose (a "Connected" or "On it" pill, a
// spinner, "Connect" or "We'll set this up for you"); the buttons are off while another
// connector of the page connects.
Item {
    id: root
    property int action: OnboardingSubjectsController.Connect
    property bool actionEnabled: true
    signal connectClicked()
    signal setUpClicked()

    readonly property bool pill: root.action === OnboardingSubjectsController.Connected
                                 || root.action === OnboardingSubjectsController.OnIt
    implicitWidth: root.pill ? pillBox.implicitWidth
                 : root.action === OnboardingSubjectsController.Spinner ? 20 : button.implicitWidth
    implicitHeight: root.pill ? pillBox.implicitHeight
                  : root.action === OnboardingSubjectsController.Spinner ? 20 : button.implicitHeight

    Rectangle {
        id: pillBox
        objectName: "connectorPill"
        visible: root.pill
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: pillRow.implicitWidth + 20
        implicitHeight: 28
        radius: 14
        color: AppTheme.withOpacity(AppTheme.successClr, 0.12)
        Row {
            id: pillRow
            anchors.centerIn: parent
            spacing: 4
            Icon {
                visible: root.action === OnboardingSubjectsController.Connected
                anchors.verticalCenter: parent.verticalCenter
                name: "check"
                size: 14
                color: AppTheme.successClr
            }
            Text {
                objectName: "connectorPillText"
                anchors.verticalCenter: parent.verticalCenter
                text: root.action === OnboardingSubjectsController.Connected ? "Connected" : "On it"
                textFormat: Text.PlainText
                font: AppTheme.font(13, 600, 0)
                color: AppTheme.successClr
            }
        }
    }
    CircularLoader {
        objectName: "connectorSpinner"
        visible: root.action === OnboardingSubjectsController.Spinner
        anchors.centerIn: parent
        size: 20
        strokeWidth: 2
        color: AppTheme.accent
    }
    PrimaryButton {
        id: button
        objectName: "connectorButton"
        visible: root.action === OnboardingSubjectsController.Connect || root.action === OnboardingSubjectsController.SetUp
        anchors.verticalCenter: parent.verticalCenter
        enabled: root.actionEnabled
        horizontalPadding: 16
        verticalPadding: 8
        text: root.action === OnboardingSubjectsController.Connect ? "Connect" : "We'll set this up for you"
        onClicked: {
            if (root.action === OnboardingSubjectsController.Connect) root.connectClicked()
            else root.setUpClicked()
        }
    }
}
