pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// The accounts that the outcomes the user picked still need: native ones connected in place,
// the others handed to the service's specialists once the user confirms. No back arrow; the
// skeleton while loading and while a walk with nothing to connect moves on.
RoutedPage {
    id: root

    required property OnboardingConditionalConnectController controller
    Connections {
        target: root.controller
        function onAssistedConfirmRequested() { assistedConfirm.open() }
    }
    Component.onCompleted: root.controller.start()

    OnboardingChromeShell {
        skip: root.controller.skipOptions
        anchors.fill: parent
        showBack: false
        progressStrip: OnboardingProgressStrip { controller: root.controller.progressStrip }

        Flickable {
            id: scroller
            objectName: "conditionalScroll"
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
                    visible: root.controller.view === OnboardingConditionalConnectController.Skeleton
                    width: parent.width
                    height: visible ? implicitHeight : 0
                }

                Column {
                    objectName: "conditionalError"
                    visible: root.controller.view === OnboardingConditionalConnectController.Error
                    width: parent.width
                    spacing: 12
                    topPadding: 48
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "We couldn't pull up the accounts you still need to connect."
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
                        objectName: "conditionalRetry"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Retry"
                        onClicked: root.controller.retry()
                    }
                }

                Column {
                    id: list
                    objectName: "conditionalList"
                    visible: root.controller.view === OnboardingConditionalConnectController.List
                    width: parent.width
                    spacing: 12

                    Text {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: "One last thing: these unlock what you asked for"
                        textFormat: Text.PlainText
                        font: AppTheme.font(26, 700, -0.2)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: "The outcomes you picked rely on these accounts. Connect them now and we can deliver everything you asked for end-to-end."
                        textFormat: Text.PlainText
                        font: AppTheme.bodyLarge
                        color: AppTheme.txtSecondary
                    }
                    Item { width: 1; height: 4 }

                    Repeater {
                        model: root.controller.tiles
                        delegate: OnboardingConnectTile {
                            id: tile
                            required property var modelData
                            required property int index
                            readonly property int status: tile.modelData.status
                            objectName: "gapTile_" + tile.index
                            width: list.width
                            glyphKind: tile.modelData.glyph === OnboardingConditionalConnectController.Logo ? 0
                                       : tile.modelData.glyph === OnboardingConditionalConnectController.Neutral ? 1 : 2
                            logoColour: tile.modelData.glyph === OnboardingConditionalConnectController.Logo
                                        ? tile.modelData.colour : AppTheme.transparent
                            iconAsset: tile.modelData.assisted ? "" : tile.modelData.iconAsset
                            glyphIcon: tile.modelData.glyphIcon
                            title: tile.modelData.title
                            rationale: tile.modelData.rationale
                            neededFor: tile.modelData.neededFor
                            statusLine: tile.modelData.statusLine
                            pillText: tile.status === OnboardingConditionalConnectController.Connected ? "Connected"
                                      : tile.status === OnboardingConditionalConnectController.Covered ? "Covered"
                                      : tile.status === OnboardingConditionalConnectController.OnIt ? "On it" : ""
                            pillPositive: tile.status !== OnboardingConditionalConnectController.Covered
                            busy: tile.status === OnboardingConditionalConnectController.Spinner
                            actionLabel: tile.modelData.assisted ? "Request setup" : "Connect"
                            actionEnabled: tile.modelData.actionEnabled
                            onActionClicked: {
                                if (tile.modelData.assisted) root.controller.askAssisted(tile.modelData.category)
                                else root.controller.connectProvider(tile.modelData.provider)
                            }
                        }
                    }

                    Column {
                        objectName: "conditionalFooter"
                        width: parent.width
                        topPadding: 8
                        spacing: 8
                        Text {
                            objectName: "conditionalHint"
                            visible: root.controller.hintShown
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: "Wire each account so we can deliver what you asked for. If now isn't the moment, skip and we'll nudge you later."
                            textFormat: Text.PlainText
                            font: AppTheme.bodySmall
                            color: AppTheme.txtTertiary
                        }
                        Row {
                            anchors.right: parent.right
                            spacing: 8
                            TextActionButton {
                                objectName: "conditionalSkip"
                                anchors.verticalCenter: parent.verticalCenter
                                enabled: !root.controller.submitting
                                text: "Skip for now"
                                onClicked: root.controller.skip()
                            }
                            PrimaryButton {
                                objectName: "conditionalContinue"
                                enabled: root.controller.canContinue
                                text: root.controller.submitting ? "Saving..." : "Continue"
                                onClicked: root.controller.continueOnboarding()
                            }
                        }
                    }
                }
            }
        }
    }

    ElegantConfirmDialog {
        id: assistedConfirm
        objectName: "assistedConfirm"
        title: "Get help connecting"
        body: "We'll send a request so a specialist can reach out and help you get this set up."
        confirmLabel: "Yes, send for me"
        cancelLabel: "Not now"
        onFinished: result => root.controller.answerAssisted(result === true)
    }
}
