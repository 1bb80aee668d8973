pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Chat
import Morvane.Composer
import Morvane.Onboarding

// The research substep's card: the hook strip over the skeleton (and the flavour strip) while
// loading, the error view with Retry, or the findings as chips to keep or drop, the free text
// with its mic, and Continue.
Item {
    id: root
    property ResearchConfirmCardState cardState: null
    // The rotation of its flavour strip, kept by the page's controller.
    required property OnboardingFlavorStripState flavorRotation
    readonly property int view: root.cardState ? root.cardState.view : ResearchConfirmCardState.Loading
    readonly property bool recording: root.cardState ? root.cardState.micState === ResearchMicState.Recording : false

    implicitWidth: 680
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: root.width

        PamperingHookStrip {
            width: column.width
            pills: root.cardState ? root.cardState.hookPills : []
        }

        DecoratedBox {
            id: surface
            objectName: "researchConfirmCard"
            width: column.width
            implicitHeight: (root.view === ResearchConfirmCardState.Loading ? loading.implicitHeight
                           : root.view === ResearchConfirmCardState.Error ? errorView.implicitHeight
                           : ready.implicitHeight) + 48
            height: surface.implicitHeight

            Column {
                id: loading
                objectName: "researchLoading"
                visible: root.view === ResearchConfirmCardState.Loading
                x: 24
                y: 24
                width: surface.width - 48
                spacing: 20
                OnboardingSkeleton {
                    anchors.horizontalCenter: parent.horizontalCenter
                }
                OnboardingFlavorStrip {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(520, loading.width)
                    lines: root.cardState ? root.cardState.flavorLines : []
                    lineRotation: root.flavorRotation
                    interval: 4000
                }
            }

            Column {
                id: errorView
                objectName: "researchError"
                visible: root.view === ResearchConfirmCardState.Error
                x: 24
                y: 24
                width: surface.width - 48
                spacing: 8
                Text {
                    width: errorView.width
                    wrapMode: Text.Wrap
                    text: root.cardState ? root.cardState.title : ""
                    textFormat: Text.PlainText
                    font: AppTheme.font(18, 600, 0)
                    color: AppTheme.txtPrimary
                }
                Text {
                    width: errorView.width
                    wrapMode: Text.Wrap
                    text: "We couldn't load this step right now."
                    textFormat: Text.PlainText
                    font: AppTheme.font(14, 400, 0.2)
                    color: AppTheme.txtSecondary
                }
                Text {
                    objectName: "researchErrorText"
                    width: errorView.width
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    text: root.cardState ? root.cardState.errorText : ""
                    textFormat: Text.PlainText
                    font: AppTheme.font(12, 400, 0.2)
                    color: AppTheme.txtTertiary
                }
                PrimaryButton {
                    objectName: "researchRetry"
                    anchors.right: errorView.right
                    height: 44
                    borderRadius: 8
                    text: "Retry"
                    onClicked: if (root.cardState) root.cardState.retry()
                }
            }

            Column {
                id: ready
                objectName: "researchReady"
                visible: root.view === ResearchConfirmCardState.Ready
                x: 24
                y: 24
                width: surface.width - 48
                spacing: 12

                Text {
                    width: ready.width
                    wrapMode: Text.Wrap
                    text: "Here's what we found about you"
                    textFormat: Text.PlainText
                    font: AppTheme.font(20, 600, 0)
                    color: AppTheme.txtPrimary
                }
                Text {
                    width: ready.width
                    wrapMode: Text.Wrap
                    text: "We did a quick web look-up to save you the typing. Tap chips to keep, untap to drop."
                    textFormat: Text.PlainText
                    font: AppTheme.font(14, 400, 0.2)
                    color: AppTheme.txtSecondary
                }
                Text {
                    objectName: "researchIntro"
                    visible: text.length > 0
                    width: ready.width
                    wrapMode: Text.Wrap
                    text: root.cardState ? root.cardState.introLine : ""
                    textFormat: Text.PlainText
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                    font.italic: true
                    color: AppTheme.txtSecondary
                }
                Text {
                    visible: root.cardState ? root.cardState.hasCandidates : false
                    width: ready.width
                    text: "What we found. Tap to keep what's right"
                    textFormat: Text.PlainText
                    font: AppTheme.font(13, 600, 0.2)
                    color: AppTheme.txtPrimary
                }
                Flow {
                    id: chips
                    visible: root.cardState ? root.cardState.hasCandidates : false
                    width: ready.width
                    spacing: 8
                    Repeater {
                        model: root.cardState ? root.cardState.candidates : []
                        delegate: Rectangle {
                            id: chip
                            required property var modelData
                            readonly property bool picked: chip.modelData.picked === true
                            objectName: "research-candidate-" + chip.modelData.id
                            width: chipText.implicitWidth + 24
                            height: chipText.implicitHeight + 12
                            radius: height / 2
                            color: chip.picked ? AppTheme.accent : AppTheme.bgSecondary
                            border.width: chip.picked ? 0 : 1
                            border.color: AppTheme.bdrLight
                            Behavior on color { ColorAnimation { duration: 150 } }
                            Text {
                                id: chipText
                                anchors.centerIn: parent
                                text: chip.modelData.label
                                textFormat: Text.PlainText
                                font: AppTheme.font(13, chip.picked ? 600 : 400, 0.2)
                                color: chip.picked ? AppTheme.onAccent : AppTheme.txtPrimary
                            }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: if (root.cardState) root.cardState.toggleCandidate(chip.modelData.id)
                            }
                        }
                    }
                }
                Text {
                    objectName: "researchNoSignal"
                    visible: root.cardState ? root.cardState.noSignal : false
                    width: ready.width
                    wrapMode: Text.Wrap
                    text: "We couldn't find some basics: hometown, birth year, current role. If those matter to you, drop them in below."
                    textFormat: Text.PlainText
                    font: AppTheme.font(13, 400, 0.2)
                    color: AppTheme.txtSecondary
                }
                Text {
                    objectName: "researchTextLabel"
                    width: ready.width
                    text: root.cardState && root.cardState.hasCandidates ? "Anything we missed?" : "Tell us what you'd like us to know"
                    textFormat: Text.PlainText
                    font: AppTheme.font(13, 600, 0.2)
                    color: AppTheme.txtPrimary
                }
                Rectangle {
                    id: box
                    width: ready.width
                    readonly property real lineHeightPx: field.font.pixelSize * 1.4
                    height: Math.min(Math.max(field.implicitHeight, box.lineHeightPx * 3), box.lineHeightPx * 6) + 24
                    radius: 8
                    color: AppTheme.bgCard
                    border.width: 1
                    border.color: AppTheme.bdrLight

                    VoiceDictationWaveform {
                        objectName: "researchWaveform"
                        service: root.cardState ? root.cardState.dictationService : null
                        visible: root.recording
                        x: 12
                        width: box.width - 24 - mic.width - 8
                        height: 24
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 12
                    }
                    ScrollView {
                        visible: !root.recording
                        x: 12
                        y: 12
                        width: box.width - 24 - mic.width - 8
                        height: box.height - 24
                        clip: true
                        TextArea {
                            id: field
                            objectName: "research-free-text"
                            padding: 0
                            background: null
                            wrapMode: TextEdit.Wrap
                            textFormat: TextEdit.PlainText
                            font: AppTheme.bodyMedium
                            color: AppTheme.txtPrimary
                            placeholderText: root.cardState && root.cardState.hasCandidates
                                             ? "Add anything else worth knowing, or tap the mic to dictate."
                                             : "Tell us in your own words, or tap the mic to dictate."
                            placeholderTextColor: AppTheme.txtTertiary
                            text: root.cardState ? root.cardState.freeText : ""
                            onTextChanged: if (root.cardState && text !== root.cardState.freeText) root.cardState.freeText = text
                        }
                    }
                    Item {
                        id: mic
                        objectName: "researchMic"
                        readonly property int micState: root.cardState ? root.cardState.micState : ResearchMicState.Idle
                        width: 32
                        height: 32
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 8
                        CircularLoader {
                            anchors.centerIn: parent
                            visible: mic.micState === ResearchMicState.Busy
                            size: 16
                            strokeWidth: 2
                            color: AppTheme.accent
                        }
                        Icon {
                            anchors.centerIn: parent
                            visible: mic.micState !== ResearchMicState.Busy
                            name: mic.micState === ResearchMicState.Recording ? "close" : "mic"
                            size: 18
                            color: mic.micState === ResearchMicState.Idle ? AppTheme.txtTertiary : AppTheme.accent
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: if (root.cardState) root.cardState.toggleMic()
                        }
                    }
                }
                PrimaryButton {
                    objectName: "researchContinue"
                    anchors.right: ready.right
                    height: 44
                    borderRadius: 8
                    enabled: root.cardState ? !root.cardState.saving : false
                    text: root.cardState && root.cardState.saving ? "Saving…" : "Continue"
                    onClicked: if (root.cardState) root.cardState.submit()
                }
            }
        }
    }
}
