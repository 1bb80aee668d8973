import QtQuick
import Morvane
import Morvane.Home

// The scope chip's popup: the body's scopes, a chosen one the body's scope. A file of its own,
// made by file at the chip's first tap, so that the body's first frame neither compiles nor
// makes a popup.
ElegantPopup {
    id: root
    // The body whose scopes the chip shows.
    property DashboardBodyController body: null
    objectName: "scopePopup"
    menuWidth: 280
    items: root.body ? root.body.scopeRows : []
    onSelected: value => { if (root.body) root.body.chooseScope(String(value)) }
}
