pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Reports

// "/mentions": the ad-hoc mentions dossier an administrator orders for any subject. Everyone
// else sees a notice. The form is validated on submit; every decision is the controller's.
RoutedPage {
    id: root
    objectName: "mentionsDossierPage"
    background: Rectangle { color: AppTheme.bg }

    // Made by the route, with what it reads.
    required property MentionsDossierRequestController controller

    Component.onCompleted: root.controller.start()

    component FormLabel: Text {
        textFormat: Text.PlainText
        color: AppTheme.txtSecondary
        font: AppTheme.font(13, 600)
    }
    component FormField: ElegantTextField {
        Layout.fillWidth: true
    }

    AppScaffold {
        id: scaffold
        anchors.fill: parent
        title: qsTr("Mentions Dossier")
        showBackButton: true
        fullWidth: true

        ColumnLayout {
            objectName: "dossierNotice"
            visible: !root.controller.isAdmin
            anchors.centerIn: parent
            width: Math.min(420, parent.width - 48)
            spacing: 10
            Icon { Layout.alignment: Qt.AlignHCenter; name: "lock"; size: 40; color: AppTheme.txtTertiary }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Admin tool")
                textFormat: Text.PlainText
                color: AppTheme.txtPrimary
                font: AppTheme.font(18, 700)
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Ad-hoc mention dossiers can only be triggered by administrators. Reach out if you need one generated for a meeting.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: AppTheme.txtSecondary
                font: AppTheme.bodyMedium
            }
        }

        Flickable {
            id: scroller
            objectName: "dossierForm"
            visible: root.controller.isAdmin
            anchors.fill: parent
            clip: true
            contentHeight: centred.implicitHeight + 48
            ScrollBar.vertical: ThinScrollBar {}

            CenteredOnDesktop {
                id: centred
                y: 16
                width: scroller.width
                maxWidth: 820
                margin: 96

                ColumnLayout {
                    x: 16
                    width: centred.contentWidth - 32
                    spacing: 12

                    PageIntroCard {
                        Layout.fillWidth: true
                        pageKey: "mentions"
                        eyebrow: qsTr("Generate a one-off")
                        title: qsTr("Mentions dossier")
                        description: qsTr("Admin tool. Pick a Subject and I'll search news and social across the chosen regions, write up the highlights with sentiment, and email a PDF to whoever needs it.")
                        example: qsTr("the dossier for Priya before tomorrow's investor meeting, sent to the comms team.")
                    }
                    Text {
                        text: qsTr("Request a real-time mentions report")
                        textFormat: Text.PlainText
                        color: AppTheme.txtPrimary
                        font: AppTheme.font(17, 700)
                    }
                    Text {
                        objectName: "dossierExplanation"
                        Layout.fillWidth: true
                        text: root.controller.explanation
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(13, 400)
                    }
                    FormLabel { text: qsTr("Subject name") }
                    FormField {
                        objectName: "dossierSubject"
                        hint: qsTr("e.g. Priya Raman, Ostrel, NHAI")
                        text: root.controller.subject
                        errorText: root.controller.subjectError
                        onTextEdited: value => root.controller.subject = value
                    }
                    FormLabel { text: qsTr("Recipient email") }
                    FormField {
                        objectName: "dossierRecipient"
                        hint: qsTr("name@example.com")
                        inputMethodHints: Qt.ImhEmailCharactersOnly
                        text: root.controller.recipient
                        errorText: root.controller.recipientError
                        onTextEdited: value => root.controller.recipient = value
                    }
                    FormLabel { text: qsTr("Aliases (comma-separated, optional)") }
                    FormField {
                        objectName: "dossierAliases"
                        hint: qsTr("Other names, brand variations, abbreviations")
                        text: root.controller.aliases
                        onTextEdited: value => root.controller.aliases = value
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        ColumnLayout {
                            Layout.fillWidth: true
                            FormLabel { text: qsTr("Twitter handle (optional)") }
                            FormField {
                                objectName: "dossierTwitter"
                                hint: qsTr("@handle")
                                text: root.controller.twitter
                                onTextEdited: value => root.controller.twitter = value
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            FormLabel { text: qsTr("LinkedIn handle (optional)") }
                            FormField {
                                objectName: "dossierLinkedin"
                                hint: qsTr("username or profile slug")
                                text: root.controller.linkedin
                                onTextEdited: value => root.controller.linkedin = value
                            }
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        ColumnLayout {
                            Layout.fillWidth: true
                            FormLabel { text: qsTr("Regions (comma-separated)") }
                            FormField {
                                objectName: "dossierRegions"
                                hint: qsTr("IN, US, GB")
                                text: root.controller.regions
                                onTextEdited: value => root.controller.regions = value
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            FormLabel { text: qsTr("Languages (comma-separated)") }
                            FormField {
                                objectName: "dossierLanguages"
                                hint: qsTr("en, hi, te")
                                text: root.controller.languages
                                onTextEdited: value => root.controller.languages = value
                            }
                        }
                    }
                    FormLabel { text: qsTr("Look-back window") }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 8
                        Repeater {
                            model: root.controller.periods
                            delegate: Rectangle {
                                id: chip
                                required property var modelData
                                readonly property bool selected: root.controller.period === modelData.value
                                objectName: "dossierPeriod_" + modelData.value
                                width: chipText.implicitWidth + 24
                                height: 32
                                radius: 16
                                color: chip.selected ? AppTheme.accent : AppTheme.bgSecondary
                                Text {
                                    id: chipText
                                    anchors.centerIn: parent
                                    text: chip.modelData.label
                                    textFormat: Text.PlainText
                                    color: chip.selected ? AppTheme.onAccent : AppTheme.txtPrimary
                                    font: AppTheme.font(13, 600)
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: root.controller.period = chip.modelData.value
                                }
                            }
                        }
                    }
                    PrimaryButton {
                        objectName: "dossierSubmit"
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        text: root.controller.submitting ? "" : qsTr("Request dossier")
                        enabled: !root.controller.submitting
                        contentComponent: root.controller.submitting ? busy : null
                        onClicked: root.controller.submit()
                        Component {
                            id: busy
                            CircularLoader { size: 18; strokeWidth: 2; color: AppTheme.onAccent }
                        }
                    }
                }
            }
        }
    }
}
