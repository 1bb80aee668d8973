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

    required property OnboardingBrandKitController controller
    Connections {
        target: root.controller
        function onLogoPickerRequested() { logoDialog.open() }
    }
    Component.onCompleted: root.controller.start()

    FileDialog {
        id: logoDialog
        objectName: "logoDialog"
        fileMode: FileDialog.OpenFile
        nameFilters: ["Images (*.png *.jpg *.jpeg *.svg *.webp)"]
        onAccepted: root.controller.logoChosen(logoDialog.selectedFile)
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
        skip: root.controller.skipOptions
        anchors.fill: parent
        showBack: root.controller.showBack
        backAction: () => root.controller.goBack()
        progressStrip: OnboardingProgressStrip { controller: root.controller.progressStrip }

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
                    visible: root.controller.view === OnboardingBrandKitController.Shimmer
                    width: parent.width
                    spacing: 12
                    ShimmerBlock { width: 240; height: 28; stops: root.controller.shimmerStops }
                    ShimmerBlock { width: Math.min(parent.width, 420); height: 14; stops: root.controller.shimmerStops }
                    ElegantCard {
                        width: parent.width
                        padding: 20
                        spacing: 12
                        ShimmerBlock { Layout.fillWidth: true; Layout.preferredHeight: 40; stops: root.controller.shimmerStops }
                        ShimmerBlock { Layout.fillWidth: true; Layout.preferredHeight: 40; stops: root.controller.shimmerStops }
                        ShimmerBlock { Layout.fillWidth: true; Layout.preferredHeight: 40; stops: root.controller.shimmerStops }
                    }
                }

                // The default kit could not be read: the user may have one, so no form (and no
                // save) until it is read.
                FriendlyErrorView {
                    objectName: "brandKitLoadError"
                    visible: root.controller.view === OnboardingBrandKitController.LoadFailed
                    width: parent.width
                    title: root.controller.loadFailedTitle
                    message: root.controller.loadFailedText
                    canRetry: true
                    onRetry: root.controller.retryLoad()
                }

                ElegantCard {
                    objectName: "brandKitDone"
                    visible: root.controller.view === OnboardingBrandKitController.Done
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
                            text: root.controller.doneText
                            textFormat: Text.PlainText
                            font: AppTheme.bodyLarge
                            color: AppTheme.txtPrimary
                        }
                    }
                }

                Column {
                    id: form
                    objectName: "brandKitForm"
                    visible: root.controller.view === OnboardingBrandKitController.Form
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
                        FormField { objectName: "brandKitName"; holder: root.controller.name; hint: "e.g. Acme Inc." }

                        ElegantSectionLabel { Layout.topMargin: 8; text: "Logo" }
                        Rectangle {
                            objectName: "logoZone"
                            Layout.fillWidth: true
                            implicitHeight: 52
                            radius: 8
                            color: AppTheme.bgSecondary
                            border.width: 1
                            border.color: AppTheme.bdrLight
                            opacity: root.controller.uploading ? 0.7 : 1
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 14
                                anchors.rightMargin: 14
                                spacing: 10
                                Icon {
                                    name: root.controller.logoUploaded ? "circleCheck" : "plus"
                                    size: 18
                                    color: root.controller.logoUploaded ? AppTheme.successClr : AppTheme.txtSecondary
                                }
                                Text {
                                    objectName: "logoText"
                                    Layout.fillWidth: true
                                    elide: Text.ElideRight
                                    text: root.controller.logoText
                                    textFormat: Text.PlainText
                                    font: AppTheme.bodyMedium
                                    color: AppTheme.txtPrimary
                                }
                                CircularLoader {
                                    visible: root.controller.uploading
                                    size: 16
                                    strokeWidth: 2
                                    color: AppTheme.accent
                                }
                                Icon {
                                    visible: !root.controller.uploading
                                    name: "chevronRight"
                                    size: 16
                                    color: AppTheme.txtTertiary
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                enabled: !root.controller.uploading
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.controller.pickLogo()
                            }
                        }

                        ElegantSectionLabel { Layout.topMargin: 8; text: "Colors" }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 10
                            FormField { objectName: "brandKitPrimary"; holder: root.controller.primary; hint: "Primary #D97548" }
                            FormField { objectName: "brandKitSecondary"; holder: root.controller.secondary; hint: "Secondary #1A1A1A" }
                            FormField { objectName: "brandKitAccent"; holder: root.controller.accent; hint: "Accent #E94560" }
                        }

                        ElegantSectionLabel { Layout.topMargin: 8; text: "Voice" }
                        FormField {
                            objectName: "brandKitVoice"
                            holder: root.controller.voice
                            hint: "Warm, direct, no jargon..."
                            maxLines: 3
                        }
                    }

                    ElegantAdvisoryCard {
                        objectName: "brandKitError"
                        visible: root.controller.errorText.length > 0
                        width: form.width
                        label: "Error"
                        body: root.controller.errorText
                        tone: ElegantTone.Critical
                    }

                    Row {
                        anchors.right: parent.right
                        spacing: 8
                        TextActionButton {
                            objectName: "brandKitSkip"
                            anchors.verticalCenter: parent.verticalCenter
                            enabled: !root.controller.saving
                            text: "Skip for now"
                            onClicked: root.controller.skip()
                        }
                        PrimaryButton {
                            objectName: "brandKitSave"
                            enabled: !root.controller.saving
                            // While saving, a small spinner in place of the text.
                            text: root.controller.saving ? " " : "Save and continue"
                            onClicked: root.controller.save()
                            CircularLoader {
                                objectName: "brandKitSaving"
                                anchors.centerIn: parent
                                visible: root.controller.saving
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
