import QtQuick

// One pill of ElegantListControls and its menu: the pill's `label` (the current choice as the
// page words it), the menu rows (ElegantPopup's item maps) and `selected` for a chosen value.
// The bar's menus go through select(), never the signal directly.
QtObject {
    id: root
    property string label
    property var items: []
    property string icon
    property bool multiSelect: false
    signal selected(var value)

    function select(value) {
        root.selected(value)
    }
}
