// The body is made by a loader inside the accordion, which Qt 6.4 refuses for bound components,
// so this file is unbound.
// qmllint disable unqualified
import QtQuick
import Morvane
import Morvane.Chat
import Morvane.Memory

// One chapter of a playbook: its title as the header, its markdown as the body. A closed chapter
// builds and lays out no markdown: the body is made when the chapter opens and goes once it has
// closed, so a long playbook costs only its open chapters. The loader takes the body's height,
// which the accordion measures. Whether it is open is the owner's (`expanded`).
ElegantAccordion {
    id: chapter
    property string title
    property string bodyText
    property string bodyName
    headerInset: 16
    bodyInset: 16
    header: Text {
        width: parent ? parent.width : 0
        text: chapter.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.font(18, 600)
        color: AppTheme.txtPrimary
    }
    Loader {
        objectName: chapter.bodyName
        width: parent ? parent.width : 0
        active: chapter.open || chapter.progress > 0
        sourceComponent: MarkdownMessageText {
            markdown: chapter.bodyText
            variant: MarkdownTextItem.Standard
        }
    }
}
