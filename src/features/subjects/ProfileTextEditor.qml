pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Subjects

// A full-page plain-text editor over the page that opened it: a title bar with back, "Hide
// keyboard" while the field has focus and "Save", then the text. `editor` is an
// InstructionsEditor or a ResearchContextEditor; both answer backPressed, save and the
// unsaved-changes question.
Rectangle {
    id: root
    property ProfileTextSession editor: null
    property string title
    property bool saving: false
    property bool loading: false
    property string emptyHint: "Start writing..."
    default property alias header: headerSlot.data
    signal saveAndLeaveChosen()
    signal discardChosen()
    color: AppTheme.bg

    // Presses reach nothing under the editor.
    MouseArea { anchors.fill: parent; onClicked: field.focus = false }

    Connections {
        target: root.editor
        ignoreUnknownSignals: true
        function onUnsavedChangesAsked() { unsavedDialog.open() }
    }

    Item {
        id: bar
        width: root.width
        height: 56
        ShellIconButton {
            objectName: "editorBack"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            iconName: "arrowLeft"
            iconSize: 22
            iconColor: AppTheme.txtPrimary
            onTapped: { field.focus = false; root.editor.backPressed() }
        }
        Text {
            objectName: "editorTitle"
            x: 56
            width: parent.width - 160
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: AppTheme.font(17, 600)
            color: AppTheme.txtPrimary
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            ShellIconButton {
                objectName: "editorHideKeyboard"
                visible: field.activeFocus
                width: 40
                height: 40
                iconName: "eyeOff"
                iconSize: 20
                iconColor: AppTheme.txtSecondary
                tooltip: "Hide keyboard"
                onTapped: field.focus = false
            }
            Item {
                width: 40
                height: 40
                ShellIconButton {
                    objectName: "editorSave"
                    anchors.fill: parent
                    visible: !root.saving
                    enabled: !root.loading
                    iconName: "save"
                    iconSize: 22
                    iconColor: AppTheme.accent
                    tooltip: "Save"
                    onTapped: root.editor.save()
                }
                PanelBusySpinner {
                    anchors.centerIn: parent
                    visible: root.saving
                }
            }
        }
    }

    Flickable {
        id: flick
        y: bar.height
        width: root.width
        height: root.height - bar.height
        clip: true
        contentHeight: body.height + 32
        ScrollBar.vertical: ThinScrollBar {}
        Column {
            id: body
            x: 16
            y: 16
            width: flick.width - 32
            spacing: 16
            Item {
                id: headerSlot
                width: parent.width
                height: childrenRect.height
            }
            Column {
                objectName: "editorSkeleton"
                visible: root.loading
                width: parent.width
                spacing: 12
                Repeater {
                    model: 8
                    delegate: Rectangle { width: body.width; height: 14; radius: 4; color: AppTheme.shimmerBg }
                }
            }
            TextEdit {
                id: field
                objectName: "editorField"
                visible: !root.loading
                width: parent.width
                text: root.editor ? root.editor.text : ""
                onTextChanged: if (root.editor && root.editor.text !== text) root.editor.text = text
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                selectByMouse: true
                font: AppTheme.font(17, 400)
                color: AppTheme.txtPrimary
                selectionColor: AppTheme.withOpacity(AppTheme.accent, 0.3)
                Text {
                    objectName: "editorHint"
                    visible: field.text.length === 0
                    text: root.emptyHint
                    textFormat: Text.PlainText
                    font: field.font
                    color: AppTheme.txtTertiary
                }
            }
        }
    }

    ElegantUnsavedChangesDialog {
        id: unsavedDialog
        objectName: "editorUnsavedDialog"
        title: "Unsaved Changes"
        body: "Do you want to save your changes before leaving?"
        onFinished: choice => {
            if (choice === UnsavedChangesChoice.Save) root.saveAndLeaveChosen()
            else if (choice === UnsavedChangesChoice.Discard) root.discardChosen()
        }
    }
}
