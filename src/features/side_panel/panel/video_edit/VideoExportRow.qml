import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.SidePanel

// The build row of the video editor: its text and action by the build's phase, with a progress
// bar while it runs.
ColumnLayout {
    id: root
    property VideoEditorModel editor: null
    property EditableVideoArtifact artifact: null
    property color accent: AppTheme.accent
    readonly property bool rendering: root.editor !== null && root.editor.exportAction === VideoEditorModel.Cancel
    spacing: 6

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Text {
            objectName: "exportText"
            Layout.fillWidth: true
            text: root.editor ? root.editor.exportText : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodySmall
            color: root.editor && root.editor.exportAction === VideoEditorModel.TryAgain ? AppTheme.warningClr : AppTheme.txtTertiary
        }
        TextActionButton {
            objectName: "exportCancelButton"
            visible: root.rendering
            text: "Cancel"
            onClicked: root.editor.runExportAction()
        }
        PrimaryButton {
            objectName: "exportButton"
            topBar: true
            visible: root.editor !== null
                     && (root.editor.exportAction === VideoEditorModel.Build || root.editor.exportAction === VideoEditorModel.TryAgain)
            enabled: root.editor !== null && root.editor.exportEnabled
            text: root.editor && root.editor.exportAction === VideoEditorModel.TryAgain ? "Try again" : "Build video"
            onClicked: root.editor.runExportAction()
        }
    }
    Rectangle {
        objectName: "exportProgress"
        visible: root.rendering
        Layout.fillWidth: true
        implicitHeight: 3
        radius: 1.5
        color: AppTheme.withOpacity(AppTheme.txtTertiary, 0.25)
        Rectangle {
            width: (root.artifact ? root.artifact.progress : 0) * parent.width
            height: parent.height
            radius: 1.5
            color: root.accent
        }
    }
}
