pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// The module picker: the skeleton while the catalogue loads, the error view with Retry, or the
// hook strip over the card of outcome sections, each a block of rows the user ticks, and
// Continue. While `inputBlocked` is set the card stays visible and takes no pointer input.
Item {
    id: root
    property ModulePickerCardState cardState: null
    property bool inputBlocked: false
    readonly property int view: root.cardState ? root.cardState.view : ModulePickerCardState.Loading

    implicitWidth: 720
    implicitHeight: root.view === ModulePickerCardState.Ready ? ready.implicitHeight
                  : root.view === ModulePickerCardState.Error ? errorView.implicitHeight + 48
                  : loading.implicitHeight

    OnboardingSkeleton {
        id: loading
        objectName: "modulePickerLoading"
        visible: root.view === ModulePickerCardState.Loading
        anchors.horizontalCenter: parent.horizontalCenter
    }

    Column {
        id: errorView
        objectName: "modulePickerError"
        visible: root.view === ModulePickerCardState.Error
        y: 24
        width: root.width
        spacing: 12
        Text {
            width: errorView.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "I couldn't load the setup options. Please try again."
            textFormat: Text.PlainText
            font: AppTheme.font(14, 400, 0.2)
            color: AppTheme.txtSecondary
        }
        TextActionButton {
            objectName: "modulePickerRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Retry"
            onClicked: if (root.cardState) root.cardState.load()
        }
    }

    Column {
        id: ready
        visible: root.view === ModulePickerCardState.Ready
        width: root.width
        enabled: !root.inputBlocked && !(root.cardState && root.cardState.inputBlocked)

        PamperingHookStrip {
            width: ready.width
            pills: root.cardState ? root.cardState.hookPills : []
        }

        DecoratedBox {
            id: surface
            objectName: "modulePickerBody"
            width: ready.width
            implicitHeight: body.implicitHeight + 48
            height: surface.implicitHeight

            Column {
                id: body
                x: 24
                y: 24
                width: surface.width - 48
                spacing: 20

                Column {
                    width: body.width
                    spacing: 6
                    Text {
                        objectName: "modulePickerTitle"
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: "Here's what I've set up to work on for you"
                        textFormat: Text.PlainText
                        font: AppTheme.font(20, 600, 0)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: "These power the outcomes you picked. Toggle anything."
                        textFormat: Text.PlainText
                        font: AppTheme.font(14, 400, 0.2)
                        color: AppTheme.txtSecondary
                    }
                }

                Repeater {
                    model: root.cardState ? root.cardState.sections : []
                    delegate: Column {
                        id: section
                        required property var modelData
                        objectName: "modulePickerSection"
                        width: body.width
                        spacing: 8
                        Text {
                            objectName: "modulePickerSectionTitle"
                            width: section.width
                            text: section.modelData.title
                            textFormat: Text.PlainText
                            font: AppTheme.font(12, 600, 0.8)
                            color: AppTheme.txtTertiary
                        }
                        Rectangle {
                            id: block
                            width: section.width
                            height: rows.implicitHeight
                            radius: 8
                            clip: true
                            color: AppTheme.bgCard
                            border.width: 1
                            border.color: AppTheme.bdrLight
                            Column {
                                id: rows
                                width: block.width
                                Repeater {
                                    model: section.modelData.rows
                                    delegate: ModulePickerRow {
                                        required property var modelData
                                        width: rows.width
                                        row: modelData
                                        onToggled: if (root.cardState) root.cardState.togglePick(modelData.id)
                                        onExpandToggled: if (root.cardState) root.cardState.toggleExpand(modelData.id)
                                        onNoteEdited: text => { if (root.cardState) root.cardState.setNote(modelData.id, text) }
                                    }
                                }
                            }
                        }
                    }
                }

                PrimaryButton {
                    objectName: "modulePickerContinue"
                    anchors.right: body.right
                    height: 44
                    borderRadius: 8
                    text: "Continue"
                    enabled: root.cardState ? root.cardState.canContinue : false
                    onClicked: if (root.cardState) root.cardState.continuePressed()
                }
            }
        }
    }
}
