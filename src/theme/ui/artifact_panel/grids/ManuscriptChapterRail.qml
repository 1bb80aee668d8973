pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane

// A markdown document (read view or editor) with its chapters beside it when there is room:
// the chapter that holds the caret is marked while editing, and picking one scrolls there.
Item {
    id: root
    objectName: "manuscriptChapterRail"
    // The MarkdownBuffer shown.
    property QtObject artifact: null
    property bool editable: false
    readonly property ChapterRailModel rail: railModel

    ChapterRailModel {
        id: railModel
        artifact: root.artifact
        editable: root.editable
        availableWidth: root.width
        onScrollRequested: y => {
            scrollAnimation.stop()
            scrollAnimation.to = y
            scrollAnimation.start()
        }
    }

    // The chapter list, 208 wide.
    Rectangle {
        id: sidebar
        objectName: "chapterSidebar"
        visible: railModel.showsChapterList
        width: visible ? 208 : 0
        height: parent.height
        color: AppTheme.panelSurface
        Rectangle {
            anchors.right: parent.right
            width: 0.5
            height: parent.height
            color: AppTheme.bdrHairline
        }
        // A column in a flickable: this Qt builds a repeater's bound rows where a list view's
        // refuses them.
        Flickable {
            id: chapterList
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.topMargin: 20
            anchors.bottomMargin: 20
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: width
            contentHeight: chapterColumn.height
            Column {
                id: chapterColumn
                width: chapterList.width
                spacing: 2
                Item {
                    width: chapterList.width
                    height: 34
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
                Repeater {
                    model: railModel.chapters
                    delegate: Rectangle {
                        id: chapterRow
                        required property var modelData
                        required property int index
                        readonly property bool active: chapterRow.index === railModel.activeIndex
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
                            onTapped: railModel.navigate(chapterRow.index, Math.max(0, documentScroll.contentHeight - documentScroll.height))
                        }
                    }
                }
            }
        }
    }

    // The document on its sheet: at most 800 wide and centred, 24 around it.
    Flickable {
        id: documentScroll
        objectName: "chapterRailDocument"
        anchors.left: sidebar.right
        anchors.right: parent.right
        height: parent.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: sheet.height + 48
        ScrollBar.vertical: ScrollBar {}

        NumberAnimation {
            id: scrollAnimation
            target: documentScroll
            property: "contentY"
            duration: 320
            easing.type: Easing.OutCubic
        }

        Rectangle {
            id: sheet
            x: (documentScroll.width - width) / 2
            y: 24
            width: Math.max(0, Math.min(800, documentScroll.width - 48))
            height: Math.max(documentScroll.height - 48, page.implicitHeight + 48 + 64)
            radius: 8
            color: AppTheme.documentCanvas
            border.width: 0.5
            border.color: AppTheme.bdrHairline

            Item {
                id: page
                x: 56
                y: 48
                width: sheet.width - 112
                implicitHeight: root.editable ? editor.implicitHeight : reader.implicitHeight
                MarkdownMessageText {
                    id: reader
                    visible: !root.editable
                    width: parent.width
                    markdown: root.editable ? "" : railModel.text
                    variant: MarkdownTextItem.Digest
                }
                TextEdit {
                    id: editor
                    objectName: "chapterRailEditor"
                    visible: root.editable
                    enabled: root.editable
                    width: parent.width
                    text: railModel.text
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    selectByMouse: true
                    font.family: railModel.editorFamily
                    font.pixelSize: 16
                    color: AppTheme.txtPrimary
                    selectionColor: AppTheme.withOpacity(AppTheme.accent, 0.25)
                    cursorDelegate: Rectangle {
                        width: 2
                        color: AppTheme.accent
                    }
                    onTextChanged: if (root.editable) railModel.setText(editor.text)
                    onCursorPositionChanged: if (root.editable) railModel.setCaret(editor.cursorPosition)
                    Connections {
                        target: railModel
                        function onTextChanged() {
                            if (editor.cursorPosition !== railModel.caret && railModel.caret <= editor.length)
                                editor.cursorPosition = railModel.caret
                        }
                    }
                    Text {
                        visible: editor.length === 0
                        text: "Start typing Markdown…"
                        textFormat: Text.PlainText
                        font: editor.font
                        color: AppTheme.txtTertiary
                    }
                }
            }
        }
    }
}
