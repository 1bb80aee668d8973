import QtQuick
import Morvane
import Morvane.Home

// The dashboard's "More options" menu on the shell's top bar: the body's overflow rows, a chosen
// one the body's to carry out. A file of its own, made by file at the button's first tap, so
// that the bar's first frame neither compiles nor makes a popup.
ElegantPopup {
    id: root
    required property DashboardBodyController body
    objectName: "overflowMenu"
    align: PopupAlign.End
    menuWidth: 240
    items: root.body.overflowRows
    onSelected: value => root.body.chooseOverflow(String(value))
}
