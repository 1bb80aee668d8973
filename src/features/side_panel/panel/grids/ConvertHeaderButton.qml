pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.SidePanel

// The header's "Convert to…" for a markdown document and its sheet: what to make, and from the
// whole document or one chapter. The action sends the request in the document's conversation.
GridToolButton {
    id: root
    objectName: "convertHeaderAction"
    // The frame's action, over what the panel has open.
    required property ConvertHeaderAction action

    iconName: "sparkles"
    tooltip: "Convert to…"
    enabled: !!root.action && root.action.enabled
    onTapped: root.action.open()

    Popup {
        id: sheetPopup
        objectName: "convertSheet"
        readonly property ConvertSheetModel sheet: root.action ? root.action.sheet : null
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
                text: "Convert to…"
                textFormat: Text.PlainText
                font: AppTheme.font(13, 600)
                color: AppTheme.txtTertiary
            }
            Text {
                Layout.fillWidth: true
                text: "What should I make from this?"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(18, 600)
                color: AppTheme.txtPrimary
            }
            Text {
                Layout.fillWidth: true
                text: "Pick what to create. I'll draft it and bring it back to you for review."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium
                color: AppTheme.txtSecondary
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: targets.implicitHeight
                radius: 10
                clip: true
                color: AppTheme.bgCard
                border.width: 0.5
                border.color: AppTheme.bdrLight
                Column {
                    id: targets
                    width: parent.width
                    Repeater {
                        model: sheetPopup.sheet ? sheetPopup.sheet.targets : []
                        delegate: Rectangle {
                            id: targetRow
                            required property var modelData
                            required property int index
                            objectName: "convertTarget" + targetRow.index
                            width: targets.width
                            height: 60
                            color: targetRow.modelData.selected ? AppTheme.withOpacity(AppTheme.accent, 0.06)
                                                                : targetRow.modelData.shaded ? AppTheme.bgSecondary : AppTheme.bgCard
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 14
                                anchors.rightMargin: 14
                                spacing: 12
                                Rectangle {
                                    width: 20
                                    height: 20
                                    radius: 10
                                    color: AppTheme.transparent
                                    border.width: 1.5
                                    border.color: targetRow.modelData.selected ? AppTheme.accent : AppTheme.bdrStrong
                                    Rectangle {
                                        anchors.centerIn: parent
                                        width: 10
                                        height: 10
                                        radius: 5
                                        visible: targetRow.modelData.selected
                                        color: AppTheme.accent
                                    }
                                }
                                Icon {
                                    name: targetRow.modelData.icon
                                    size: 18
                                    color: targetRow.modelData.selected ? AppTheme.accent : AppTheme.txtSecondary
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    Text {
                                        text: targetRow.modelData.label
                                        textFormat: Text.PlainText
                                        font: AppTheme.font(14, targetRow.modelData.selected ? 600 : 400)
                                        color: AppTheme.txtPrimary
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        text: targetRow.modelData.description
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        font: AppTheme.font(12)
                                        color: AppTheme.txtTertiary
                                    }
                                }
                            }
                            TapHandler {
                                onTapped: if (sheetPopup.sheet) sheetPopup.sheet.target = targetRow.modelData.target
                            }
                        }
                    }
                }
            }
            Text {
                visible: sheetPopup.sheet !== null && sheetPopup.sheet.hasScope
                text: "Scope"
                textFormat: Text.PlainText
                font: AppTheme.font(12, 600)
                color: AppTheme.txtSecondary
            }
            Rectangle {
                id: scopeField
                objectName: "convertScope"
                visible: sheetPopup.sheet !== null && sheetPopup.sheet.hasScope
                Layout.fillWidth: true
                implicitHeight: 40
                radius: 8
                color: AppTheme.bgSecondary
                border.width: 0.5
                border.color: AppTheme.bdrLight
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 10
                    Text {
                        Layout.fillWidth: true
                        text: sheetPopup.sheet ? sheetPopup.sheet.scopeText : ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: AppTheme.bodyMedium
                        color: AppTheme.txtPrimary
                    }
                    Icon {
                        name: "chevronDown"
                        size: 16
                        color: AppTheme.txtSecondary
                    }
                }
                TapHandler {
                    onTapped: chapterPopup.open()
                }
                Popup {
                    id: chapterPopup
                    objectName: "convertChapterPopup"
                    y: scopeField.height + 4
                    width: scopeField.width
                    padding: 6
                    background: Rectangle {
                        color: AppTheme.bgCard
                        radius: 8
                        border.width: 0.5
                        border.color: AppTheme.bdrLight
                    }
                    contentItem: Column {
                        Repeater {
                            model: sheetPopup.sheet ? sheetPopup.sheet.scopeItems : []
                            delegate: Rectangle {
                                id: scopeItem
                                required property var modelData
                                required property int index
                                objectName: "convertScopeItem" + scopeItem.index
                                width: chapterPopup.availableWidth
                                height: 34
                                radius: 6
                                color: scopeItem.modelData.selected ? AppTheme.withOpacity(AppTheme.accent, 0.08) : AppTheme.transparent
                                Row {
                                    anchors.verticalCenter: parent.verticalCenter
                                    x: 8
                                    spacing: 8
                                    Icon {
                                        name: scopeItem.modelData.icon
                                        size: 14
                                        color: AppTheme.txtSecondary
                                    }
                                    Text {
                                        text: scopeItem.modelData.label
                                        textFormat: Text.PlainText
                                        font: AppTheme.font(13, scopeItem.modelData.selected ? 600 : 400)
                                        color: AppTheme.txtPrimary
                                    }
                                }
                                TapHandler {
                                    onTapped: {
                                        if (sheetPopup.sheet) sheetPopup.sheet.pickChapter(scopeItem.modelData.chapter)
                                        chapterPopup.close()
                                    }
                                }
                            }
                        }
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 6
                TextActionButton {
                    objectName: "convertCancel"
                    text: "Cancel"
                    onClicked: root.action.dismiss()
                }
                Item { Layout.fillWidth: true }
                PrimaryButton {
                    objectName: "convertCreate"
                    text: "Create"
                    onClicked: root.action.create()
                }
            }
        }
    }
}
