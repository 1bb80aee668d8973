pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.WorkItems
import Morvane.Office

// The list form of the tasks page: status sections, each a header with its count and the
// section's tasks as cards, steps indented under an expanded parent. "Done" and "Cancelled"
// fold; their rows come and go with a short cross-fade. The rows are the controller's model.
Item {
    id: root
    required property TaskListController controller
    property real bottomClearance: 0

    objectName: "taskList"

    ListView {
        id: list
        objectName: "taskListView"
        anchors.fill: parent
        readonly property real rowWidth: Math.min(list.width - 32, 880)
        topMargin: 16
        bottomMargin: 16 + root.bottomClearance
        clip: true
        model: root.controller.rows
        boundsBehavior: Flickable.StopAtBounds

        add: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
        }
        remove: Transition {
            NumberAnimation { property: "opacity"; to: 0; duration: 150 }
        }
        displaced: Transition {
            NumberAnimation { property: "y"; duration: 150 }
        }

        delegate: TaskListRow {
            x: (list.width - list.rowWidth) / 2
            width: list.rowWidth
            controller: root.controller
        }
    }

    TaskChoosers {
        controller: root.controller.pickers
    }
}
