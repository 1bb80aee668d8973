// The scaffold and the editors' loaders instantiate components of this file outside its
// creation context, which Qt 6.4 refuses for bound components, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Composer
import Morvane.WorkItems
import Morvane.Office

// "/tasks/:id": the task with its meta strip, dependencies, description, steps, files and
// updates, edited in place. Every decision and every request is the controller's; this file
// lays out, opens the popups and sheets, and forwards what the user picked. The frame's back
// reaches the controller through the router (its leave guard), which hands the task back.
RoutedPage {
    id: root
    required property TaskDetailController controller

    readonly property bool ready: root.controller.view === TaskDetailController.Ready

    objectName: "taskDetailPage"
    background: Rectangle { color: AppTheme.bg }

    AppScaffold {
        id: scaffold
        anchors.fill: parent
        title: "Tasks"
        showBackButton: true
        fullWidth: true
        actions: root.ready ? [toggleDoneAction, moreAction] : []

        Item {
            anchors.fill: parent

            BusyIndicator {
                objectName: "taskDetailLoading"
                anchors.centerIn: parent
                visible: root.controller.view === TaskDetailController.Loading
                running: visible
            }

            Text {
                objectName: "taskDetailError"
                anchors.centerIn: parent
                visible: root.controller.view === TaskDetailController.NotFound
                         || root.controller.view === TaskDetailController.Failed
                text: root.controller.errorText.length > 0 ? root.controller.errorText : "Task not found."
                textFormat: Text.PlainText
                font: AppTheme.font(15)
                color: AppTheme.txtSecondary
            }

            Flickable {
                id: flick
                objectName: "taskDetailBody"
                anchors.fill: parent
                visible: root.ready
                contentWidth: width
                contentHeight: body.implicitHeight + 48
                clip: true
                boundsBehavior: Flickable.DragOverBounds
                onDragEnded: if (contentY < -64) root.controller.reload()

                ColumnLayout {
                    id: body
                    x: Math.max(16, (flick.width - width) / 2)
                    y: 16
                    width: Math.min(flick.width - 32, 760)
                    spacing: 16

                    // Title: tap to edit; Escape cancels, Enter or losing focus commits.
                    Text {
                        objectName: "taskTitle"
                        Layout.fillWidth: true
                        visible: !root.controller.editingTitle
                        text: root.controller.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: AppTheme.font(scaffold.expanded ? 28 : 22, 700)
                        color: AppTheme.txtPrimary
                        HoverHandler { cursorShape: Qt.IBeamCursor }
                        TapHandler { onTapped: root.controller.beginTitleEdit() }
                    }
                    Loader {
                        Layout.fillWidth: true
                        active: root.controller.editingTitle
                        visible: active
                        sourceComponent: TextArea {
                            objectName: "taskTitleEditor"
                            text: root.controller.title
                            placeholderText: "What needs to happen?"
                            placeholderTextColor: AppTheme.txtTertiary
                            wrapMode: TextEdit.Wrap
                            font: AppTheme.font(scaffold.expanded ? 28 : 22, 700)
                            color: AppTheme.txtPrimary
                            background: null
                            property bool ended: false
                            Component.onCompleted: forceActiveFocus()
                            Keys.onEscapePressed: { ended = true; root.controller.cancelTitleEdit() }
                            Keys.onReturnPressed: { ended = true; root.controller.commitTitle(text) }
                            onActiveFocusChanged: if (!activeFocus && !ended) root.controller.commitTitle(text)
                        }
                    }

                    // The meta strip.
                    Flow {
                        objectName: "taskMetaStrip"
                        Layout.fillWidth: true
                        spacing: 20

                        TaskDetailMetaField {
                            label: "Status"
                            ElegantToneChip {
                                id: statusChip
                                objectName: "taskStatusChip"
                                label: root.controller.statusLabel
                                tone: root.controller.statusTone
                                TapHandler { onTapped: statusMenu.show() }
                            }
                        }
                        TaskDetailMetaField {
                            label: "Assigned to"
                            TaskDetailInlineValue {
                                objectName: "taskAssignee"
                                text: root.controller.assigneeText
                                onTapped: if (root.controller.openAssignee()) assigneeSheet.open()
                            }
                        }
                        TaskDetailMetaField {
                            label: "Due date"
                            TaskDetailInlineValue {
                                objectName: "taskDueDate"
                                text: root.controller.dueText
                                muted: root.controller.dueMissing
                                onTapped: root.controller.pickDueDate()
                            }
                        }
                        TaskDetailMetaField {
                            label: "Priority"
                            ElegantToneChip {
                                id: priorityChip
                                objectName: "taskPriorityChip"
                                label: root.controller.priorityLabel
                                tone: root.controller.priorityTone
                                TapHandler { onTapped: priorityMenu.show() }
                            }
                        }
                        TaskDetailMetaField {
                            label: "Tags"
                            Flow {
                                width: Math.min(body.width, 420)
                                spacing: 6
                                Repeater {
                                    model: root.controller.tagChips
                                    ElegantToneChip {
                                        id: tagChip
                                        required property var modelData
                                        objectName: "taskTag_" + modelData.tag
                                        label: modelData.label
                                        tone: ElegantTone.Neutral
                                        TapHandler {
                                            enabled: tagChip.modelData.own
                                            onTapped: root.controller.removeTag(tagChip.modelData.tag)
                                        }
                                    }
                                }
                                TaskDetailInlineValue {
                                    objectName: "taskAddTag"
                                    text: root.controller.tagActionText
                                    muted: true
                                    onTapped: tagSheet.open()
                                }
                            }
                        }
                    }

                    TaskDetailDependencies {
                        Layout.fillWidth: true
                        objectName: "taskWaitingOn"
                        visible: root.controller.waitingOn.length > 0
                        label: "Waiting on"
                        refs: root.controller.waitingOn
                        removable: true
                        onOpened: taskId => root.controller.openDependency(taskId)
                        onRemoved: dependencyId => root.controller.removeDependency(dependencyId)
                    }
                    TaskDetailDependencies {
                        Layout.fillWidth: true
                        objectName: "taskBlocking"
                        visible: root.controller.blocking.length > 0
                        label: "Blocking"
                        refs: root.controller.blocking
                        onOpened: taskId => root.controller.openDependency(taskId)
                    }

                    // Description: selectable text, tap to edit; at least three lines while edited.
                    TextEdit {
                        objectName: "taskDescription"
                        Layout.fillWidth: true
                        visible: root.controller.showDescription && !root.controller.editingDescription
                        readOnly: true
                        selectByMouse: true
                        text: root.controller.description
                        textFormat: TextEdit.PlainText
                        wrapMode: TextEdit.Wrap
                        font: AppTheme.font(15)
                        color: AppTheme.txtPrimary
                        HoverHandler { cursorShape: Qt.IBeamCursor }
                        TapHandler { onTapped: root.controller.beginDescriptionEdit() }
                    }
                    Loader {
                        Layout.fillWidth: true
                        active: root.controller.editingDescription
                        visible: active
                        sourceComponent: TextArea {
                            objectName: "taskDescriptionEditor"
                            text: root.controller.description
                            placeholderText: "Add context (optional)"
                            placeholderTextColor: AppTheme.txtTertiary
                            wrapMode: TextEdit.Wrap
                            font: AppTheme.font(15)
                            color: AppTheme.txtPrimary
                            background: null
                            implicitHeight: Math.min(Math.max(contentHeight, 3 * 21), 12 * 21) + topPadding + bottomPadding
                            property bool ended: false
                            Component.onCompleted: forceActiveFocus()
                            Keys.onEscapePressed: { ended = true; root.controller.cancelDescriptionEdit() }
                            onActiveFocusChanged: if (!activeFocus && !ended) root.controller.commitDescription(text)
                        }
                    }

                    // Steps.
                    Column {
                        objectName: "taskSteps"
                        Layout.fillWidth: true
                        visible: root.controller.steps.length > 0
                        spacing: 4
                        Repeater {
                            model: root.controller.steps
                            TaskDetailStepRow {
                                required property var modelData
                                width: parent.width
                                step: modelData
                                onToggled: root.controller.toggleStep(modelData.taskId)
                                onOpened: root.controller.openStep(modelData.taskId)
                            }
                        }
                    }

                    // Files: one tile per attachment, in the task's order.
                    ListView {
                        objectName: "taskFiles"
                        Layout.fillWidth: true
                        visible: root.controller.fileTiles.length > 0
                        implicitHeight: visible ? 112 : 0
                        orientation: ListView.Horizontal
                        spacing: 10
                        clip: true
                        model: root.controller.fileTiles
                        delegate: TaskFileTile {
                            required property var modelData
                            tile: modelData
                            onOpened: root.controller.openAttachment(modelData.attachmentId)
                            onRemoveAsked: {
                                removeFileDialog.attachmentId = modelData.attachmentId
                                removeFileDialog.open()
                            }
                        }
                    }

                    // Updates: the progress notes.
                    // (the add affordance follows them)
                    ColumnLayout {
                        objectName: "taskUpdates"
                        Layout.fillWidth: true
                        visible: root.controller.notes.length > 0
                        spacing: 10
                        ElegantSectionLabel { text: "Updates" }
                        // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
                        // until their next pass, and a resize before it would reach the deleted ones.
                        Column {
                            id: notesColumn
                            Layout.fillWidth: true
                            visible: notesRepeater.count > 0
                            spacing: 10
                            Repeater {
                                id: notesRepeater
                                model: root.controller.notes
                                ColumnLayout {
                                    id: note
                                    required property var modelData
                                    required property int index
                                    width: notesColumn.width
                                    spacing: 4
                                    Rectangle {
                                        visible: note.index > 0
                                        Layout.fillWidth: true
                                        implicitHeight: 1
                                        color: AppTheme.bdrLight
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        text: note.modelData.text
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        font: AppTheme.font(15)
                                        color: AppTheme.txtPrimary
                                    }
                                    Text {
                                        text: note.modelData.meta
                                        textFormat: Text.PlainText
                                        font: AppTheme.font(12)
                                        color: AppTheme.txtSecondary
                                    }
                                }
                            }
                        }
                    }

                    Text {
                        objectName: "taskAddUpdate"
                        text: "+ Add an update"
                        font: AppTheme.font(14, 600)
                        color: AppTheme.accent
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                        TapHandler { onTapped: addSheet.open() }
                    }
                }
            }
        }
    }

    Component {
        id: toggleDoneAction
        ShellIconButton {
            objectName: "taskToggleDone"
            width: 40
            height: 40
            iconName: root.controller.done ? "rotateCcw" : "check"
            iconColor: AppTheme.txtPrimary
            tooltip: root.controller.toggleDoneTip
            onTapped: root.controller.toggleDone()
        }
    }
    Component {
        id: moreAction
        ShellIconButton {
            id: moreButton
            objectName: "taskMore"
            width: 40
            height: 40
            iconName: "more"
            iconColor: AppTheme.txtPrimary
            tooltip: "More"
            onTapped: {
                overflowMenu.anchorItem = moreButton
                overflowMenu.show()
            }
        }
    }

    ElegantPopup {
        id: statusMenu
        objectName: "taskStatusMenu"
        anchorItem: statusChip
        menuWidth: 220
        items: root.controller.statusItems
        onSelected: value => root.controller.chooseStatus(value)
    }
    ElegantPopup {
        id: priorityMenu
        objectName: "taskPriorityMenu"
        anchorItem: priorityChip
        menuWidth: 220
        items: root.controller.priorityItems
        onSelected: value => root.controller.choosePriority(value)
    }
    ElegantPopup {
        id: overflowMenu
        objectName: "taskOverflowMenu"
        align: PopupAlign.End
        menuWidth: 220
        items: root.controller.overflowItems
        onSelected: value => {
            if (value === "history") historySheet.open()
            else if (value === "cancel") cancelDialog.open()
            else if (value === "delete") deleteDialog.open()
        }
    }

    ElegantSheet {
        id: assigneeSheet
        objectName: "taskAssigneeSheet"
        title: "Assign to"
        scrollable: true
        onFinished: result => { if (result !== undefined) root.controller.chooseAssignee(result) }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
            // until their next pass, and a resize before it would reach the deleted ones.
            Column {
                id: assigneeRowsColumn
                Layout.fillWidth: true
                visible: assigneeRowsRepeater.count > 0
                spacing: 0
                Repeater {
                    id: assigneeRowsRepeater
                    model: root.controller.assigneeRows
                    TaskDetailAssigneeRow {
                        required property var modelData
                        width: assigneeRowsColumn.width
                        row: modelData
                        onChosen: assigneeSheet.finish(modelData.answer)
                    }
                }
            }
        }
    }

    ElegantSheet {
        id: tagSheet
        objectName: "taskTagSheet"
        title: "Add tag"
        onFinished: result => { if (typeof result === "string") root.controller.addTag(result) }
        onOpened: tagField.forceActiveFocus()
        TextField {
            id: tagField
            objectName: "taskTagField"
            Layout.fillWidth: true
            placeholderText: "e.g. q3, design"
            inputMethodHints: Qt.ImhNoAutoUppercase
            EnterKey.type: Qt.EnterKeyDone
            onAccepted: {
                tagSheet.finish(text)
                text = ""
            }
        }
    }

    ElegantSheet {
        id: historySheet
        objectName: "taskHistorySheet"
        title: "History"
        scrollable: true
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 12
            Text {
                visible: root.controller.historyRows.length === 0
                text: "Nothing's happened yet."
                font: AppTheme.font(14)
                color: AppTheme.txtSecondary
            }
            // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
            // until their next pass, and a resize before it would reach the deleted ones.
            Column {
                id: historyRowsColumn
                Layout.fillWidth: true
                visible: historyRowsRepeater.count > 0
                spacing: 12
                Repeater {
                    id: historyRowsRepeater
                    model: root.controller.historyRows
                    ColumnLayout {
                        id: historyRow
                        required property var modelData
                        width: historyRowsColumn.width
                        spacing: 2
                        Text {
                            Layout.fillWidth: true
                            text: historyRow.modelData.summary
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: AppTheme.font(14)
                            color: AppTheme.txtPrimary
                        }
                        Text {
                            text: historyRow.modelData.when
                            textFormat: Text.PlainText
                            font: AppTheme.font(12)
                            color: AppTheme.txtSecondary
                        }
                    }
                }
            }
        }
    }

    // "What would you like to add?" and the composers it leads to.
    ElegantSheet {
        id: addSheet
        objectName: "taskAddSheet"
        title: "What would you like to add?"
        onFinished: result => {
            if (result === "step") { if (root.controller.beginStep()) stepSheet.open() }
            else if (result === "dependency") root.controller.addDependency()
            else if (result === "note") noteSheet.open()
            else if (result === "photo") photoSheet.open()
            else if (result === "voice") voiceSheet.open()
            else if (result === "file") root.controller.pickFile()
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Repeater {
                model: root.controller.addKinds
                Item {
                    id: addRow
                    required property var modelData
                    objectName: "addKind_" + modelData.kind
                    Layout.fillWidth: true
                    Layout.preferredHeight: 48
                    TapHandler { onTapped: addSheet.finish(addRow.modelData.kind) }
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 12
                        Icon { name: addRow.modelData.icon; size: 18; color: AppTheme.txtSecondary }
                        Text { text: addRow.modelData.label; font: AppTheme.font(15); color: AppTheme.txtPrimary }
                    }
                }
            }
        }
    }
    ElegantSheet {
        id: stepSheet
        objectName: "taskStepSheet"
        title: "Add a step"
        onFinished: result => { if (typeof result === "string") root.controller.addStep(result) }
        onOpened: stepField.forceActiveFocus()
        TextField {
            id: stepField
            objectName: "taskStepField"
            Layout.fillWidth: true
            placeholderText: "What needs to happen?"
            inputMethodHints: Qt.ImhNoAutoUppercase
            onAccepted: {
                stepSheet.finish(text)
                text = ""
            }
        }
    }
    ElegantSheet {
        id: noteSheet
        objectName: "taskNoteSheet"
        title: "Add a note"
        onFinished: result => { if (typeof result === "string") root.controller.addNote(result) }
        onOpened: noteField.forceActiveFocus()
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            TextArea {
                id: noteField
                objectName: "taskNoteField"
                Layout.fillWidth: true
                placeholderText: "Jot down a note…"
                wrapMode: TextEdit.Wrap
                implicitHeight: Math.min(Math.max(contentHeight, 3 * 20), 6 * 20) + topPadding + bottomPadding
            }
            Text {
                objectName: "taskNoteSave"
                Layout.alignment: Qt.AlignRight
                text: "Save"
                font: AppTheme.font(14, 600)
                color: AppTheme.accent
                TapHandler {
                    onTapped: {
                        noteSheet.finish(noteField.text)
                        noteField.text = ""
                    }
                }
            }
        }
    }
    ElegantSheet {
        id: photoSheet
        objectName: "taskPhotoSheet"
        title: "Add a photo"
        onFinished: result => { if (result === "library") root.controller.pickPhoto() }
        Item {
            objectName: "taskPhotoLibrary"
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            TapHandler { onTapped: photoSheet.finish("library") }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                Icon { name: "image"; size: 18; color: AppTheme.txtSecondary }
                Text { text: "Choose from library"; font: AppTheme.font(15); color: AppTheme.txtPrimary }
            }
        }
    }
    ElegantSheet {
        id: voiceSheet
        objectName: "taskVoiceSheet"
        title: "Record a voice note"
        onFinished: result => { if (typeof result === "string" && result.length > 0) root.controller.addVoiceNote(result) }
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: recorder.implicitHeight + 24
            VoiceRecorderButton {
                id: recorder
                anchors.centerIn: parent
                controller: root.controller.voiceRecorder
                onRecorded: path => voiceSheet.finish(path)
                onCancelled: voiceSheet.finish(undefined)
            }
        }
    }

    ElegantConfirmDialog {
        id: removeFileDialog
        property string attachmentId
        objectName: "taskRemoveFileDialog"
        title: "Remove file?"
        body: root.controller.removeConfirmText(attachmentId)
        confirmLabel: "Remove"
        cancelLabel: "Cancel"
        destructive: true
        onFinished: result => { if (result === true) root.controller.removeAttachment(attachmentId) }
    }
    MediaViewer { id: mediaViewer }
    Connections {
        target: root.controller
        function onMediaRequested(assets, index) { mediaViewer.show(assets, index) }
    }

    ElegantConfirmDialog {
        id: cancelDialog
        objectName: "taskCancelDialog"
        title: "Cancel this task?"
        body: "It closes without being marked done. You can still see it in history."
        confirmLabel: "Cancel task"
        cancelLabel: "Keep it"
        onFinished: result => { if (result === true) root.controller.cancelTask() }
    }
    ElegantConfirmDialog {
        id: deleteDialog
        objectName: "taskDeleteDialog"
        title: "Delete this task?"
        body: root.controller.deleteConfirmText
        confirmLabel: "Delete"
        cancelLabel: "Keep it"
        destructive: true
        onFinished: result => { if (result === true) root.controller.deleteTask() }
    }

    TaskChoosers {
        controller: root.controller.pickers
    }
}
