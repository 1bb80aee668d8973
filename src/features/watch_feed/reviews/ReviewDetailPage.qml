pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.WatchFeed

// "/reviews/:provider/:reviewId": one review, its published reply, and the drafted reply with
// its three decisions. The controller holds the editor's text; typing redraws nothing.
RoutedPage {
    id: root
    objectName: "reviewDetailPage"
    required property ReviewDetailController controller
    background: Rectangle { color: AppTheme.bg }
    Component.onCompleted: root.controller.start()
    readonly property bool loaded: root.controller.viewState === ReviewDetailController.Loaded

    AppScaffold {
        anchors.fill: parent
        title: root.controller.frameTitle
        showBackButton: root.loaded
        fullWidth: true

        ReviewDetailSkeleton {
            anchors.fill: parent
            visible: root.controller.viewState === ReviewDetailController.Loading
        }

        Text {
            objectName: "reviewUnavailable"
            anchors.centerIn: parent
            visible: root.controller.viewState === ReviewDetailController.Unavailable
            text: root.controller.errorText.length > 0 ? root.controller.errorText : qsTr("Review not found.")
            textFormat: Text.PlainText
            color: AppTheme.txtSecondary
            font: AppTheme.font(15, 400)
        }

        Flickable {
            id: scroller
            anchors.fill: parent
            visible: root.loaded
            contentHeight: column.implicitHeight + 40
            clip: true
            readonly property real side: Math.max(24, (width - 800) / 2)

            ColumnLayout {
                id: column
                x: scroller.side
                y: 20
                width: scroller.width - 2 * scroller.side
                spacing: 12

                ElegantCard {
                    objectName: "reviewHeader"
                    Layout.fillWidth: true
                    padding: 16
                    spacing: 10
                    accent: AppTheme.toneColor(root.controller.accentTone)
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        Item {
                            Layout.preferredWidth: 36
                            Layout.preferredHeight: 36
                            TintedImage {
                                id: logoImage
                                anchors.fill: parent
                                visible: root.controller.logo.length > 0
                                source: root.controller.logo.length > 0 ? "qrc:/" + root.controller.logo : ""
                                color: AppTheme.txtSecondary
                            }
                            Icon {
                                anchors.centerIn: parent
                                // The generic review icon, also where the provider's picture is missing.
                                visible: root.controller.logo.length === 0 || !logoImage.ready
                                name: "star"
                                size: 28
                                color: AppTheme.txtSecondary
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Row {
                                Text {
                                    objectName: "reviewStars"
                                    text: root.controller.filledStars
                                    textFormat: Text.PlainText
                                    color: AppTheme.txtPrimary
                                    font: AppTheme.font(16, 500)
                                }
                                Text {
                                    text: root.controller.emptyStars
                                    textFormat: Text.PlainText
                                    color: AppTheme.txtTertiary
                                    font: AppTheme.font(16, 500)
                                }
                                Text {
                                    objectName: "reviewRating"
                                    leftPadding: 8
                                    text: root.controller.ratingText
                                    textFormat: Text.PlainText
                                    color: AppTheme.txtPrimary
                                    font: AppTheme.font(16, 500)
                                }
                            }
                            Text {
                                Layout.fillWidth: true
                                text: root.controller.headerLine
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: AppTheme.txtSecondary
                                font: AppTheme.font(13, 400)
                            }
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        visible: root.controller.reviewTitle.length > 0
                        text: root.controller.reviewTitle
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: AppTheme.txtPrimary
                        font: AppTheme.font(18, 700)
                    }
                    Text {
                        Layout.fillWidth: true
                        visible: root.controller.byline.length > 0
                        text: root.controller.byline
                        textFormat: Text.PlainText
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(13, 400)
                    }
                    TextActionButton {
                        objectName: "reviewOpenOn"
                        visible: root.controller.openOnText.length > 0
                        text: root.controller.openOnText
                        iconName: "link"
                        textColor: AppTheme.accent
                        onClicked: root.controller.openOnProvider()
                    }
                }

                ElegantSectionLabel { Layout.fillWidth: true; text: qsTr("What I am seeing") }
                ElegantCard {
                    objectName: "reviewBody"
                    Layout.fillWidth: true
                    padding: 16
                    spacing: 10
                    Text {
                        Layout.fillWidth: true
                        text: root.controller.bodyText.length > 0 ? root.controller.bodyText : qsTr("Star rating only — no review text.")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        lineHeight: 1.5
                        font.pixelSize: 16
                        font.italic: root.controller.bodyText.length === 0
                        color: root.controller.bodyText.length > 0 ? AppTheme.txtPrimary : AppTheme.txtSecondary
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 1
                        visible: root.controller.hasReply
                        color: AppTheme.dividerClr
                    }
                    RowLayout {
                        visible: root.controller.hasReply
                        spacing: 8
                        ElegantToneChip { label: qsTr("Replied"); tone: ElegantTone.Success }
                        Text {
                            text: root.controller.replyDate
                            textFormat: Text.PlainText
                            color: AppTheme.txtSecondary
                            font: AppTheme.font(13, 400)
                        }
                    }
                    Text {
                        objectName: "reviewReply"
                        Layout.fillWidth: true
                        visible: root.controller.hasReply
                        text: root.controller.replyText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: AppTheme.txtPrimary
                        font: AppTheme.font(15, 400)
                    }
                }

                ElegantSectionLabel {
                    Layout.fillWidth: true
                    visible: root.controller.nextStep !== ReviewDetailController.None
                    text: qsTr("What I would do next")
                }
                ElegantCard {
                    objectName: "reviewDraft"
                    Layout.fillWidth: true
                    visible: root.controller.nextStep === ReviewDetailController.Draft
                    padding: 16
                    spacing: 12
                    TextArea {
                        id: editor
                        objectName: "reviewDraftEditor"
                        Layout.fillWidth: true
                        Layout.minimumHeight: 4 * font.pixelSize * 1.4
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        placeholderText: qsTr("Edit the draft reply…")
                        enabled: root.controller.editorEnabled
                        color: AppTheme.txtPrimary
                        font: AppTheme.font(15, 400)
                        background: Rectangle { radius: 8; color: AppTheme.withOpacity(AppTheme.warningClr, 0.08) }
                        onTextChanged: if (text !== root.controller.draftText) root.controller.setDraftText(text)
                        Component.onCompleted: editor.text = root.controller.draftText
                        Connections {
                            target: root.controller
                            function onDraftReplaced() { editor.text = root.controller.draftText }
                        }
                    }
                    Flow {
                        Layout.fillWidth: true
                        visible: root.controller.mayAct
                        spacing: 8
                        PrimaryButton {
                            objectName: "reviewApprove"
                            text: qsTr("Approve & post")
                            enabled: !root.controller.busy
                            onClicked: root.controller.approve()
                        }
                        TextActionButton {
                            objectName: "reviewRegenerate"
                            text: qsTr("Regenerate")
                            iconName: "refresh"
                            enabled: !root.controller.busy
                            textColor: root.controller.busy ? AppTheme.txtTertiary : AppTheme.accent
                            onClicked: root.controller.regenerate()
                        }
                        TextActionButton {
                            objectName: "reviewSkip"
                            text: qsTr("Skip")
                            enabled: !root.controller.busy
                            textColor: root.controller.busy ? AppTheme.txtTertiary : AppTheme.txtSecondary
                            onClicked: root.controller.skip()
                        }
                    }
                    Text {
                        objectName: "reviewViewOnly"
                        Layout.fillWidth: true
                        visible: !root.controller.mayAct
                        text: qsTr("View only — ask the owner to approve or edit this draft.")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(14, 400)
                    }
                }
                ElegantCard {
                    objectName: "reviewNoDraft"
                    Layout.fillWidth: true
                    visible: root.controller.nextStep === ReviewDetailController.NoDraftHint
                    padding: 16
                    Text {
                        Layout.fillWidth: true
                        text: qsTr("No reply drafted — the assistant skipped this one.")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(14, 400)
                    }
                }
            }
        }
    }
}
