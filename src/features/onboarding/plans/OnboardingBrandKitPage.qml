pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// The optional brand step: a name, a logo, up to three colours and a voice, saved as the user's
// brand kit, or skipped. A shimmer while the default kit is read, the error view with "Try again"
// when it could not be read; a done card at the end.
RoutedPage {
    id: root

    OnboardingBrandKitController {
        id: controller
        objectName: "onboardingBrandKitController"
        onLogoPickerRequested: logoDialog.open()
    }
    Component.onCompleted: controller.start()

    FileDialog {
        id: logoDialog
        objectName: "logoDialog"
        fileMode: FileDialog.OpenFile
        nameFilters: ["Images (*.png *.jpg *.jpeg *.svg *.webp)"]
        onAccepted: controller.logoChosen(logoDialog.selectedFile)
    }

    // A bar whose light band sits at the controller's three stops.
    component ShimmerBlock: Rectangle {
        id: block
        property var stops: [0, 0.5, 1]
        radius: 6
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: block.stops[0]; color: AppTheme.shimmerBg }
            GradientStop { position: block.stops[1]; color: AppTheme.shimmerHl }
            GradientStop { position: block.stops[2]; color: AppTheme.shimmerBg }
        }
    }

    component FormField: ElegantTextField {
        id: field
        required property FormTextHolder holder
        Layout.fillWidth: true
        text: field.holder.text
        inputMethodHints: field.maxLines > 1 ? Qt.ImhMultiLine : Qt.ImhNone
        onTextEdited: value => field.holder.text = value
    }

    OnboardingChromeShell {
        anchors.fill: parent
        showBack: controller.showBack
        backAction: () => controller.goBack()
        progressStrip: OnboardingProgressStrip {}

        Flickable {
            id: scroller
            objectName: "brandKitScroll"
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
                spacing: 12

                Column {
                    objectName: "brandKitShimmer"
                    visible: controller.view === OnboardingBrandKitController.Shimmer
                    width: parent.width
                    spacing: 12
                    ShimmerBlock { width: 240; height: 28; stops: controller.shimmerStops }
                    ShimmerBlock { width: Math.min(parent.width, 420); height: 14; stops: controller.shimmerStops }
                    ElegantCard {
                        width: parent.width
                        padding: 20
                        spacing: 12
                        ShimmerBlock { Layout.fillWidth: true; Layout.preferredHeight: 40; stops: controller.shimmerStops }
                        ShimmerBlock { Layout.fillWidth: true; Layout.preferredHeight: 40; stops: controller.shimmerStops }
                        ShimmerBlock { Layout.fillWidth: true; Layout.preferredHeight: 40; stops: controller.shimmerStops }
                    }
                }

                // The default kit could not be read: the user may have one, so no form (and no
                // save) until it is read.
                FriendlyErrorView {
                    objectName: "brandKitLoadError"
                    visible: controller.view === OnboardingBrandKitController.LoadFailed
                    width: parent.width
                    title: controller.loadFailedTitle
                    message: controller.loadFailedText
                    canRetry: true
                    onRetry: controller.retryLoad()
                }

                ElegantCard {
                    objectName: "brandKitDone"
                    visible: controller.view === OnboardingBrandKitController.Done
                    width: parent.width
                    padding: 24
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        Rectangle {
                            implicitWidth: 32
                            implicitHeight: 32
                            radius: 16
                            color: AppTheme.successClr
                            Icon { anchors.centerIn: parent; name: "check"; size: 18; color: AppTheme.white }
                        }
                        Text {
                            objectName: "brandKitDoneText"
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            text: controller.doneText
                            textFormat: Text.PlainText
                            font: AppTheme.bodyLarge
                            color: AppTheme.txtPrimary
                        }
                    }
                }

                Column {
                    id: form
                    objectName: "brandKitForm"
                    visible: controller.view === OnboardingBrandKitController.Form
                    width: parent.width
                    spacing: 12

                    Text {
                        width: form.width
                        text: "Your brand kit"
                        textFormat: Text.PlainText
                        font: AppTheme.font(26, 700, -0.2)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        width: form.width
                        wrapMode: Text.Wrap
                        text: "Optional. Give me your logo, colors, and voice and I'll keep your drafts on-brand. You can add this anytime from Setup."
                        textFormat: Text.PlainText
                        font: AppTheme.bodyLarge
                        color: AppTheme.txtSecondary
                    }
                    ElegantCard {
                        width: form.width
                        padding: 20
                        spacing: 10

                        ElegantSectionLabel { text: "Name" }
                        FormField { objectName: "brandKitName"; holder: controller.name; hint: "e.g. Acme Inc." }

                        ElegantSectionLabel { Layout.topMargin: 8; text: "Logo" }
                        Rectangle {
                            objectName: "logoZone"
                            Layout.fillWidth: true
                            implicitHeight: 52
                            radius: 8
                            color: AppTheme.bgSecondary
                            border.width: 1
                            border.color: AppTheme.bdrLight
                            opacity: controller.uploading ? 0.7 : 1
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 14
                                anchors.rightMargin: 14
                                spacing: 10
                                Icon {
                                    name: controller.logoUploaded ? "circleCheck" : "plus"
                                    size: 18
                                    color: controller.logoUploaded ? AppTheme.successClr : AppTheme.txtSecondary
                                }
                                Text {
                                    objectName: "logoText"
                                    Layout.fillWidth: true
                                    elide: Text.ElideRight
                                    text: controller.logoText
                                    textFormat: Text.PlainText
                                    font: AppTheme.bodyMedium
                                    color: AppTheme.txtPrimary
                                }
                                CircularLoader {
                                    visible: controller.uploading
                                    size: 16
                                    strokeWidth: 2
                                    color: AppTheme.accent
                                }
                                Icon {
                                    visible: !controller.uploading
                                    name: "chevronRight"
                                    size: 16
                                    color: AppTheme.txtTertiary
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                enabled: !controller.uploading
                                cursorShape: Qt.PointingHandCursor
                                onClicked: controller.pickLogo()
                            }
                        }

                        ElegantSectionLabel { Layout.topMargin: 8; text: "Colors" }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 10
                            FormField { objectName: "brandKitPrimary"; holder: controller.primary; hint: "Primary #D97548" }
                            FormField { objectName: "brandKitSecondary"; holder: controller.secondary; hint: "Secondary #1A1A1A" }
                            FormField { objectName: "brandKitAccent"; holder: controller.accent; hint: "Accent #E94560" }
                        }

                        ElegantSectionLabel { Layout.topMargin: 8; text: "Voice" }
                        FormField {
                            objectName: "brandKitVoice"
                            holder: controller.voice
                            hint: "Warm, direct, no jargon..."
                            maxLines: 3
                        }
                    }

                    ElegantAdvisoryCard {
                        objectName: "brandKitError"
                        visible: controller.errorText.length > 0
                        width: form.width
                        label: "Error"
                        body: controller.errorText
                        tone: ElegantTone.Critical
                    }

                    Row {
                        anchors.right: parent.right
                        spacing: 8
                        TextActionButton {
                            objectName: "brandKitSkip"
                            anchors.verticalCenter: parent.verticalCenter
                            enabled: !controller.saving
                            text: "Skip for now"
                            onClicked: controller.skip()
                        }
                        PrimaryButton {
                            objectName: "brandKitSave"
                            enabled: !controller.saving
                            // While saving, a small spinner in place of the text.
                            text: controller.saving ? " " : "Save and continue"
                            onClicked: controller.save()
                            CircularLoader {
                                objectName: "brandKitSaving"
                                anchors.centerIn: parent
                                visible: controller.saving
                                size: 18
                                strokeWidth: 2
                                color: AppTheme.onAccent
                            }
                        }
                    }
                }
            }
        }
    }
}
