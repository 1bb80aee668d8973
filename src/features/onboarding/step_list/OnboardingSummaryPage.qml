pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// The summary of a finished step-list onboarding: the success card with its badges, the steps,
// the supporter card with its QR code and link, and the way home; the error view with "Retry"
// and "Continue Anyway".
RoutedPage {
    id: root
    background: Rectangle { color: AppTheme.bg }

    required property OnboardingSummaryController controller
    Component.onCompleted: root.controller.start()

    function stateColour(state: int): color {
        if (state === OnboardingSummaryController.Done) return AppTheme.successClr
        if (state === OnboardingSummaryController.Failed) return AppTheme.criticalRed
        return AppTheme.txtSecondary
    }

    OnboardingStepListSkeleton {
        visible: root.controller.view === OnboardingSummaryController.Loading
        y: 32
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(root.width - 32, 560)
        count: 5
    }

    Column {
        objectName: "summaryError"
        visible: root.controller.view === OnboardingSummaryController.Error
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        spacing: 12
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64
            height: 64
            radius: 32
            color: AppTheme.errorBg
            Icon { anchors.centerIn: parent; name: "circleX"; size: 30; color: AppTheme.criticalRed }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Could not load summary"
            textFormat: Text.PlainText
            font: AppTheme.font(20, 600, 0)
            color: AppTheme.txtPrimary
        }
        Text {
            objectName: "summaryErrorText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.controller.errorText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium
            color: AppTheme.txtSecondary
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            CleanButton {
                objectName: "summaryRetry"
                text: "Retry"
                variant: CleanButtonVariant.Secondary
                onClicked: root.controller.retry()
            }
            PrimaryButton {
                objectName: "summaryContinueAnyway"
                text: "Continue Anyway"
                onClicked: root.controller.goHome()
            }
        }
    }

    Flickable {
        id: scroller
        objectName: "summaryContent"
        visible: root.controller.view === OnboardingSummaryController.Content
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: content.implicitHeight + 64
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ThinScrollBar {}

        Column {
            id: content
            y: 32
            width: Math.min(scroller.width - 32, 560)
            x: (scroller.width - width) / 2
            spacing: 24

            Column {
                width: parent.width
                spacing: 12
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 72
                    height: 72
                    radius: 36
                    color: AppTheme.successBg
                    Icon { anchors.centerIn: parent; name: "partyPopper"; size: 34; color: AppTheme.successClr }
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "You're all set!"
                    textFormat: Text.PlainText
                    font: AppTheme.font(24, 700, 0)
                    color: AppTheme.successClr
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "Your account has been configured and is ready to use."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.bodyMedium
                    color: AppTheme.txtSecondary
                }
                Row {
                    objectName: "summaryBadges"
                    visible: root.controller.hasSummary
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 8
                    ElegantToneChip {
                        objectName: "summaryRateBadge"
                        label: root.controller.rateText
                        tone: root.controller.rateTone === 2 ? ElegantTone.Success
                            : root.controller.rateTone === 1 ? ElegantTone.Warning : ElegantTone.Critical
                    }
                    ElegantToneChip {
                        objectName: "summaryStepsBadge"
                        label: root.controller.stepsText
                    }
                    ElegantToneChip {
                        objectName: "summaryDurationBadge"
                        visible: root.controller.durationText.length > 0
                        label: root.controller.durationText
                    }
                }
            }

            Column {
                objectName: "summarySteps"
                visible: root.controller.steps.length > 0
                width: parent.width
                spacing: 8
                Text {
                    text: "SETUP SUMMARY"
                    textFormat: Text.PlainText
                    font: AppTheme.sectionLabel
                    color: AppTheme.txtSecondary
                }
                Repeater {
                    model: root.controller.steps
                    delegate: Rectangle {
                        id: stepRow
                        required property var modelData
                        required property int index
                        objectName: "summaryStep_" + stepRow.index
                        width: content.width
                        height: stepText.implicitHeight + 24
                        radius: 10
                        color: AppTheme.bgCard
                        border.width: 1
                        border.color: AppTheme.bdrLight
                        Icon {
                            x: 14
                            anchors.verticalCenter: parent.verticalCenter
                            size: 18
                            name: stepRow.modelData.state === OnboardingSummaryController.Done ? "circleCheck"
                                : stepRow.modelData.state === OnboardingSummaryController.Failed ? "circleX"
                                : stepRow.modelData.state === OnboardingSummaryController.Skipped ? "skipForward" : "clock"
                            color: root.stateColour(stepRow.modelData.state)
                        }
                        Column {
                            id: stepText
                            x: 44
                            width: parent.width - 44 - stepLabel.width - 28
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            Text {
                                width: parent.width
                                text: stepRow.modelData.title
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: AppTheme.font(14, 500, 0)
                                color: AppTheme.txtPrimary
                            }
                            Text {
                                width: parent.width
                                visible: stepRow.modelData.message.length > 0
                                text: stepRow.modelData.message
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: AppTheme.bodySmall
                                color: AppTheme.txtSecondary
                            }
                        }
                        Rectangle {
                            id: stepLabel
                            objectName: "summaryStepLabel"
                            anchors.right: parent.right
                            anchors.rightMargin: 14
                            anchors.verticalCenter: parent.verticalCenter
                            width: labelText.implicitWidth + 16
                            height: 24
                            radius: 12
                            color: stepRow.modelData.state === OnboardingSummaryController.Done ? AppTheme.successBg
                                 : stepRow.modelData.state === OnboardingSummaryController.Failed ? AppTheme.errorBg : AppTheme.bgSecondary
                            Text {
                                id: labelText
                                anchors.centerIn: parent
                                text: stepRow.modelData.label
                                textFormat: Text.PlainText
                                font: AppTheme.font(12, 600, 0)
                                color: root.stateColour(stepRow.modelData.state)
                            }
                        }
                    }
                }
            }

            Column {
                objectName: "supporterCard"
                visible: root.controller.hasSupporterCard
                width: parent.width
                spacing: 8
                Text {
                    text: "YOUR SUPPORTER CARD"
                    textFormat: Text.PlainText
                    font: AppTheme.sectionLabel
                    color: AppTheme.txtSecondary
                }
                Rectangle {
                    width: parent.width
                    height: supporterColumn.implicitHeight + 32
                    radius: 12
                    color: AppTheme.bgCard
                    border.width: 1
                    border.color: AppTheme.bdrLight
                    Column {
                        id: supporterColumn
                        x: 16
                        y: 16
                        width: parent.width - 32
                        spacing: 12
                        Text {
                            width: parent.width
                            text: "Share this QR code to grow your supporter base"
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: AppTheme.bodyMedium
                            color: AppTheme.txtPrimary
                        }
                        Rectangle {
                            visible: root.controller.hasQr
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 216
                            height: 216
                            radius: 8
                            color: AppTheme.white
                            border.width: 1
                            border.color: AppTheme.bdrLight
                            SupporterQrImage {
                                id: qr
                                objectName: "supporterQr"
                                anchors.fill: parent
                                anchors.margins: 8
                                source: root.controller.qrText
                                visible: qr.valid
                            }
                            Rectangle {
                                objectName: "supporterQrPlaceholder"
                                visible: !qr.valid
                                anchors.centerIn: parent
                                width: 200
                                height: 200
                                color: AppTheme.bgSecondary
                                Icon { anchors.centerIn: parent; name: "qrCode"; size: 48; color: AppTheme.txtTertiary }
                            }
                        }
                        Row {
                            width: parent.width
                            spacing: 8
                            Text {
                                objectName: "supportLink"
                                width: parent.width - 32
                                anchors.verticalCenter: parent.verticalCenter
                                text: root.controller.supportLink
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: AppTheme.bodySmall
                                color: AppTheme.txtSecondary
                            }
                            Icon {
                                objectName: "supportLinkCopy"
                                name: "copy"
                                size: 20
                                width: 24
                                height: 24
                                color: AppTheme.schemePrimary
                                anchors.verticalCenter: parent.verticalCenter
                                MouseArea {
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: root.controller.copyLink()
                                }
                            }
                        }
                    }
                }
            }

            PrimaryButton {
                objectName: "summaryContinue"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Continue to Dashboard"
                iconName: "chevronRight"
                onClicked: root.controller.goHome()
            }
        }
    }
}
