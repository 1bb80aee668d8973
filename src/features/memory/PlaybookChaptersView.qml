pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.Memory

// A playbook as chapters: the preamble as one markdown block, then one accordion a chapter,
// the first open. Without chapters, one block of the preamble (or of the whole text). The text
// is parsed once when it is set.
ColumnLayout {
    id: root
    objectName: "playbookChaptersView"
    property string text
    spacing: 12

    PlaybookChaptersModel {
        id: chapters
        text: root.text
    }

    MarkdownMessageText {
        objectName: "playbookLead"
        visible: chapters.leadText.length > 0
        Layout.fillWidth: true
        markdown: chapters.leadText
        variant: MarkdownTextItem.Standard
    }
    // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
    // their next pass, and a resize before it would reach the deleted ones. Its items keep
    // the whole sizes, rounded up, that the layout gave them.
    Column {
        id: chaptersColumn
        Layout.fillWidth: true
        visible: chaptersRepeater.count > 0
        spacing: 12
        Repeater {
            id: chaptersRepeater
            // A count, not the titles: a new text of as many chapters keeps the accordions and
            // rebinds them (a list row reused for another rule).
            model: chapters.count
            delegate: PlaybookChapterAccordion {
                id: chapter
                required property int index
                objectName: "playbookChapter_" + chapter.index
                bodyName: "playbookChapterBody_" + chapter.index
                width: chaptersColumn.width
                height: Math.ceil(implicitHeight)
                title: chapters.count > chapter.index ? chapters.titleAt(chapter.index) : ""
                // Through `count`, so the binding follows a new text (a reused row's).
                bodyText: chapters.count > chapter.index ? chapters.bodyAt(chapter.index) : ""
                expanded: chapters.opened[chapter.index] === true
                onExpansionRequested: open => chapters.setOpen(chapter.index, open)
            }
        }
    }
}
