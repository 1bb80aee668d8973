pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.SidePanel

// The frame of a full-page studio editor: the top bar (title, back, the editor's actions, a
// 12 px gap and Save, which reads "Saving" beside a spinner while a save runs), the body with
// the optional rail at its right and the optional dock below, on the page background. The
// model decides; this lays out and shows its questions.
Rectangle {
    id: root
    property StudioScaffoldModel model: null
    // The editor's pieces, as items.
    property alias actions: actionRow.data
    property alias body: bodyHolder.data
    property alias rail: railHolder.data
    property alias dock: dockHolder.data
    property bool hasRail: false
    property bool hasDock: false

    color: AppTheme.bg

    PageTopBar {
        id: bar
        objectName: "studioTopBar"
        width: parent.width
        title: root.model ? root.model.title : ""
        showBack: true
        backAction: () => { if (root.model) root.model.back() }
        trailing: [
            Row {
                id: actionRow
                objectName: "studioActions"
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                spacing: 2
            },
            Item { width: 12; height: 1 },
            PrimaryButton {
                id: saveButton
                objectName: "studioSaveButton"
                topBar: true
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                text: root.model ? root.model.saveLabel : "Save"
                enabled: !!root.model && root.model.saveEnabled
                contentComponent: root.model && root.model.saving ? savingContent : null
                onClicked: if (root.model) root.model.save()
            }
        ]
    }
    Component {
        id: savingContent
        Row {
            spacing: 6
            PanelBusySpinner {
                objectName: "studioSavingSpinner"
                anchors.verticalCenter: parent.verticalCenter
                size: 14
                color: saveButton.contentColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Saving"
                textFormat: Text.PlainText
                font: AppTheme.font(14, 600)
                color: saveButton.contentColor
            }
        }
    }
    ColumnLayout {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0
            Item {
                id: bodyHolder
                objectName: "studioBody"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
            }
            Item {
                id: railHolder
                objectName: "studioRail"
                visible: root.hasRail
                Layout.preferredWidth: root.hasRail ? 260 : 0
                Layout.fillHeight: true
            }
        }
        Item {
            id: dockHolder
            objectName: "studioDock"
            visible: root.hasDock
            Layout.fillWidth: true
            // The docked parts' own heights: the children's rectangle also follows their widths,
            // which the layout sets, and read here it made a binding loop on every resize.
            Layout.preferredHeight: {
                if (!root.hasDock) return 0
                let tallest = 0
                const parts = dockHolder.children
                for (let i = 0; i < parts.length; ++i) tallest = Math.max(tallest, parts[i].y + parts[i].implicitHeight)
                return tallest
            }
        }
    }

    Connections {
        target: root.model
        function onQuestionChanged() {
            if (!root.model) return
            if (root.model.question === StudioScaffoldModel.UnsavedChanges) unsavedDialog.open()
            else if (root.model.question === StudioScaffoldModel.StaleDocument) staleDialog.open()
        }
    }
    ElegantUnsavedChangesDialog {
        id: unsavedDialog
        objectName: "studioUnsavedDialog"
        body: root.model ? root.model.questionBody : ""
        onFinished: choice => { if (root.model) root.model.answerUnsaved(choice === undefined ? -1 : choice) }
    }
    ElegantConfirmDialog {
        id: staleDialog
        objectName: "studioStaleDialog"
        title: "This changed elsewhere"
        body: root.model ? root.model.questionBody : ""
        confirmLabel: "Reload"
        cancelLabel: "Not now"
        onFinished: result => { if (root.model) root.model.answerStale(result === undefined ? -1 : (result ? 1 : 0)) }
    }
}
