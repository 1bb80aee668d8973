pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Onboarding

// One file to hand over: the question and rationale, the drop target (nothing chosen, picker
// open, or the chosen file with its size and "Change"), the accepted formats, the error, and
// "Continue", which uploads the file and then commits it.
DecoratedBox {
    id: root
    objectName: "fileUploadCard"
    // Set by the walker page when it loads the card.
    property FileUploadCardState cardState: null
    readonly property int view: root.cardState ? root.cardState.view : FileUploadCardState.Empty
    readonly property bool chosen: root.view === FileUploadCardState.Chosen

    implicitWidth: 560
    implicitHeight: column.implicitHeight + 48

    Column {
        id: column
        x: 24
        y: 24
        width: root.width - 48
        spacing: 12

        Text {
            objectName: "fileUploadQuestion"
            visible: root.cardState !== null && root.cardState.hasQuestion
            width: column.width
            wrapMode: Text.Wrap
            text: root.cardState ? root.cardState.question : ""
            textFormat: Text.PlainText
            font: AppTheme.font(17, 600, 0.1)
            color: AppTheme.txtPrimary
        }
        Text {
            visible: text.length > 0
            width: column.width
            wrapMode: Text.Wrap
            text: root.cardState ? root.cardState.rationale : ""
            textFormat: Text.PlainText
            font: AppTheme.font(13, 400, 0.2)
            color: AppTheme.txtSecondary
        }

        Rectangle {
            id: target
            objectName: "file-upload-drop-target"
            width: column.width
            height: 76
            radius: 12
            color: AppTheme.bgSecondary
            border.width: 1
            border.color: root.chosen ? AppTheme.withOpacity(AppTheme.accent, 0.32) : AppTheme.bdrLight

            Icon {
                id: glyph
                x: 18
                anchors.verticalCenter: parent.verticalCenter
                name: root.chosen ? "fileText" : "upload"
                size: 22
                color: root.chosen ? AppTheme.accent : AppTheme.txtTertiary
            }
            Column {
                anchors.left: glyph.right
                anchors.leftMargin: 14
                anchors.right: change.visible ? change.left : parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3
                Text {
                    objectName: "fileUploadMainLine"
                    width: parent.width
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: root.chosen ? root.cardState.fileName
                        : root.view === FileUploadCardState.Picking ? "Opening file picker…" : "Tap to choose a file"
                    textFormat: Text.PlainText
                    font: AppTheme.font(14, 600, 0.1)
                    color: AppTheme.txtPrimary
                }
                Text {
                    objectName: "fileUploadSecondLine"
                    width: parent.width
                    elide: Text.ElideRight
                    text: root.chosen ? root.cardState.sizeText : "Drag and drop also works in your OS file dialog."
                    textFormat: Text.PlainText
                    font: AppTheme.font(12, 400, 0.1)
                    color: AppTheme.txtTertiary
                }
            }
            MouseArea {
                anchors.fill: parent
                enabled: root.view !== FileUploadCardState.Picking && !(root.cardState && root.cardState.uploading)
                cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                onClicked: if (root.cardState) root.cardState.pick()
            }
            TextActionButton {
                id: change
                objectName: "file-upload-clear"
                visible: root.chosen
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: "Change"
                textColor: AppTheme.accent
                enabled: !(root.cardState && root.cardState.uploading)
                onClicked: if (root.cardState) root.cardState.clear()
            }
        }

        Text {
            objectName: "fileUploadFormats"
            visible: text.length > 0
            width: column.width
            wrapMode: Text.Wrap
            text: root.cardState ? root.cardState.formatsLine : ""
            textFormat: Text.PlainText
            font: AppTheme.font(12, 400, 0.1)
            color: AppTheme.txtTertiary
        }
        Text {
            objectName: "fileUploadError"
            visible: text.length > 0
            width: column.width
            wrapMode: Text.Wrap
            text: root.cardState ? root.cardState.error : ""
            textFormat: Text.PlainText
            font: AppTheme.font(12, 400, 0.1)
            color: AppTheme.schemeError
        }
        Item {
            width: column.width
            height: 44
            Text {
                objectName: "fileUploadProgress"
                visible: root.cardState !== null && root.cardState.uploading
                anchors.right: continueButton.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: root.cardState ? "Uploading… " + root.cardState.progress + "%" : ""
                textFormat: Text.PlainText
                font: AppTheme.font(12, 400, 0.1)
                color: AppTheme.txtTertiary
            }
            PrimaryButton {
                id: continueButton
                objectName: "fileUploadContinue"
                anchors.right: parent.right
                height: 44
                borderRadius: 8
                text: "Continue"
                enabled: root.cardState !== null && root.cardState.canContinue
                onClicked: if (root.cardState) root.cardState.proceed()
            }
        }
    }
}
