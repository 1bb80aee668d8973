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

    StudioWorkspaceController {
        id: workspace
        objectName: "studioWorkspace"
        routeArguments: root.routeArguments
        routeLocation: root.routeLocation
    }

    // Starting, or following the panel for a frame.
    Rectangle {
        objectName: "studioLoading"
        anchors.fill: parent
        visible: workspace.view === StudioWorkspaceController.Loading
        color: AppTheme.bg
        PageTopBar {
            id: loadingBar
            width: parent.width
            title: "Studio"
            showBack: true
            backAction: () => workspace.leave()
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
        visible: workspace.view === StudioWorkspaceController.Error
        pageTitle: "Document"
        iconName: "fileText"
        message: workspace.errorText
        canRetry: workspace.canRetry
        backAction: () => workspace.leave()
        onRetry: workspace.retry()
    }

    StudioScaffold {
        id: scaffold
        objectName: "studioScaffold"
        anchors.fill: parent
        visible: workspace.view === StudioWorkspaceController.Workspace
        model: workspace.scaffold
        hasRail: workspace.projectId.length > 0
        hasDock: dockModel.available
        actions: [
            StudioToolbar {
                objectName: "studioToolbar"
                panel: workspace.panel as ArtifactPanelController
                buffer: workspace.buffer
                backendArtifactId: workspace.backendArtifactId
                conversationId: workspace.conversationId
                editMode: workspace.editMode
                onToggleEditMode: workspace.toggleEditMode()
            }
        ]
        body: [
            ManuscriptChapterRail {
                objectName: "studioChapterRail"
                anchors.fill: parent
                visible: workspace.body === StudioWorkspaceController.ChapterRail
                artifact: visible ? workspace.buffer : null
                editable: workspace.editMode
            },
            Loader {
                id: plainView
                objectName: "studioPlainView"
                anchors.fill: parent
                visible: workspace.body !== StudioWorkspaceController.ChapterRail
                property bool shownEditable: false
                property QtObject shownBuffer: null
                function show() {
                    const buffer = plainView.visible ? workspace.buffer : null
                    if (!buffer) {
                        plainView.source = ""
                        plainView.shownBuffer = null
                        return
                    }
                    if (plainView.item && plainView.shownEditable === workspace.editMode && plainView.shownBuffer === buffer) return
                    plainView.shownEditable = workspace.editMode
                    plainView.shownBuffer = buffer
                    plainView.setSource(Qt.resolvedUrl(workspace.editMode ? "../panel/formats/MarkdownEditorView.qml"
                                                                          : "../panel/formats/MarkdownView.qml"),
                                        { buffer: buffer })
                }
                onVisibleChanged: plainView.show()
                Connections {
                    target: workspace
                    function onChanged() { plainView.show() }
                }
                Component.onCompleted: plainView.show()
            }
        ]
        rail: [
            AboutThisWorkRail {
                anchors.fill: parent
                projectId: workspace.projectId
            }
        ]
        dock: [
            AskTrevikDock {
                width: parent ? parent.width : 0
                model: dockModel
            }
        ]
    }
    AskTrevikDockModel {
        id: dockModel
        objectName: "studioDockModel"
        backendArtifactId: workspace.backendArtifactId
        buffer: workspace.buffer
    }

    // The panel holds another document with unsaved edits.
    ElegantUnsavedChangesDialog {
        id: panelEditsDialog
        objectName: "studioPanelEditsDialog"
        body: workspace.panelEditsQuestion
        onFinished: choice => workspace.answerPanelEdits(choice === undefined ? -1 : choice)
    }
    Connections {
        target: workspace
        function onChanged() {
            if (workspace.askingAboutPanelEdits && !panelEditsDialog.visible) panelEditsDialog.open()
        }
    }
    Component.onCompleted: if (workspace.askingAboutPanelEdits) panelEditsDialog.open()
}
