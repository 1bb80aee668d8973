// The scaffold instantiates components of this file outside its creation context, which Qt 6.4
// refuses for bound components, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.Memory

// "/profile/playbooks/library/:tag": one library playbook in chapters, and its add. Going back
// tells the library whether it was added. Every decision is the controller's.
RoutedPage {
    id: root
    objectName: "playbookReadPage"
    background: Rectangle { color: AppTheme.bg }
    required property PlaybookReadController controller

    AppScaffold {
        anchors.fill: parent
        title: root.controller.title
        showBackButton: true
        backAction: function() { root.controller.back() }

        // The chapters are the list's rows, so a playbook of hundreds of chapters makes only
        // those in view; which are open is the chapter model's, kept while rows come and go.
        PlaybookChaptersModel {
            id: chapters
            text: root.controller.content
        }
        ListView {
            id: scroller
            objectName: "readChapters"
            anchors.fill: parent
            anchors.margins: 16
            clip: true
            spacing: 12
            // No current row: it would take the focus.
            currentIndex: -1
            // Chapters are made as they scroll into view, none ahead of it: a push makes only what
            // its first frame shows.
            cacheBuffer: 0
            boundsBehavior: Flickable.DragOverBounds
            onDragEnded: if (contentY < originY - 64) root.controller.reload()
            model: !root.controller.loading && root.controller.errorText.length === 0 ? chapters.titles : []
            header: ColumnLayout {
                width: scroller.width
                spacing: 20
                // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                // their next pass, and a resize before it would reach the deleted ones. Its items keep
                // the whole sizes, rounded up, that the layout gave them.
                Column {
                    id: placeholdersColumn
                    Layout.fillWidth: true
                    visible: placeholdersRepeater.count > 0
                    spacing: 20
                    Repeater {
                        id: placeholdersRepeater
                        model: root.controller.loading ? 2 : 0
                        delegate: ShimmerListItem {
                            width: placeholdersColumn.width
                            height: Math.ceil(implicitHeight)
                            lineCount: 3
                        }
                    }
                }
                ElegantCard {
                    objectName: "readError"
                    visible: !root.controller.loading && root.controller.errorText.length > 0
                    Layout.fillWidth: true
                    padding: 16
                    RowLayout {
                        width: parent.width
                        Icon { name: "circleAlert"; size: 18; color: AppTheme.accent }
                        Text {
                            Layout.fillWidth: true
                            text: root.controller.errorText
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: AppTheme.font(14)
                            color: AppTheme.txtPrimary
                        }
                    }
                }
                RowLayout {
                    visible: !root.controller.loading && root.controller.errorText.length === 0
                    Layout.fillWidth: true
                    ElegantToneChip {
                        objectName: "readVertical"
                        label: root.controller.verticalLabel
                    }
                    Item { Layout.fillWidth: true }
                    ElegantToneChip {
                        objectName: "readAdded"
                        visible: root.controller.imported
                        label: qsTr("Added")
                        tone: ElegantTone.Success
                    }
                    PrimaryButton {
                        objectName: "readAdd"
                        visible: !root.controller.imported
                        enabled: !root.controller.importing
                        text: root.controller.importing ? "" : qsTr("Add to my playbooks")
                        onClicked: root.controller.add()
                        CircularLoader {
                            anchors.centerIn: parent
                            visible: root.controller.importing
                            size: 14
                            color: AppTheme.onAccent
                        }
                    }
                }
                MarkdownMessageText {
                    objectName: "playbookLead"
                    visible: !root.controller.loading && root.controller.errorText.length === 0 && chapters.leadText.length > 0
                    Layout.fillWidth: true
                    markdown: chapters.leadText
                    variant: MarkdownTextItem.Standard
                }
                // The header's spacing once more, above the first chapter.
                Item {
                    visible: scroller.count > 0
                    Layout.preferredHeight: 0
                }
            }
            delegate: PlaybookChapterAccordion {
                id: chapter
                required property int index
                required property string modelData
                objectName: "playbookChapter_" + chapter.index
                bodyName: "playbookChapterBody_" + chapter.index
                width: scroller.width
                title: chapter.modelData
                bodyText: chapters.count > chapter.index ? chapters.bodyAt(chapter.index) : ""
                expanded: chapters.opened[chapter.index] === true
                onExpansionRequested: open => chapters.setOpen(chapter.index, open)
            }
        }
    }
}
