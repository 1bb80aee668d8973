pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// The accounts the assistant may read, connected in place: the identity card above the list,
// one tile per recommended account, the LinkedIn page to read when the account manages several,
// then "Continue" and the skip. Loading, the error view with Retry and the empty view come from
// the controller's view state.
RoutedPage {
    id: root

    required property OnboardingConnectController controller
    Component.onCompleted: root.controller.start()

    Component {
        id: tileDelegate
        OnboardingConnectTile {
            id: tile
            required property var modelData
            objectName: "connectTile_" + tile.modelData.provider
            width: list.width
            glyphKind: tile.modelData.hasLogo ? 0 : 2
            logoColour: tile.modelData.hasLogo ? tile.modelData.colour : AppTheme.transparent
            iconAsset: tile.modelData.iconAsset
            title: tile.modelData.name
            badgeText: tile.modelData.badge === OnboardingConnectController.Required ? "Required"
                       : tile.modelData.badge === OnboardingConnectController.Group ? "One of these is enough"
                       : tile.modelData.badge === OnboardingConnectController.Recommended ? "Recommended" : ""
            badgeTone: tile.modelData.badge === OnboardingConnectController.Required ? ElegantTone.Warning : ElegantTone.Info
            badgeAccent: tile.modelData.badge === OnboardingConnectController.Recommended
            rationale: tile.modelData.rationale
            pillText: tile.modelData.trailing === OnboardingConnectController.Connected ? "Connected" : ""
            busy: tile.modelData.trailing === OnboardingConnectController.Spinner
            actionEnabled: tile.modelData.connectEnabled
            captionShown: tile.modelData.caption
            caption: "Reading your recent posts now."
            onActionClicked: root.controller.connectProvider(tile.modelData.provider)
        }
    }

    OnboardingChromeShell {
        skip: root.controller.skipOptions
        anchors.fill: parent
        showBack: true
        backAction: () => root.controller.back()
        progressStrip: OnboardingProgressStrip { controller: root.controller.progressStrip }

        Flickable {
            id: scroller
            objectName: "connectScroll"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: content.implicitHeight + 64
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThinScrollBar {}

            Column {
                id: content
                y: 32
                width: Math.min(scroller.width - 48, 1008)
                x: (scroller.width - width) / 2

                OnboardingSkeleton {
                    visible: root.controller.view === OnboardingConnectController.Loading
                    width: parent.width
                    height: visible ? implicitHeight : 0
                }

                Column {
                    objectName: "connectError"
                    visible: root.controller.view === OnboardingConnectController.Error
                    width: parent.width
                    spacing: 12
                    topPadding: 48
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "We couldn't pull up your accounts to connect yet."
                        textFormat: Text.PlainText
                        font: AppTheme.font(18, 700, 0)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        text: root.controller.errorText
                        textFormat: Text.PlainText
                        font: AppTheme.bodyMedium
                        color: AppTheme.txtSecondary
                    }
                    PrimaryButton {
                        objectName: "connectRetry"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Retry"
                        onClicked: root.controller.retry()
                    }
                }

                Column {
                    objectName: "connectEmpty"
                    visible: root.controller.view === OnboardingConnectController.Empty
                    width: parent.width
                    spacing: 12
                    topPadding: 48
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "Nothing to connect right now. We'll wire accounts in when we need them."
                        textFormat: Text.PlainText
                        font: AppTheme.font(18, 700, 0)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "Keep going. When an account is needed to deliver an outcome you picked, we'll ask for it then."
                        textFormat: Text.PlainText
                        font: AppTheme.bodyMedium
                        color: AppTheme.txtSecondary
                    }
                    PrimaryButton {
                        objectName: "connectKeepGoing"
                        anchors.horizontalCenter: parent.horizontalCenter
                        enabled: !root.controller.submitting
                        text: "Keep going"
                        onClicked: root.controller.skip()
                    }
                }

                Column {
                    id: list
                    objectName: "connectList"
                    visible: root.controller.view === OnboardingConnectController.List
                    width: parent.width
                    spacing: 12

                    Text {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: "Let's make sure I've got you right"
                        textFormat: Text.PlainText
                        font: AppTheme.font(26, 700, -0.2)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: "Let me read your accounts to learn about you."
                        textFormat: Text.PlainText
                        font: AppTheme.bodyLarge
                        color: AppTheme.txtSecondary
                    }
                    Item { width: 1; height: 4 }
                    IdentityVerifyCard {
                        objectName: "connectIdentityCard"
                        controller: root.controller.identityCard
                        width: parent.width
                    }
                    Text {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: "Which of these do you use?"
                        textFormat: Text.PlainText
                        font: AppTheme.font(17, 700, 0)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: "Connect the ones you use. I'll start learning from these right away."
                        textFormat: Text.PlainText
                        font: AppTheme.bodyMedium
                        color: AppTheme.txtSecondary
                    }

                    Repeater {
                        model: root.controller.tilesAbovePicker
                        delegate: tileDelegate
                    }

                    ElegantCard {
                        id: picker
                        objectName: "companyPicker"
                        visible: root.controller.pickerShown
                        width: parent.width
                        padding: 16
                        spacing: 10

                        Row {
                            visible: root.controller.pickerForm === OnboardingConnectController.Confirmed
                            spacing: 8
                            Icon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "check"
                                size: 16
                                color: AppTheme.successClr
                            }
                            Text {
                                objectName: "companyConfirmed"
                                anchors.verticalCenter: parent.verticalCenter
                                text: root.controller.confirmedLine
                                textFormat: Text.PlainText
                                font: AppTheme.font(14, 600, 0)
                                color: AppTheme.txtPrimary
                            }
                        }
                        Rectangle {
                            visible: root.controller.pickerForm === OnboardingConnectController.Fetching
                            implicitWidth: 220
                            implicitHeight: 14
                            radius: 7
                            color: AppTheme.shimmerBg
                        }
                        Text {
                            Layout.fillWidth: true
                            visible: root.controller.pickerForm === OnboardingConnectController.Choosing
                            wrapMode: Text.Wrap
                            text: "Which LinkedIn page should I read?"
                            textFormat: Text.PlainText
                            font: AppTheme.font(15, 700, 0)
                            color: AppTheme.txtPrimary
                        }
                        Text {
                            Layout.fillWidth: true
                            visible: root.controller.pickerForm === OnboardingConnectController.Choosing
                            wrapMode: Text.Wrap
                            text: "I'll read this page's posts to learn your voice and track what's resonating."
                            textFormat: Text.PlainText
                            font: AppTheme.bodySmall
                            color: AppTheme.txtSecondary
                        }
                        Flow {
                            Layout.fillWidth: true
                            visible: root.controller.pickerForm === OnboardingConnectController.Choosing
                            spacing: 8
                            Repeater {
                                model: root.controller.companyOptions
                                delegate: Rectangle {
                                    id: chip
                                    required property var modelData
                                    objectName: "companyChip_" + chip.modelData.slug
                                    implicitWidth: chipRow.implicitWidth + 24
                                    implicitHeight: 34
                                    radius: height / 2
                                    color: chip.modelData.selected ? AppTheme.withOpacity(AppTheme.accent, 0.08) : AppTheme.bgCard
                                    border.width: 1
                                    border.color: chip.modelData.selected ? AppTheme.withOpacity(AppTheme.accent, 0.32) : AppTheme.bdrLight
                                    Behavior on color { ColorAnimation { duration: 150 } }
                                    Row {
                                        id: chipRow
                                        anchors.centerIn: parent
                                        spacing: 6
                                        Icon {
                                            visible: !chip.modelData.isCompany
                                            anchors.verticalCenter: parent.verticalCenter
                                            name: "user"
                                            size: 14
                                            color: AppTheme.txtSecondary
                                        }
                                        Text {
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: chip.modelData.displayName
                                            textFormat: Text.PlainText
                                            font: AppTheme.font(13, chip.modelData.selected ? 600 : 400, 0)
                                            color: AppTheme.txtPrimary
                                        }
                                        ElegantToneChip {
                                            visible: chip.modelData.isCompany
                                            anchors.verticalCenter: parent.verticalCenter
                                            label: "Page"
                                            tone: ElegantTone.Neutral
                                        }
                                    }
                                    MouseArea {
                                        anchors.fill: parent
                                        cursorShape: Qt.PointingHandCursor
                                        onClicked: root.controller.selectCompany(chip.modelData.slug)
                                    }
                                }
                            }
                        }
                        Text {
                            objectName: "companyError"
                            Layout.fillWidth: true
                            visible: root.controller.pickerForm === OnboardingConnectController.Choosing
                                     && root.controller.companyError.length > 0
                            wrapMode: Text.Wrap
                            text: root.controller.companyError
                            textFormat: Text.PlainText
                            font: AppTheme.bodySmall
                            color: AppTheme.schemeError
                        }
                        PrimaryButton {
                            objectName: "companyConfirm"
                            Layout.alignment: Qt.AlignRight
                            visible: root.controller.pickerForm === OnboardingConnectController.Choosing
                            enabled: root.controller.canConfirmCompany
                            text: root.controller.companySaving ? "Saving…" : "Confirm"
                            onClicked: root.controller.confirmCompany()
                        }
                    }

                    Repeater {
                        model: root.controller.tilesBelowPicker
                        delegate: tileDelegate
                    }

                    Column {
                        objectName: "connectFooter"
                        width: parent.width
                        topPadding: 8
                        spacing: 8
                        Text {
                            objectName: "continueHint"
                            anchors.right: parent.right
                            visible: root.controller.continueHint.length > 0
                            width: Math.min(implicitWidth, parent.width)
                            horizontalAlignment: Text.AlignRight
                            wrapMode: Text.Wrap
                            text: root.controller.continueHint
                            textFormat: Text.PlainText
                            font: AppTheme.bodySmall
                            color: AppTheme.txtTertiary
                        }
                        PrimaryButton {
                            objectName: "connectContinue"
                            anchors.right: parent.right
                            enabled: root.controller.canContinue
                            text: root.controller.submitting ? "Saving…" : "Continue"
                            onClicked: root.controller.continueOnboarding()
                        }
                        TextActionButton {
                            objectName: "connectSkip"
                            anchors.horizontalCenter: parent.horizontalCenter
                            enabled: !root.controller.submitting
                            text: "Skip for now, I'll connect later"
                            onClicked: root.controller.skip()
                        }
                    }
                }
            }
        }
    }
}
