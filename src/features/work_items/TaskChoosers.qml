pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.WorkItems

// The four task choosers of a page: the status menu, the assignee sheet, the due-date dialog and
// the dependency sheet. Each opens when the controller asks for it and answers the controller
// with the choice, or dismisses it when the user closed it without one; when the controller no
// longer waits (its page went away), whatever is open closes. The page gives the controller it
// holds for its task.
Item {
    id: root
    required property TaskPickersController controller

    function openAsked() {
        switch (root.controller.chooser) {
        case TaskPickersController.StatusChooser:
            statusMenu.show()
            break
        case TaskPickersController.AssigneeChooser:
            assigneeSheet.open()
            break
        case TaskPickersController.DueDateChooser:
            dueDialog.open()
            break
        case TaskPickersController.DependencyChooser:
            dependencySheet.open()
            break
        default:
            statusMenu.dismiss()
            assigneeSheet.close()
            dueDialog.close()
            dependencySheet.close()
        }
    }

    Connections {
        target: root.controller
        function onChooserChanged() { root.openAsked() }
    }

    ElegantPopup {
        id: statusMenu
        objectName: "taskStatusMenu"
        anchorItem: root.controller.statusAnchor
        items: root.controller.statusItems
        menuWidth: root.controller.statusMenuWidth
        align: PopupAlign.Start
        onSelected: value => root.controller.answerStatus(value)
        onDismissed: root.controller.dismiss()
    }

    TaskAssigneeSheet {
        id: assigneeSheet
        title: root.controller.assigneeTitle
        rows: root.controller.assigneeRows
        onFinished: result => {
            if (result === undefined) root.controller.dismiss()
            else root.controller.answerAssignee(result)
        }
    }

    ElegantDatePicker {
        id: dueDialog
        objectName: "taskDueDialog"
        firstDate: root.controller.dueFirst
        lastDate: root.controller.dueLast
        initialDate: root.controller.dueInitial
        clearable: root.controller.dueClearable
        onCleared: root.controller.answerDueCleared()
        onFinished: result => {
            if (result === undefined) root.controller.dismiss()
            else root.controller.answerDueDate(result)
        }
    }

    TaskDependencySheet {
        id: dependencySheet
        candidates: root.controller.dependencies
        onFinished: result => {
            if (result === undefined) root.controller.dismiss()
            else root.controller.answerDependency(result)
        }
    }
}
