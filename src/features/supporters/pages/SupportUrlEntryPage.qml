pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Supporters

// "/support/enter": a pasted support link (or its slug) looked up, and its join page opened.
RoutedPage {
    id: root
    objectName: "supportUrlEntryPage"
    required property SupportUrlEntryController controller
    background: Rectangle { color: AppTheme.bg }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 56
            Layout.leftMargin: 8
            spacing: 8
            ShellIconButton {
                objectName: "entryBack"
                width: 40; height: 40
                iconName: "arrowLeft"
                iconSize: 20
                iconColor: AppTheme.txtPrimary
                onTapped: root.controller.leave()
            }
            Text {
                text: qsTr("Support someone")
                font: AppTheme.font(18, 700)
                color: AppTheme.txtPrimary
            }
            Item { Layout.fillWidth: true }
        }
        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: column.implicitHeight + 48
            clip: true
            ColumnLayout {
                id: column
                x: (parent.width - width) / 2
                y: 24
                width: Math.min(parent.width - 48, 520)
                spacing: 16
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Paste the link they sent you.")
                    wrapMode: Text.Wrap
                    font: AppTheme.font(24, 700)
                    color: AppTheme.txtPrimary
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("The person you want to support shared a link with you. Paste it here and we will take you to their page.")
                    wrapMode: Text.Wrap
                    font: AppTheme.font(15)
                    color: AppTheme.txtSecondary
                }
                ElegantCard {
                    Layout.fillWidth: true
                    padding: 16
                    ColumnLayout {
                        width: parent.width
                        spacing: 8
                        Text {
                            text: qsTr("Support link")
                            font: AppTheme.font(13, 600)
                            color: AppTheme.txtSecondary
                        }
                        TextField {
                            id: field
                            objectName: "supportLinkField"
                            Layout.fillWidth: true
                            focus: true
                            placeholderText: root.controller.hint
                            inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                            text: root.controller.text
                            onTextEdited: root.controller.text = text
                            onAccepted: root.controller.submit()
                            Component.onCompleted: forceActiveFocus()
                        }
                        Text {
                            objectName: "supportLinkError"
                            Layout.fillWidth: true
                            visible: root.controller.errorText !== ""
                            text: root.controller.errorText
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: AppTheme.font(13)
                            color: AppTheme.criticalRed
                        }
                    }
                }
                PrimaryButton {
                    objectName: "supportLinkContinue"
                    Layout.fillWidth: true
                    text: root.controller.resolving ? qsTr("Looking up\u2026") : qsTr("Continue")
                    enabled: !root.controller.resolving
                    onClicked: root.controller.submit()
                }
            }
        }
    }
}
