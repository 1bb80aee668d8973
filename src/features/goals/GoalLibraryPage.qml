pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Goals

// "/goals/library": ready-made goals that other operators track, searched and filtered by
// category; "Use this goal" opens a new chat about the entry. The cards themselves do not
// react. Every decision is the controller's.
RoutedPage {
    id: root
    objectName: "goalLibraryPage"
    background: Rectangle { color: AppTheme.bg }

    required property GoalLibraryController controller

    Component.onCompleted: root.controller.start()

    AppScaffold {
        anchors.fill: parent
        title: qsTr("Goal library")
        showBackButton: true
        fullWidth: true

        CenteredOnDesktop {
            anchors.fill: parent
            maxWidth: 1280
            margin: 96

            TemplateLibraryScaffold {
                width: parent.width
                height: parent.height
                introTitle: qsTr("Goal library")
                introText: qsTr("Goals other operators track. Pick one and we'll shape it to your business in chat.")
                introKey: "goals.library"
                searchHint: qsTr("Search goals")
                iconName: "target"
                entries: root.controller.entries
                loading: root.controller.loading
                errorText: root.controller.errorText
                addLabel: qsTr("Use this goal")
                addIcon: "sparkles"
                onRefreshRequested: root.controller.refresh()
                onAddRequested: index => root.controller.useEntry(index)
            }
        }
    }
}
