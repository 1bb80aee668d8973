// A chapter's body is made by a loader inside the repeated accordion, which Qt 6.4 refuses for
// bound components, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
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
    Repeater {
        model: chapters.titles
        delegate: ElegantAccordion {
            id: chapter
            required property int index
            required property string modelData
            objectName: "playbookChapter_" + chapter.index
            Layout.fillWidth: true
            headerInset: 16
            bodyInset: 16
            initiallyExpanded: chapter.index === 0
            header: Text {
                width: parent ? parent.width : 0
                text: chapter.modelData
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(18, 600)
                color: AppTheme.txtPrimary
            }
            // A closed chapter builds and lays out no markdown: its body is made when the chapter
            // opens and goes once it has closed, so a long playbook costs only its open chapters.
            // The loader takes the body's height, which the accordion measures.
            Loader {
                objectName: "playbookChapterBody_" + chapter.index
                width: parent ? parent.width : 0
                active: chapter.open || chapter.progress > 0
                sourceComponent: MarkdownMessageText {
                    markdown: chapters.bodyAt(chapter.index)
                    variant: MarkdownTextItem.Standard
                }
            }
        }
    }
}
