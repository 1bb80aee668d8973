pragma ComponentBehavior: Bound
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
        model: chapters.titles.length
        delegate: ElegantAccordion {
            id: chapter
            required property int index
            objectName: "playbookChapter_" + chapter.index
            Layout.fillWidth: true
            headerInset: 16
            bodyInset: 16
            initiallyExpanded: chapter.index === 0
            header: Text {
                width: parent ? parent.width : 0
                text: chapters.titles[chapter.index]
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(18, 600)
                color: AppTheme.txtPrimary
            }
            MarkdownMessageText {
                width: parent ? parent.width : 0
                markdown: chapters.bodies[chapter.index]
                variant: MarkdownTextItem.Standard
            }
        }
    }
}
