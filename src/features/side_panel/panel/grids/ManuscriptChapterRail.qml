// The chapter rows are components the list view makes; Qt 6.4 cannot instantiate bound
// components outside their creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import Morvane
import Morvane.SidePanel

// A markdown document (read view or editor) with its chapters beside it when there is room:
// the chapter that holds the caret is marked while editing, and picking one scrolls there (in
// the editor the caret moves to the heading through the buffer's text controller).
Item {
    id: root
    objectName: "manuscriptChapterRail"
    // The MarkdownBuffer shown.
    property QtObject artifact: null
    property bool editable: false
    // What the rail decides, made by the controller of the view that shows it; the view hands it
    // the document, the mode and its width.
    required property ChapterRailModel rail

    Binding { target: root.rail; property: "artifact"; value: root.artifact }
    Binding { target: root.rail; property: "editable"; value: root.editable }
    Binding { target: root.rail; property: "availableWidth"; value: root.width }
    Connections {
        target: root.rail
        function onScrollRequested(y) {
            scrollAnimation.stop()
            scrollAnimation.to = y
            scrollAnimation.start()
        }
    }

    // The chapter list, 208 wide.
    Rectangle {
        id: sidebar
        objectName: "chapterSidebar"
        visible: root.rail.showsChapterList
        width: visible ? 208 : 0
        height: parent.height
        color: AppTheme.panelSurface
        Rectangle {
            anchors.right: parent.right
            width: 0.5
            height: parent.height
            color: AppTheme.bdrHairline
        }
        // A list view, which makes only the rows in sight: a long manuscript has thousands.
        ListView {
            id: chapterList
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.topMargin: 20
            anchors.bottomMargin: 20
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            spacing: 2
            model: root.rail.chapters
            header: Item {
                width: chapterList.width
                height: 36
                Row {
                    spacing: 6
                    Icon {
                        name: "list"
                        size: 14
                        color: AppTheme.txtTertiary
                    }
                    Text {
                        text: "Chapters"
                        textFormat: Text.PlainText
                        font: AppTheme.font(12, 600, 0.6)
                        color: AppTheme.txtTertiary
                    }
                }
            }
            delegate: Rectangle {
                id: chapterRow
                required property var modelData
                required property int index
                readonly property bool active: chapterRow.index === root.rail.activeIndex
                objectName: "chapterRow" + chapterRow.index
                width: chapterList.width
                height: Math.max(32, chapterTitle.implicitHeight + 12)
                radius: 6
                color: chapterRow.active ? AppTheme.withOpacity(AppTheme.accent, 0.1)
                                         : chapterHover.hovered ? AppTheme.subtleOverlay(0.04, AppTheme.isDark) : AppTheme.transparent
                Behavior on color { ColorAnimation { duration: 120 } }
                Rectangle {
                    x: 6
                    anchors.verticalCenter: parent.verticalCenter
                    width: 3
                    height: 14
                    radius: 1.5
                    color: chapterRow.active ? AppTheme.accent : AppTheme.transparent
                }
                Text {
                    id: chapterTitle
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: 16
                    anchors.rightMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    text: chapterRow.modelData.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: AppTheme.font(13, chapterRow.active ? 600 : 400)
                    color: chapterRow.active ? AppTheme.accent : AppTheme.txtSecondary
                }
                HoverHandler {
                    id: chapterHover
                    cursorShape: Qt.PointingHandCursor
                }
                TapHandler {
                    onTapped: root.rail.navigate(chapterRow.index, documentView.flickable ? Math.max(0, documentView.flickable.contentHeight - documentView.flickable.height) : 0, !!documentView.flickable)
                }
            }
        }
    }

    // The document's read view or editor, on its sheet; the rail scrolls the sheet's view.
    Loader {
        id: documentView
        objectName: "chapterRailDocument"
        readonly property Flickable flickable: (documentView.item as DocumentSheet)?.flickable
                                               ?? (documentView.item as MarkdownView)?.flickable ?? null
        anchors.left: sidebar.right
        anchors.right: parent.right
        height: parent.height
        Component.onCompleted: root.showView()
    }
    // The view made last: its mode and buffer (a view is made once for each).
    property bool shownEditable: false
    property QtObject shownArtifact: null
    function showView() {
        if (documentView.item && root.shownEditable === root.editable && root.shownArtifact === root.artifact) return
        root.shownEditable = root.editable
        root.shownArtifact = root.artifact
        documentView.setSource(Qt.resolvedUrl(root.editable ? "../formats/MarkdownEditorView.qml" : "../formats/MarkdownView.qml"),
                               { buffer: root.artifact })
    }
    onEditableChanged: root.showView()
    onArtifactChanged: root.showView()

    NumberAnimation {
        id: scrollAnimation
        target: documentView.flickable
        property: "contentY"
        duration: 320
        easing.type: Easing.OutCubic
    }
}
