import QtQuick

// A place whose part is made the first time it is wanted and kept from then on, so that a view
// that never shows the part never makes it. The part is a component of the host (made in its
// own context, as a bound file's components must be: a Loader there refuses them) or a file,
// made with `partProperties`. The host decides where the place is shown; it takes the part's
// height.
Item {
    id: slot
    property Component part: null
    property string partFile
    property var partProperties: ({})
    property bool wanted: false
    property Item made: null
    height: slot.made ? slot.made.height : 0
    function make() {
        if (!slot.wanted || slot.made) return
        if (slot.part) slot.made = slot.part.createObject(slot, slot.partProperties) as Item
        else if (slot.partFile) slot.made = Qt.createComponent(slot.partFile).createObject(slot, slot.partProperties) as Item
    }
    onWantedChanged: slot.make()
    Component.onCompleted: slot.make()
}
