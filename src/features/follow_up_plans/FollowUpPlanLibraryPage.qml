pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.FollowUpPlans

// "/sequences/library": ready-made follow-up plans to add, searched and filtered by category;
// a card opens the plan in full. Every decision is the controller's.
RoutedPage {
    id: root
    objectName: "followUpPlanLibraryPage"
    background: Rectangle { color: AppTheme.bg }

    // Made by the route.
    required property FollowUpPlanLibraryController controller
    Component.onCompleted: root.controller.start()

    AppScaffold {
        anchors.fill: parent
        title: qsTr("Follow-up plan library")
        showBackButton: true
        fullWidth: true

        CenteredOnDesktop {
            anchors.fill: parent
            maxWidth: 1280
            margin: 96

            TemplateLibraryScaffold {
                width: parent.width
                height: parent.height
                introTitle: qsTr("Follow-up plan library")
                introText: qsTr("Ready-made follow-up plans. Add one, then ask me in chat to enroll the people you are waiting on.")
                introKey: "sequences.library"
                searchHint: qsTr("Search follow-up plans")
                iconName: "send"
                entries: root.controller.entries
                loading: root.controller.loading
                errorText: root.controller.errorText
                addTooltip: qsTr("Add to my follow-up plans")
                openable: true
                onRefreshRequested: root.controller.refresh()
                onAddRequested: index => root.controller.importEntry(index)
                onOpened: index => root.controller.openEntry(index)
            }
        }
    }
}
