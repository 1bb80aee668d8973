import QtQuick
import Morvane
import Morvane.Shell

// The shell's scope column over the current scope: its subjects, and a choice goes to it. A
// file of its own, loaded when the column is first shown.
ScopeMenuColumn {
    id: root
    readonly property ScopeContextViewModel scope: AppRoot.scopeContext as ScopeContextViewModel
    subjects: root.scope ? root.scope.availableSubjects : []
    currentId: root.scope ? root.scope.currentSubjectId : ""
    onChosen: id => {
        if (root.scope) root.scope.choose(id)
    }
}
