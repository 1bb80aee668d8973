// qmllint disable unqualified
// The contact form's body over its controller: the fields, the error banner and the two ways to
// send. "/contact" shows it in the sign-in frame, the settings' contact page in the signed-in one.
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Auth

ColumnLayout {
    id: form
    objectName: "contactForm"
    // The form's controller (the page's); nothing is shown of it while none is given.
    property ContactFormController controller: null
    spacing: 16

    readonly property bool stacked: form.controller ? form.controller.stackButtons(form.width) : false

    AuthTextField {
        objectName: "emailField"
        Layout.fillWidth: true
        label: qsTr("Email")
        note: qsTr("We'll reach out here")
        iconName: "mail"
        focusColor: AppTheme.schemeSecondary
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        text: form.controller ? form.controller.email : ""
        onEdited: value => form.controller.email = value
        onAccepted: form.controller.enterPressed()
    }
    AuthTextField {
        objectName: "nameField"
        Layout.fillWidth: true
        label: qsTr("Name (optional)")
        iconName: "user"
        focusColor: AppTheme.schemeSecondary
        text: form.controller ? form.controller.name : ""
        onEdited: value => form.controller.name = value
        onAccepted: form.controller.enterPressed()
    }
    AuthTextField {
        objectName: "phoneField"
        Layout.fillWidth: true
        label: qsTr("Phone (optional)")
        iconName: "phone"
        focusColor: AppTheme.schemeSecondary
        inputMethodHints: Qt.ImhDialableCharactersOnly
        text: form.controller ? form.controller.phone : ""
        onEdited: value => form.controller.phone = value
        onAccepted: form.controller.enterPressed()
    }
    AuthTextField {
        objectName: "messageField"
        Layout.fillWidth: true
        label: qsTr("What's on your mind? (optional)")
        iconName: "messageSquare"
        focusColor: AppTheme.schemeSecondary
        lines: 4
        maxLines: 6
        text: form.controller ? form.controller.message : ""
        onEdited: value => form.controller.message = value
    }
    AuthBanner {
        objectName: "errorBanner"
        visible: form.controller !== null && form.controller.errorMessage.length > 0
        Layout.fillWidth: true
        text: form.controller ? form.controller.errorMessage : ""
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: AppTheme.dividerClr
        }
        Text {
            text: qsTr("SEND VIA")
            textFormat: Text.PlainText
            font: AppTheme.font(12, 500, 1.2)
            color: AppTheme.txtTertiary
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: AppTheme.dividerClr
        }
    }

    GridLayout {
        objectName: "sendButtons"
        Layout.fillWidth: true
        columns: form.stacked ? 1 : 2
        rowSpacing: 12
        columnSpacing: 12

        Item {
            id: whatsApp
            objectName: "whatsAppButton"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.preferredHeight: 48
            enabled: form.controller !== null && form.controller.canSend
            opacity: enabled ? 1 : 0.38
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("WhatsApp")
            Keys.onReturnPressed: form.controller.openWhatsApp()
            Keys.onSpacePressed: form.controller.openWhatsApp()

            Rectangle {
                anchors.fill: parent
                radius: 6
                color: whatsAppMouse.containsMouse ? AppTheme.subtleOverlay(0.05, AppTheme.isDark) : AppTheme.transparent
                border.width: whatsApp.activeFocus ? 2 : 1
                border.color: whatsApp.activeFocus ? AppTheme.withOpacity(AppTheme.accent, 0.6) : AppTheme.txtPrimary
            }
            Row {
                anchors.centerIn: parent
                spacing: 8
                TintedImage {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 18
                    height: 18
                    source: "qrc:/assets/icons/whatsapp.svg"
                    color: AppTheme.txtPrimary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("WhatsApp")
                    textFormat: Text.PlainText
                    font: AppTheme.font(14, 600)
                    color: AppTheme.txtPrimary
                }
            }
            MouseArea {
                id: whatsAppMouse
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: form.controller.openWhatsApp()
            }
        }

        PrimaryButton {
            objectName: "submitButton"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.preferredHeight: 48
            borderRadius: 8
            iconName: "send"
            text: qsTr("Submit")
            enabled: form.controller !== null && (form.controller.canSend || form.controller.submitting)
            contentComponent: form.controller !== null && form.controller.submitting ? submittingSpinner : null
            onClicked: form.controller.submit()
        }
    }

    Component {
        id: submittingSpinner
        LoaderArc {
            objectName: "submittingSpinner"
            width: 18
            height: 18
            strokeWidth: 2
            track: false
            color: AppTheme.white
            Accessible.name: qsTr("Submitting")
            NumberAnimation on value { from: 0; to: 1; duration: 1000; loops: Animation.Infinite }
        }
    }
}
