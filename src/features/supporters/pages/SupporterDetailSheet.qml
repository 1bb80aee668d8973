pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Supporters

// One supporter in a sheet that opens at half the window: badges, tags (added and removed here),
// the message, the skills and when they joined.
ElegantDraggableSheet {
    id: root
    objectName: "supporterDetailSheet"
    required property MySupportersController controller
    readonly property var detail: root.controller.detail
    initialSize: 0.5
    maxSize: 0.8
    onFinished: root.controller.closeSupporter()

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true
        ColumnLayout {
            id: column
            x: 20
            y: 12
            width: parent.width - 40
            spacing: 12
            SupporterBadge { id: statusColour; visible: false; tone: root.detail.statusTone ?? SupporterTone.Warning }
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                width: 72; height: 72; radius: 36
                color: AppTheme.withOpacity(statusColour.toneColor, 0.12)
                border.color: statusColour.toneColor
                border.width: 2
                Text {
                    anchors.centerIn: parent
                    text: root.detail.initial ?? ""
                    textFormat: Text.PlainText
                    font: AppTheme.font(28, 700)
                    color: statusColour.toneColor
                }
            }
            Text {
                objectName: "detailName"
                Layout.alignment: Qt.AlignHCenter
                text: root.detail.name ?? ""
                textFormat: Text.PlainText
                font: AppTheme.font(20, 700)
                color: AppTheme.txtPrimary
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: root.detail.email ?? ""
                textFormat: Text.PlainText
                font: AppTheme.font(14)
                color: AppTheme.txtSecondary
            }
            Row {
                Layout.alignment: Qt.AlignHCenter
                spacing: 6
                SupporterBadge { label: root.detail.levelLabel ?? ""; tone: root.detail.levelTone ?? SupporterTone.Accent }
                SupporterBadge { label: root.detail.statusText ?? ""; tone: root.detail.statusTone ?? SupporterTone.Warning }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: tagsColumn.implicitHeight + 24
                radius: 10
                color: AppTheme.bgCard
                ColumnLayout {
                    id: tagsColumn
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 8
                    RowLayout {
                        Layout.fillWidth: true
                        Text {
                            Layout.fillWidth: true
                            text: qsTr("Tags")
                            font: AppTheme.font(14, 700)
                            color: AppTheme.txtPrimary
                        }
                        CleanButton {
                            objectName: "detailAddTag"
                            visible: root.controller.mayEditTags
                            text: qsTr("Add")
                            iconName: "plus"
                            variant: CleanButtonVariant.Secondary
                            horizontalPadding: 10
                            verticalPadding: 4
                            onClicked: addTagDialog.open()
                        }
                    }
                    Text {
                        visible: (root.detail.tags ?? []).length === 0
                        text: qsTr("No tags yet")
                        font: AppTheme.font(13)
                        color: AppTheme.txtMuted
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 6
                        Repeater {
                            model: root.detail.tags ?? []
                            delegate: Rectangle {
                                id: chip
                                required property string modelData
                                objectName: "detailTag_" + modelData
                                implicitWidth: chipRow.implicitWidth + 16
                                implicitHeight: 26
                                radius: 13
                                color: AppTheme.bgSecondary
                                Row {
                                    id: chipRow
                                    anchors.centerIn: parent
                                    spacing: 4
                                    Text {
                                        text: chip.modelData
                                        textFormat: Text.PlainText
                                        font: AppTheme.font(12, 500)
                                        color: AppTheme.txtPrimary
                                    }
                                    ShellIconButton {
                                        objectName: "removeTag_" + chip.modelData
                                        visible: root.controller.mayEditTags
                                        width: 16; height: 16
                                        iconName: "close"
                                        iconSize: 12
                                        onTapped: root.controller.removeTag(chip.modelData)
                                    }
                                }
                            }
                        }
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                visible: (root.detail.message ?? "") !== ""
                implicitHeight: messageText.implicitHeight + 44
                radius: 10
                color: AppTheme.bgCard
                Column {
                    x: 12; y: 12
                    width: parent.width - 24
                    spacing: 6
                    Text { text: qsTr("Message"); font: AppTheme.font(14, 700); color: AppTheme.txtPrimary }
                    Text {
                        id: messageText
                        width: parent.width
                        text: root.detail.message ?? ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: AppTheme.font(14)
                        color: AppTheme.txtSecondary
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                visible: (root.detail.skills ?? []).length > 0
                implicitHeight: skillsFlow.implicitHeight + 44
                radius: 10
                color: AppTheme.bgCard
                Column {
                    x: 12; y: 12
                    width: parent.width - 24
                    spacing: 6
                    Text { text: qsTr("Skills"); font: AppTheme.font(14, 700); color: AppTheme.txtPrimary }
                    Flow {
                        id: skillsFlow
                        width: parent.width
                        spacing: 6
                        Repeater {
                            model: root.detail.skills ?? []
                            delegate: SupporterBadge {
                                required property string modelData
                                label: modelData
                                tone: SupporterTone.Info
                            }
                        }
                    }
                }
            }
            Text {
                objectName: "detailJoined"
                Layout.alignment: Qt.AlignHCenter
                text: root.detail.joined ?? ""
                font: AppTheme.font(13)
                color: AppTheme.txtMuted
            }
        }
    }

    ElegantDialogBase {
        id: addTagDialog
        objectName: "addTagDialog"
        property var suggestions: []
        onOpened: {
            tagField.text = ""
            addTagDialog.suggestions = []
            tagField.forceActiveFocus()
        }
        ColumnLayout {
            width: parent ? parent.width : 0
            spacing: 10
            Text { text: qsTr("Add Tag"); font: AppTheme.font(17, 700); color: AppTheme.txtPrimary }
            TextField {
                id: tagField
                objectName: "addTagField"
                Layout.fillWidth: true
                placeholderText: qsTr("Enter tag name...")
                onTextEdited: addTagDialog.suggestions = root.controller.suggestions(text)
            }
            ListView {
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(contentHeight, 120)
                visible: addTagDialog.suggestions.length > 0
                clip: true
                model: addTagDialog.suggestions
                delegate: ItemDelegate {
                    required property string modelData
                    width: ListView.view.width
                    text: modelData
                    onClicked: {
                        tagField.text = modelData
                        addTagDialog.suggestions = []
                    }
                }
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 8
                CleanButton {
                    text: qsTr("Cancel")
                    variant: CleanButtonVariant.Ghost
                    onClicked: addTagDialog.close()
                }
                CleanButton {
                    objectName: "addTagConfirm"
                    text: qsTr("Add")
                    onClicked: if (root.controller.addTag(tagField.text)) addTagDialog.close()
                }
            }
        }
    }
}
