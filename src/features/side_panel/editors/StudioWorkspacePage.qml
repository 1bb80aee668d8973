pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.SidePanel

// The full-page studio of one markdown document: the loading page while it opens, the
// "isn't available" page on an error (with "Try again" after a failed read), else the studio
// frame over the panel's own buffer (the chapter rail for a manuscript, the editor or the
// preview otherwise), with the toolbar, the "About this work" rail for a project and the
// assistant dock.
RoutedPage {
    id: root
    background: Rectangle { color: AppTheme.bg }

    required property StudioWorkspaceController controller

    // Starting, or following the panel for a frame.
    Rectangle {
        objectName: "studioLoading"
        anchors.fill: parent
        visible: root.controller.view === StudioWorkspaceController.Loading
        color: AppTheme.bg
        PageTopBar {
            id: loadingBar
            width: parent.width
            title: "Studio"
            showBack: true
            backAction: () => root.controller.leave()
        }
        Column {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: loadingBar.height / 2
            spacing: 12
            PanelBusySpinner {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 24
            }
            Text {
                text: "Opening…"
                textFormat: Text.PlainText
                font: AppTheme.bodyMedium
                color: AppTheme.txtSecondary
            }
        }
    }

    StudioMissingArtifactView {
        objectName: "studioMissingArtifact"
        anchors.fill: parent
        visible: root.controller.view === StudioWorkspaceController.Error
        pageTitle: "Document"
        iconName: "fileText"
        message: root.controller.errorText
        canRetry: root.controller.canRetry
        backAction: () => root.controller.leave()
        onRetry: root.controller.retry()
    }

    StudioScaffold {
        id: scaffold
        objectName: "studioScaffold"
        anchors.fill: parent
        visible: root.controller.view === StudioWorkspaceController.Workspace
        model: root.controller.scaffold
        hasRail: root.controller.projectId.length > 0
        hasDock: root.controller.dock.available
        actions: [
            StudioToolbar {
                objectName: "studioToolbar"
                model: root.controller.toolbar
                panel: root.controller.panel as ArtifactPanelController
                buffer: root.controller.buffer
                backendArtifactId: root.controller.backendArtifactId
                conversationId: root.controller.conversationId
                editMode: root.controller.editMode
                onToggleEditMode: root.controller.toggleEditMode()
            }
        ]
        body: [
            ManuscriptChapterRail {
                objectName: "studioChapterRail"
                rail: root.controller.chapterRail
                anchors.fill: parent
                visible: root.controller.body === StudioWorkspaceController.ChapterRail
                artifact: visible ? root.controller.buffer : null
                editable: root.controller.editMode
            },
            Loader {
                id: plainView
                objectName: "studioPlainView"
                anchors.fill: parent
                visible: root.controller.body !== StudioWorkspaceController.ChapterRail
                property bool shownEditable: false
                property QtObject shownBuffer: null
                function show() {
                    const buffer = plainView.visible ? root.controller.buffer : null
                    if (!buffer) {
                        plainView.source = ""
                        plainView.shownBuffer = null
                        return
                    }
                    if (plainView.item && plainView.shownEditable === root.controller.editMode && plainView.shownBuffer === buffer) return
                    plainView.shownEditable = root.controller.editMode
                    plainView.shownBuffer = buffer
                    plainView.setSource(Qt.resolvedUrl(root.controller.editMode ? "../panel/formats/MarkdownEditorView.qml"
                                                                          : "../panel/formats/MarkdownView.qml"),
                                        { buffer: buffer })
                }
                onVisibleChanged: plainView.show()
                Connections {
                    target: root.controller
                    function onChanged() { plainView.show() }
                }
                Component.onCompleted: plainView.show()
            }
        ]
        rail: [
            AboutThisWorkRail {
                anchors.fill: parent
                model: root.controller.about
            }
        ]
        dock: [
            AskTrevikDock {
                width: parent ? parent.width : 0
                model: root.controller.dock
            }
        ]
    }

    // The panel holds another document with unsaved edits.
    ElegantUnsavedChangesDialog {
        id: panelEditsDialog
        objectName: "studioPanelEditsDialog"
        body: root.controller.panelEditsQuestion
        onFinished: choice => root.controller.answerPanelEdits(choice === undefined ? -1 : choice)
    }
    Connections {
        target: root.controller
        function onChanged() {
            if (root.controller.askingAboutPanelEdits && !panelEditsDialog.visible) panelEditsDialog.open()
        }
    }
    Component.onCompleted: if (root.controller.askingAboutPanelEdits) panelEditsDialog.open()
}
