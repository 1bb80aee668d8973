pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Home

// One preview row of a rich tile. Its head (leading element with the play button, title and
// subtitle, trailing icon and text) is drawn by the row itself (TileRowView); a tap on it runs
// `tapped`, on the play button `playTapped`. The parts that move or take taps of their own are
// made here, from their own files over the row, only for a row that has them: the play button's
// spinner while its audio loads, and the chevron (`chevronTapped`) with the details under the head.
TileRowView {
    id: root
    // The row's place in its list, set by the delegate model with `row`.
    property int index: -1
    property Item spinnerPart: null
    property Item chevronPart: null
    function remake(part: Item, wanted: bool, file: string): Item {
        if (part) {
            part.visible = false
            part.destroy()
        }
        return wanted ? Qt.createComponent(file).createObject(root, {row: root}) as Item : null
    }

    onPartsChanged: {
        const spinning = root.leading === RichTile.Audio && root.audioButton === RichTile.Loading
        if (spinning !== (root.spinnerPart !== null))
            root.spinnerPart = root.remake(root.spinnerPart, spinning, "TileRowSpinner.qml")
        if (root.hasExpansion !== (root.chevronPart !== null)) {
            root.chevronPart = root.remake(root.chevronPart, root.hasExpansion, "TileRowChevron.qml")
            root.details = root.remake(root.details, root.hasExpansion, "TileRowDetails.qml")
        }
    }
}
