// The top bar's controls are components that the scaffold's bar instantiates; Qt 6.4 cannot do
// that for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.Notes

// "/notes/:id": one note, read or edited ("new" writes one). The skeleton while it loads, "Note
// not found", the error view with "Try again" when the read failed (neither offers edit or
// delete), the read view, or the edit view of its content; the save dialog, the unsaved-changes
// question and the delete question. Every decision is the controller's.
RoutedPage {
    id: root
    objectName: "noteDetailPage"
    background: Rectangle { color: AppTheme.bg }

    // Room left for the floating composer over a narrow page.
    readonly property real composerClearance: scaffold.expanded ? 0
        : (FloatingComposerMetrics.height > 0 ? Math.max(0, FloatingComposerMetrics.height - 48) + 40 : 160)

    // Made by the route, for the note of its id.
    required property NoteDetailController controller
    Connections {
        target: root.controller
        function onSaveDialogRequested(title, tagsText, isPrivate) { saveDialog.ask(title, tagsText, isPrivate) }
        function onLeaveQuestionRequested() { leaveDialog.open() }
        function onDeleteQuestionRequested() { deleteDialog.open() }
        function onDismissKeyboardRequested() { root.dismissKeyboard() }
    }
    Component.onCompleted: {
        root.controller.start()
        if (root.controller.isNew) contentField.forceActiveFocus()
    }

    function dismissKeyboard() {
        contentField.focus = false
        root.forceActiveFocus()
    }

    AppScaffold {
        id: scaffold
        anchors.fill: parent
        title: root.controller.frameTitle
        showBackButton: true
        actions: root.controller.editing ? [hideKeyboardAction, saveAction]
                                    : (root.controller.showsViewActions ? [editAction, moreAction] : [])

        Item {
            anchors.fill: parent

            // Skeleton: a title bar and eight lines, the last one short.
            CleanContainer {
                objectName: "noteSkeleton"
                visible: root.controller.body === NoteDetailController.Skeleton
                x: 16
                y: 16
                width: parent.width - 32
                height: skeletonColumn.implicitHeight + 40
                padding: 20
                Column {
                    id: skeletonColumn
                    width: parent.width
                    spacing: 8
                    Rectangle { width: parent.width; height: 24; radius: 4; color: AppTheme.bdrLight }
                    Item { width: 1; height: 8 }
                    Repeater {
                        model: 8
                        delegate: Rectangle {
                            required property int index
                            width: index === 7 ? 200 : skeletonColumn.width
                            height: 16
                            radius: 4
                            color: AppTheme.bdrLight
                        }
                    }
                }
            }

            Text {
                objectName: "noteNotFound"
                visible: root.controller.body === NoteDetailController.Missing
                anchors.centerIn: parent
                text: qsTr("Note not found")
                textFormat: Text.PlainText
                color: AppTheme.txtSecondary
                font: AppTheme.font(16, 400)
            }

            // The read failed: the note may well exist, so nothing here writes over it.
            FriendlyErrorView {
                objectName: "noteLoadError"
                anchors.fill: parent
                visible: root.controller.body === NoteDetailController.LoadError
                title: qsTr("I had trouble loading this note")
                message: qsTr("Please check your connection and try again.")
                canRetry: true
                onRetry: root.controller.retry()
            }

            Flickable {
                id: readView
                objectName: "noteReadView"
                visible: root.controller.body === NoteDetailController.Read
                anchors.fill: parent
                clip: true
                contentHeight: readCard.height + 32 + root.composerClearance
                ScrollBar.vertical: ThinScrollBar {}
                CleanContainer {
                    id: readCard
                    x: 16
                    y: 16
                    width: readView.width - 32
                    height: readColumn.implicitHeight + 48
                    padding: 24
                    ColumnLayout {
                        id: readColumn
                        width: parent.width
                        spacing: 12
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            Text {
                                objectName: "noteTitle"
                                Layout.fillWidth: true
                                text: root.controller.noteTitle
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: AppTheme.txtPrimary
                                font: AppTheme.font(22, 700)
                            }
                            Icon {
                                objectName: "notePrivateIcon"
                                visible: root.controller.notePrivate
                                name: "lock"
                                size: 20
                                color: AppTheme.txtSecondary
                            }
                        }
                        Text {
                            objectName: "noteCreated"
                            text: root.controller.createdText
                            textFormat: Text.PlainText
                            color: AppTheme.txtTertiary
                            font: AppTheme.font(12, 300, 0.6)
                        }
                        Flow {
                            objectName: "noteTags"
                            Layout.fillWidth: true
                            visible: root.controller.noteTags.length > 0
                            spacing: 8
                            Repeater {
                                model: root.controller.noteTags
                                delegate: Rectangle {
                                    required property string modelData
                                    width: chipText.implicitWidth + 20
                                    height: chipText.implicitHeight + 8
                                    radius: height / 2
                                    color: AppTheme.withOpacity(AppTheme.accent, 0.1)
                                    border.color: AppTheme.withOpacity(AppTheme.accent, 0.3)
                                    Text {
                                        id: chipText
                                        anchors.centerIn: parent
                                        text: parent.modelData
                                        textFormat: Text.PlainText
                                        color: AppTheme.accent
                                        font: AppTheme.font(12, 500)
                                    }
                                }
                            }
                        }
                        Text {
                            objectName: "noteContent"
                            Layout.fillWidth: true
                            text: root.controller.noteContent
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppTheme.txtPrimary
                            font: AppTheme.font(16, 400)
                            lineHeight: 1.6
                        }
                    }
                }
            }

            // Edit view: a tap beside the field takes the keyboard away.
            Rectangle {
                objectName: "noteEditView"
                visible: root.controller.body === NoteDetailController.Edit
                anchors.fill: parent
                color: AppTheme.bgCard
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.dismissKeyboard()
                }
                Flickable {
                    id: editFlick
                    anchors.fill: parent
                    clip: true
                    contentHeight: contentField.implicitHeight + 32 + root.composerClearance
                    ScrollBar.vertical: ThinScrollBar {}
                    TextArea {
                        id: contentField
                        objectName: "noteContentField"
                        x: 16
                        y: 16
                        width: editFlick.width - 32
                        background: null
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        placeholderText: qsTr("Start writing...")
                        placeholderTextColor: AppTheme.txtTertiary
                        color: AppTheme.txtPrimary
                        font: AppTheme.font(17, 400)
                        text: root.controller.contentText
                        onTextChanged: if (text !== root.controller.contentText) root.controller.contentText = text
                        onActiveFocusChanged: root.controller.contentFocused = activeFocus
                    }
                }
            }
        }
    }

    NoteSaveDialog {
        id: saveDialog
        onSaved: (title, tagsText, isPrivate) => root.controller.answerSaveDialog(true, title, tagsText, isPrivate)
        onCancelled: root.controller.answerSaveDialog(false)
    }

    ElegantUnsavedChangesDialog {
        id: leaveDialog
        objectName: "noteLeaveDialog"
        title: qsTr("Unsaved Changes")
        body: qsTr("Do you want to save your note before leaving?")
        onFinished: choice => root.controller.answerLeave(choice === undefined ? -1 : choice)
    }

    ElegantConfirmDialog {
        id: deleteDialog
        objectName: "noteDeleteDialog"
        title: qsTr("Delete Note")
        body: qsTr("Are you sure you want to delete this note? This action cannot be undone.")
        confirmLabel: qsTr("Delete")
        destructive: true
        onFinished: result => root.controller.answerDelete(result === true)
    }

    Component {
        id: hideKeyboardAction
        ShellIconButton {
            objectName: "noteHideKeyboard"
            visible: root.controller.showsHideKeyboard
            width: visible ? 40 : 0
            height: 40
            iconName: "keyboardOff"
            iconSize: 20
            iconColor: AppTheme.txtPrimary
            tooltip: qsTr("Hide keyboard")
            onTapped: root.dismissKeyboard()
        }
    }

    Component {
        id: saveAction
        Item {
            implicitWidth: 40
            implicitHeight: 40
            ShellIconButton {
                objectName: "noteSave"
                anchors.fill: parent
                visible: !root.controller.saving
                iconName: "save"
                iconSize: 20
                iconColor: AppTheme.txtPrimary
                tooltip: qsTr("Save note")
                onTapped: root.controller.save()
            }
            CircularLoader {
                objectName: "noteSaving"
                visible: root.controller.saving
                anchors.centerIn: parent
                size: 20
                strokeWidth: 2
                color: AppTheme.txtPrimary
            }
        }
    }

    Component {
        id: editAction
        ShellIconButton {
            objectName: "noteEdit"
            width: 40
            height: 40
            iconName: "pencil"
            iconSize: 20
            iconColor: AppTheme.txtPrimary
            tooltip: qsTr("Edit")
            onTapped: root.controller.toggleEdit()
        }
    }

    Component {
        id: moreAction
        Item {
            implicitWidth: 40
            implicitHeight: 40
            ShellIconButton {
                id: moreButton
                objectName: "noteMore"
                anchors.fill: parent
                iconName: "moreVertical"
                iconSize: 20
                iconColor: AppTheme.txtPrimary
                tooltip: qsTr("More")
                onTapped: moreMenu.show()
            }
            ElegantPopup {
                id: moreMenu
                objectName: "noteMoreMenu"
                anchorItem: moreButton
                align: PopupAlign.End
                rowHeight: 48
                items: [{ "value": "delete", "label": qsTr("Delete"), "icon": "trash", "destructive": true }]
                onSelected: value => { if (value === "delete") root.controller.deleteNote() }
            }
        }
    }
}
