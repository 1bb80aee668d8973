import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Subjects

// "/profile/research-context" and "/profile/relevance": what the assistant knows about the
// leader ("About You"), saved in place; the page stays after a save.
RoutedPage {
    id: root
    objectName: "researchContextRoute"
    required property ResearchContextRouteController controller
    background: Rectangle { color: AppTheme.bg }
    Component.onCompleted: root.controller.start()

    BusyIndicator {
        objectName: "researchRouteLoading"
        anchors.centerIn: parent
        visible: !!root.controller && root.controller.loading
        running: visible
    }

    ProfileTextEditor {
        objectName: "researchEditorView"
        anchors.fill: parent
        // The controller can go before this item does when the window closes.
        readonly property ResearchContextEditor shown: root.controller ? root.controller.editor : null
        visible: shown !== null
        editor: shown
        title: qsTr("About You")
        loading: shown ? shown.loading : false
        saving: shown ? shown.saving : false
        onSaveAndLeaveChosen: root.controller.editor.saveAndLeave()
        onDiscardChosen: root.controller.editor.leave()
        PageIntroCard {
            width: parent.width
            pageKey: "profile.research-context"
            title: qsTr("About you")
            description: qsTr("What I know about you \u2014 your background, what you do, what matters to you. The richer this is, the better I can act on your behalf.")
            example: qsTr("I'm running for state assembly in Coimbatore South \u2014 my opponent is the incumbent of 12 years.")
        }
    }
}
