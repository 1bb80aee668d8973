pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Home

// "Keep this?": the memory the assistant captured, kept as it is, kept as edited, or
// discarded. openFor(review) shows it; `finished` reports the outcome (HomeReview.NoOutcome
// when dismissed). Busy rules, texts and requests are the controller's.
ElegantSheet {
    id: root
    objectName: "memoryReviewSheet"
    title: qsTr("Keep this?")
    scrollable: true
    property string itemId
    signal reviewed(string itemId, int outcome)
    // Made by the review section that opens the sheet.
    required property MemoryReviewSheetController sheet

    function openFor(review) {
        root.itemId = String(review.id)
        root.sheet.open(review)
        root.open()
    }

    onFinished: result => {
        root.sheet.closed()
        root.reviewed(root.itemId, result === undefined ? HomeReview.NoOutcome : result)
    }

    Connections {
        target: root.sheet
        function onFinished(outcome: int) { root.finish(outcome) }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 12
        Text {
            objectName: "memoryProvenance"
            Layout.fillWidth: true
            text: root.sheet.provenance
            textFormat: Text.PlainText
            font: AppTheme.font(12)
            color: AppTheme.txtSecondary
        }
        Text {
            objectName: "memoryTitle"
            Layout.fillWidth: true
            text: root.sheet.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(16, 700)
            color: AppTheme.txtPrimary
        }
        Text {
            objectName: "memoryText"
            Layout.fillWidth: true
            visible: !root.sheet.editing
            text: root.sheet.memoryText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(14)
            color: AppTheme.txtPrimary
        }
        TextArea {
            id: field
            objectName: "memoryField"
            Layout.fillWidth: true
            visible: root.sheet.editing
            Layout.preferredHeight: visible ? Math.max(3 * 20 + 16, implicitHeight) : 0
            wrapMode: TextEdit.Wrap
            enabled: !root.sheet.busy
            text: root.sheet.fieldText
            onTextChanged: if (text !== root.sheet.fieldText) root.sheet.fieldText = text
            onVisibleChanged: if (visible) field.forceActiveFocus()
            background: Rectangle {
                radius: 8
                color: AppTheme.bgCard
                border.width: 1
                border.color: field.activeFocus ? TilePalette.dashboardAccent : AppTheme.bdrLight
            }
        }
        Text {
            objectName: "memoryError"
            Layout.fillWidth: true
            visible: root.sheet.errorText.length > 0
            text: root.sheet.errorText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(13)
            color: TilePalette.tone(1, AppTheme.txtSecondary)
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            TextActionButton {
                objectName: "memoryDiscard"
                text: qsTr("Discard")
                destructive: true
                pressedColor: AppTheme.destructivePressed
                hoverColor: AppTheme.destructiveHover
                enabled: !root.sheet.busy
                onClicked: root.sheet.discard()
            }
            Item { Layout.fillWidth: true }
            TextActionButton {
                objectName: "memoryEdit"
                text: root.sheet.editLabel
                enabled: !root.sheet.busy
                onClicked: root.sheet.toggleEditing()
            }
            PrimaryButton {
                objectName: "memorySave"
                text: root.sheet.busy ? "" : root.sheet.saveLabel
                enabled: !root.sheet.busy
                onClicked: root.sheet.save()
                CircularLoader {
                    anchors.centerIn: parent
                    visible: root.sheet.busy
                    size: 16
                    color: AppTheme.onAccent
                }
            }
        }
    }
}
