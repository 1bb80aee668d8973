pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// One preview row of a rich tile. Its head (leading element, title and subtitle, trailing icon
// and text) is drawn by the row itself (TileRowView); a tap on it runs `tapped`. The parts that
// move or take taps of their own are made here, from their own files over the row, only for a
// row that has them: the play button (`playTapped`), and the chevron (`chevronTapped`) with the
// details under the head.
TileRowView {
    id: root
    // The row's place in its list, set by the delegate model with `row`.
    property int index: -1
    property Item playPart: null
    property Item chevronPart: null
    function remake(part: Item, wanted: bool, file: string): Item {
        if (part) {
            part.visible = false
            part.destroy()
        }
        return wanted ? Qt.createComponent(file).createObject(root, {row: root}) as Item : null
    }

    onPartsChanged: {
        const playable = root.leading === RichTile.Audio
        if (playable !== (root.playPart !== null))
            root.playPart = root.remake(root.playPart, playable, "TileLeadingPlay.qml")
        if (root.hasExpansion !== (root.chevronPart !== null)) {
            root.chevronPart = root.remake(root.chevronPart, root.hasExpansion, "TileRowChevron.qml")
            root.details = root.remake(root.details, root.hasExpansion, "TileRowDetails.qml")
        }
    }
}
