pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// The server-led question interview of one onboarding step and substep: the loading
// placeholder, the error with "Retry", the question with its way of answering (option chips,
// the text form or the account connection card), the free-text box, and the done view with what
// was taken from the answers. Everything it shows comes from its controller; done() tells the
// host page that the interview is over.
Item {
    id: root
    objectName: "onboardingQACard"
    // Made by the page's controller, which gives it the step and substep.
    required property OnboardingQACardController controller
    readonly property OnboardingQACardController card: root.controller

    signal done()

    implicitHeight: body.implicitHeight

    Component.onCompleted: root.controller.open()
    Connections {
        target: root.controller
        function onDone() { root.done() }
    }

    Column {
        id: body
        width: root.width
        spacing: 0

        // Loading: the placeholder with its line.
        Column {
            objectName: "qaLoading"
            visible: root.card.view === OnboardingQACardController.Loading
            width: parent.width
            spacing: 12
            Text {
                width: parent.width
                text: "Looking you up first. This takes about twenty seconds."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium
                color: AppTheme.txtSecondary
            }
            Rectangle { width: 220; height: 18; radius: 4; color: AppTheme.shimmerBg }
            Rectangle { width: 160; height: 14; radius: 4; color: AppTheme.shimmerBg }
            Row {
                spacing: 8
                Repeater {
                    model: [96, 120, 80]
                    delegate: Rectangle {
                        id: block
                        required property int modelData
                        width: block.modelData
                        height: 36
                        radius: 18
                        color: AppTheme.shimmerBg
                    }
                }
            }
        }

        // An error, with "Retry" on the right.
        Item {
            objectName: "qaError"
            visible: root.card.view === OnboardingQACardController.Error
            width: parent.width
            height: visible ? Math.max(errorLine.implicitHeight, retry.implicitHeight) : 0
            Text {
                id: errorLine
                objectName: "qaErrorText"
                anchors.left: parent.left
                anchors.right: retry.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: root.card.errorText.length > 0 ? root.card.errorText : "Something went wrong"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium
                color: AppTheme.criticalRed
            }
            TextActionButton {
                id: retry
                objectName: "qaRetry"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "Retry"
                onClicked: root.card.fetchNext()
            }
        }

        // Done: "All set", the summary and up to four rows.
        Column {
            objectName: "qaDone"
            visible: root.card.view === OnboardingQACardController.Done
            width: parent.width
            spacing: 12
            Row {
                spacing: 8
                Icon {
                    name: "circleCheck"
                    size: 22
                    color: AppTheme.successClr
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    objectName: "qaAllSet"
                    text: "All set"
                    textFormat: Text.PlainText
                    font: AppTheme.font(18, 600, 0)
                    color: AppTheme.txtPrimary
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Text {
                objectName: "qaSummary"
                width: parent.width
                visible: root.card.summary.length > 0
                text: root.card.summary
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium
                color: AppTheme.txtPrimary
            }
            Text {
                visible: root.card.doneRows.length > 0
                text: "Here's what I'll work from:"
                textFormat: Text.PlainText
                font: AppTheme.font(13, 600, 0)
                color: AppTheme.txtSecondary
            }
            Repeater {
                model: root.card.doneRows
                delegate: Row {
                    id: doneRow
                    required property var modelData
                    required property int index
                    objectName: "qaDoneRow_" + doneRow.index
                    width: body.width
                    spacing: 8
                    Text {
                        width: 112
                        text: doneRow.modelData.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: AppTheme.bodySmall
                        color: AppTheme.txtSecondary
                    }
                    Text {
                        width: doneRow.width - 120
                        text: doneRow.modelData.value
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: AppTheme.bodySmall
                        color: AppTheme.txtPrimary
                    }
                }
            }
        }

        // The question.
        Column {
            objectName: "qaQuestion"
            visible: root.card.view === OnboardingQACardController.Question
            width: parent.width
            spacing: 12
            Text {
                objectName: "qaQuestionText"
                width: parent.width
                text: root.card.question
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(18, 600, 0)
                color: AppTheme.txtPrimary
            }
            Text {
                objectName: "qaRationale"
                width: parent.width
                visible: root.card.rationale.length > 0
                text: root.card.rationale
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.bodySmall
                color: AppTheme.txtSecondary
            }

            // Option chips.
            Flow {
                objectName: "qaChips"
                visible: root.card.answer === OnboardingQACardController.Chips
                width: parent.width
                spacing: 8
                Repeater {
                    model: root.card.chips
                    delegate: Rectangle {
                        id: chip
                        required property var modelData
                        required property int index
                        objectName: "qaChip_" + chip.index
                        readonly property bool selected: chip.modelData.selected
                        width: chipLabel.implicitWidth + 28
                        height: 36
                        radius: 18
                        color: chip.selected ? AppTheme.schemePrimary : AppTheme.bgSecondary
                        border.width: chip.selected ? 0 : 1
                        border.color: AppTheme.bdrLight
                        Behavior on color { ColorAnimation { duration: 120 } }
                        Text {
                            id: chipLabel
                            anchors.centerIn: parent
                            text: chip.modelData.text
                            textFormat: Text.PlainText
                            font: AppTheme.font(14, chip.selected ? 600 : 400, 0)
                            color: chip.selected ? AppTheme.schemeOnPrimary : AppTheme.txtPrimary
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: !root.card.submitting
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.card.tapChip(chip.index)
                        }
                    }
                }
            }

            // The text form.
            OnboardingInputField {
                objectName: root.card.textFormId
                visible: root.card.answer === OnboardingQACardController.Text
                width: parent.width
                label: "Your answer"
                field: root.card.textField
                lines: 3
                busy: root.card.submitting
                submitLabel: "Continue"
                onSubmitted: text => root.card.submitText(text)
            }

            // The account connection root.card.
            Column {
                objectName: "qaConnect"
                visible: root.card.answer === OnboardingQACardController.Connect
                width: parent.width
                spacing: 8
                Rectangle {
                    objectName: "qaUnsupportedProvider"
                    visible: !root.card.providerKnown
                    width: parent.width
                    height: unsupported.implicitHeight + 24
                    radius: 8
                    color: AppTheme.errorBg
                    Text {
                        id: unsupported
                        x: 12
                        y: 12
                        width: parent.width - 24
                        text: "Unsupported provider: " + root.card.providerWord
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: AppTheme.bodyMedium
                        color: AppTheme.criticalRed
                    }
                }
                Rectangle {
                    objectName: "qaConnectRow"
                    visible: root.card.providerKnown
                    width: parent.width
                    height: connectRow.implicitHeight + 24
                    radius: 10
                    color: AppTheme.bgCard
                    border.width: 1
                    border.color: AppTheme.bdrLight
                    Row {
                        id: connectRow
                        x: 12
                        y: 12
                        width: parent.width - 24
                        spacing: 12
                        Rectangle {
                            width: 44
                            height: 44
                            radius: 10
                            color: root.card.providerColor.length > 0 ? root.card.providerColor : AppTheme.black
                            anchors.verticalCenter: parent.verticalCenter
                            Image {
                                objectName: "qaProviderMark"
                                anchors.centerIn: parent
                                width: 22
                                height: 22
                                sourceSize.width: 44
                                sourceSize.height: 44
                                fillMode: Image.PreserveAspectFit
                                source: root.card.providerMark.length > 0 ? "qrc:/" + root.card.providerMark : ""
                            }
                        }
                        Column {
                            width: connectRow.width - 44 - connectButton.width - 24
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            Text {
                                width: parent.width
                                text: "Connect with " + root.card.providerName
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: AppTheme.font(15, 600, 0)
                                color: AppTheme.txtPrimary
                            }
                            Text {
                                objectName: "qaConnectLine"
                                width: parent.width
                                text: root.card.connectLine
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: AppTheme.bodySmall
                                color: AppTheme.txtSecondary
                            }
                        }
                        PrimaryButton {
                            id: connectButton
                            objectName: "qaConnectButton"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.card.browserOpened ? "Open again" : "Connect"
                            enabled: !root.card.submitting
                            onClicked: root.card.openConnect()
                        }
                    }
                }
                Text {
                    objectName: "qaConnectError"
                    visible: root.card.connectError.length > 0
                    width: parent.width
                    text: root.card.connectError
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.bodySmall
                    color: AppTheme.criticalRed
                }
                Item {
                    visible: root.card.providerKnown && root.card.browserOpened
                    width: parent.width
                    height: visible ? connected.height : 0
                    PrimaryButton {
                        id: connected
                        objectName: "qaConnected"
                        anchors.right: parent.right
                        width: Math.max(implicitWidth, 160)
                        text: root.card.submitting ? "" : "I've connected " + root.card.providerName
                        enabled: !root.card.submitting
                        onClicked: root.card.confirmConnected()
                        OnboardingMiniSpinner { anchors.centerIn: parent; visible: root.card.submitting }
                    }
                }
            }

            // The free-text affordance.
            TextActionButton {
                objectName: "qaTellMe"
                visible: root.card.freeTextShown && !root.card.tellMeOpen
                iconName: "pencil"
                text: "Tell me more — type it yourself"
                enabled: !root.card.submitting
                onClicked: root.card.openTellMe()
            }
            Column {
                objectName: "qaTellMeBox"
                visible: root.card.freeTextShown && root.card.tellMeOpen
                width: parent.width
                spacing: 8
                Rectangle {
                    width: parent.width
                    height: 3 * 22 + 20
                    radius: 8
                    color: AppTheme.bgCard
                    border.width: 1
                    border.color: tellMe.activeFocus ? AppTheme.accent : AppTheme.bdrLight
                    ScrollView {
                        anchors.fill: parent
                        TextArea {
                            id: tellMe
                            objectName: "qaTellMeField"
                            wrapMode: TextEdit.Wrap
                            textFormat: TextEdit.PlainText
                            readOnly: root.card.submitting
                            placeholderText: "Share more in your own words…"
                            placeholderTextColor: AppTheme.txtTertiary
                            font: AppTheme.bodyMedium
                            color: AppTheme.txtPrimary
                            background: null
                            text: root.card.tellMeText
                            onTextChanged: if (text !== root.card.tellMeText) root.card.tellMeText = text
                        }
                    }
                }
                Item {
                    width: parent.width
                    height: send.height
                    PrimaryButton {
                        id: send
                        objectName: "qaSend"
                        anchors.right: parent.right
                        text: "Send"
                        enabled: root.card.canSend
                        onClicked: root.card.sendTellMe()
                    }
                }
            }

            // The footer of select questions.
            PrimaryButton {
                objectName: "qaContinue"
                visible: root.card.footerShown
                width: Math.max(implicitWidth, 120)
                text: root.card.submitting ? "" : "Continue"
                enabled: root.card.canContinue
                onClicked: root.card.continueWithPicks()
                OnboardingMiniSpinner { anchors.centerIn: parent; visible: root.card.submitting }
            }
        }
    }
}
