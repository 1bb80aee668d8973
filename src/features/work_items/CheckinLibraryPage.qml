pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.WorkItems

// "/routines/library": ready-made check-ins to add, searched and filtered by category; an added
// one arrives paused among the user's check-ins. Every decision is the controller's.
RoutedPage {
    id: root
    objectName: "checkinLibraryPage"
    background: Rectangle { color: AppTheme.bg }

    // Made by the route, with the library it lists.
    required property CheckinLibraryController controller
    Component.onCompleted: root.controller.start()

    AppScaffold {
        anchors.fill: parent
        title: qsTr("Check-in library")
        showBackButton: true
        fullWidth: true

        CenteredOnDesktop {
            anchors.fill: parent
            maxWidth: 1280
            margin: 96

            TemplateLibraryScaffold {
                width: parent.width
                height: parent.height
                introTitle: qsTr("Check-in library")
                introText: qsTr("Ready-made check-ins for your line of work. Add one and turn it on when you're ready, and I'll handle the rest.")
                introKey: "routines.library"
                searchHint: qsTr("Search check-ins")
                iconName: "alarmClock"
                entries: root.controller.entries
                loading: root.controller.loading
                errorText: root.controller.errorText
                addTooltip: qsTr("Add to my check-ins")
                onRefreshRequested: root.controller.refresh()
                onAddRequested: index => root.controller.importEntry(index)
            }
        }
    }
}
