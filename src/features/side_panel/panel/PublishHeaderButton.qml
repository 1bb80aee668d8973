pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.SidePanel

// "Publish" and its sheet: where the drafts should go (only connected platforms can be ticked)
// and an optional note. The action sends the request into the artifact's conversation.
GridToolButton {
    id: root
    objectName: "publishHeaderAction"
    // The frame's action, over what the panel has open.
    required property PublishHeaderAction action

    iconName: "send"
    tooltip: "Publish"
    enabled: !!root.action && root.action.enabled
    onTapped: root.action.open()

    Popup {
        id: sheetPopup
        objectName: "publishSheet"
        readonly property PublishSheetModel sheet: root.action ? root.action.sheet : null
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(440, (parent ? parent.width : 440) - 32)
        modal: true
        padding: 24
        visible: sheetPopup.sheet !== null
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onClosed: root.action.dismiss()
        background: Rectangle {
            color: AppTheme.bgCard
            radius: 14
        }
        contentItem: ColumnLayout {
            spacing: 12
            Text {
                text: "Publish"
                textFormat: Text.PlainText
                font: AppTheme.font(13, 600)
                color: AppTheme.txtTertiary
            }
            Text {
                Layout.fillWidth: true
                text: "Where should this go?"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(18, 600)
                color: AppTheme.txtPrimary
            }
            Text {
                Layout.fillWidth: true
                text: "Pick where to send this. I'll draft a post for each and bring them back for you to review before anything goes out."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium
                color: AppTheme.txtSecondary
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: platforms.implicitHeight
                radius: 10
                clip: true
                color: AppTheme.bgCard
                border.width: 0.5
                border.color: AppTheme.bdrLight
                Column {
                    id: platforms
                    width: parent.width
                    // Placeholders while the connected accounts load.
                    Repeater {
                        model: sheetPopup.sheet && sheetPopup.sheet.loading ? sheetPopup.sheet.placeholderCount : 0
                        delegate: Item {
                            id: placeholderRow
                            required property int index
                            objectName: "publishPlaceholder" + placeholderRow.index
                            width: platforms.width
                            height: 52
                            Row {
                                anchors.verticalCenter: parent.verticalCenter
                                x: 14
                                spacing: 12
                                ShimmerLoader { blockWidth: 22; blockHeight: 22; availableWidth: 22 }
                                ShimmerLoader { anchors.verticalCenter: parent.verticalCenter; blockWidth: 140; blockHeight: 16; availableWidth: 140 }
                            }
                        }
                    }
                    Repeater {
                        model: sheetPopup.sheet && !sheetPopup.sheet.loading ? sheetPopup.sheet.rows : []
                        delegate: Rectangle {
                            id: platformRow
                            required property var modelData
                            objectName: "publish-platform-" + platformRow.modelData.key
                            width: platforms.width
                            height: 56
                            color: platformRow.modelData.selected ? AppTheme.withOpacity(AppTheme.accent, 0.06)
                                                                  : platformRow.modelData.striped ? AppTheme.bgSecondary : AppTheme.bgCard
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 14
                                anchors.rightMargin: 14
                                spacing: 12
                                Rectangle {
                                    objectName: "publishCheckbox"
                                    width: 22
                                    height: 22
                                    radius: 4
                                    color: platformRow.modelData.selected ? AppTheme.accent : AppTheme.transparent
                                    border.width: platformRow.modelData.selected ? 0 : 1.5
                                    border.color: !platformRow.modelData.connected ? AppTheme.bdrLight : AppTheme.bdrStrong
                                    Behavior on color { ColorAnimation { duration: 140 } }
                                    Icon {
                                        anchors.centerIn: parent
                                        visible: platformRow.modelData.selected
                                        name: "check"
                                        size: 14
                                        color: AppTheme.onAccent
                                    }
                                }
                                // The glyph's slot stays when a platform has none, so every
                                // label starts at the same place.
                                Item {
                                    implicitWidth: 18
                                    implicitHeight: 18
                                    Icon {
                                        anchors.centerIn: parent
                                        visible: platformRow.modelData.icon.length > 0
                                        name: platformRow.modelData.key
                                        size: 18
                                        color: platformRow.modelData.connected ? AppTheme.txtSecondary : AppTheme.txtTertiary
                                    }
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    Text {
                                        text: platformRow.modelData.label
                                        textFormat: Text.PlainText
                                        font: AppTheme.font(14, platformRow.modelData.selected ? 600 : 400)
                                        color: platformRow.modelData.connected ? AppTheme.txtPrimary : AppTheme.txtTertiary
                                    }
                                    Text {
                                        objectName: "publishHint"
                                        visible: !platformRow.modelData.connected
                                        text: platformRow.modelData.hint
                                        textFormat: Text.PlainText
                                        font: AppTheme.font(12)
                                        color: AppTheme.txtTertiary
                                    }
                                }
                            }
                            TapHandler {
                                enabled: platformRow.modelData.connected
                                onTapped: if (sheetPopup.sheet) sheetPopup.sheet.toggle(platformRow.modelData.key)
                            }
                        }
                    }
                }
            }
            Text {
                text: "Anything the posts should say or emphasize?"
                textFormat: Text.PlainText
                font: AppTheme.font(12, 600)
                color: AppTheme.txtSecondary
            }
            ElegantTextField {
                objectName: "publishNote"
                Layout.fillWidth: true
                hint: "Optional, e.g. keep it upbeat, mention the launch date"
                minLines: 2
                maxLines: 4
                text: sheetPopup.sheet ? sheetPopup.sheet.note : ""
                onTextChanged: if (sheetPopup.sheet) sheetPopup.sheet.note = text
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 6
                TextActionButton {
                    objectName: "publishCancel"
                    text: "Cancel"
                    onClicked: root.action.dismiss()
                }
                Item { Layout.fillWidth: true }
                PrimaryButton {
                    objectName: "publishSubmit"
                    text: "Publish"
                    enabled: !!sheetPopup.sheet && sheetPopup.sheet.canPublish
                    onClicked: root.action.publish()
                }
            }
        }
    }
}
