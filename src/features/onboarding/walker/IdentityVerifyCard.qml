pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// Who the service thinks the user is, before it researches them: confirmed with "Yes, that's
// me", or completed with a few words of context. Takes no space while loading, without a hint
// and once done; `confirmed` tells the host once the card has hidden.
Item {
    id: root
    property string title
    property string subtitle
    // Made by the page's controller, which keeps it.
    required property IdentityVerifyCardController controller
    readonly property IdentityVerifyCardController card: root.controller
    signal confirmed()

    visible: root.card.shown
    implicitWidth: 480
    implicitHeight: root.card.shown ? box.implicitHeight + 16 : 0

    // The card reads its hint once it is shown (unless its host gave one).
    Component.onCompleted: root.controller.open()
    Connections {
        target: root.controller
        function onConfirmed() { root.confirmed() }
    }

    Component {
        id: spinner
        OnboardingMiniSpinner {}
    }

    ElegantCard {
        id: box
        objectName: "identityCard"
        width: parent.width
        padding: 20
        spacing: 12

        Text {
            Layout.fillWidth: true
            visible: root.title.length > 0
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(20, 700, 0)
            color: AppTheme.txtPrimary
        }
        Text {
            Layout.fillWidth: true
            visible: root.subtitle.length > 0
            text: root.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium
            color: AppTheme.txtSecondary
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: hintRows.implicitHeight + 24
            radius: 8
            color: AppTheme.bgSecondary
            Column {
                id: hintRows
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 6
                Repeater {
                    model: root.card.rows
                    delegate: Row {
                        id: hintRow
                        required property var modelData
                        required property int index
                        objectName: "identityRow_" + hintRow.index
                        width: hintRows.width
                        Text {
                            width: 80
                            text: hintRow.modelData.label
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: AppTheme.font(12, 600, 0)
                            color: AppTheme.txtTertiary
                        }
                        Text {
                            width: hintRow.width - 80
                            text: hintRow.modelData.value
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: AppTheme.bodyMedium
                            color: AppTheme.txtPrimary
                        }
                    }
                }
            }
        }
        ElegantTextField {
            objectName: "identityContextField"
            Layout.fillWidth: true
            visible: root.card.editing
            enabled: !root.card.submitting
            minLines: 2
            maxLines: 4
            hint: "Your name, what you do, and a link if you have one."
            errorText: root.card.contextError
            text: root.card.contextText
            onTextEdited: text => root.card.contextText = text
        }
        Row {
            Layout.alignment: Qt.AlignRight
            visible: root.card.editing
            spacing: 8
            TextActionButton {
                objectName: "identityCancel"
                enabled: !root.card.submitting
                text: "Cancel"
                onClicked: root.card.cancelContext()
            }
            PrimaryButton {
                objectName: "identityLookMeUp"
                enabled: !root.card.submitting
                text: root.card.submitting ? "" : "Look me up"
                contentComponent: root.card.submitting ? spinner : null
                onClicked: root.card.submitContext()
            }
        }
        PrimaryButton {
            objectName: "identityConfirm"
            Layout.fillWidth: true
            visible: root.card.confirmOffered
            enabled: !root.card.submitting
            text: "Yes, that's me"
            onClicked: root.card.confirm()
        }
        TextActionButton {
            objectName: "identityAddContext"
            Layout.alignment: Qt.AlignHCenter
            visible: !root.card.editing
            text: "Add more context"
            textColor: AppTheme.accent
            onClicked: root.card.addContext()
        }
    }
}
