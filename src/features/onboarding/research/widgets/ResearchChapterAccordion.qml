pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Onboarding

// One chapter of the research page as a controlled accordion: open exactly when forced open or
// not done. A done chapter that is not forced open folds with the accent check mark and its
// done label beside the title, and keeps its body out of keyboard focus; a tap on its title asks
// to reopen it. Every other tap on the title does nothing.
ElegantAccordion {
    id: root
    property string title
    property bool done: false
    property bool forceOpen: false
    property string doneLabel: "Looks right"
    readonly property bool folded: root.done && !root.forceOpen
    signal reopenRequested()

    expanded: root.forceOpen || !root.done
    headerInset: 20
    bodyInset: 20
    onExpansionRequested: wants => { if (wants && root.folded) root.reopenRequested() }

    header: Text {
        width: parent ? parent.width : 0
        text: root.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: AppTheme.font(16, 700, 0.4)
        color: AppTheme.txtPrimary
    }
    trailing: ResearchDoneTrailing {
        objectName: "chapterDoneMark"
        visible: root.folded
        label: root.doneLabel
    }
}
