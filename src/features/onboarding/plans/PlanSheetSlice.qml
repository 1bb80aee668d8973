pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Onboarding

// One slice of a plan sheet's card, whose parts are separate entries of the page's list: the
// card's shadow and surface over this item, rounded only at the card's top (`roundTop`) and
// bottom (`roundBottom`). Where a slice meets its neighbours the card runs on past the edge and
// the clip hides it, so the slices read as one card.
Item {
    id: root
    property bool roundTop: false
    property bool roundBottom: false
    // Past the shared edges, and room for the shadow at the others.
    readonly property real bleed: 12

    Item {
        x: -root.bleed
        y: root.roundTop ? -root.bleed : 0
        width: root.width + 2 * root.bleed
        height: root.height + (root.roundTop ? root.bleed : 0) + (root.roundBottom ? root.bleed : 0)
        clip: true
        Item {
            x: root.bleed
            y: root.roundTop ? root.bleed : -root.bleed
            width: root.width
            height: root.height + (root.roundTop ? 0 : root.bleed) + (root.roundBottom ? 0 : root.bleed)
            BoxShadow {
                anchors.fill: parent
                radius: 6
                shadows: AppTheme.elevationShadow(ElegantElevation.Standard)
            }
            Rectangle {
                anchors.fill: parent
                radius: 6
                color: AppTheme.bgCard
            }
        }
    }
}
