pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Home

// One rail row: a bar in the module colour and its line (the glyph, the count above 0, the
// label and its detail, and a chevron that turns while the row is open: BriefingRailHead). The
// hero's row is drawn at 55 %. An open row shows its expansion right under it, indented.
Item {
    id: root
    property var row: ({})
    property BriefingExpansion expansion: null
    property Component tileComponent: null
    readonly property bool expanded: root.expansion !== null
    readonly property real dimming: root.row.isHero === true ? 0.55 : 1.0
    signal tapped()

    implicitHeight: expandedView.active ? strip.height + 8 + expandedView.height : strip.height

    Rectangle {
        id: strip
        objectName: "railStrip"
        width: root.width
        height: 48
        radius: 10
        color: AppTheme.bgCard
        border.width: 1
        border.color: AppTheme.bdrLight

        Rectangle {
            objectName: "railBar"
            opacity: root.dimming
            width: 4
            height: parent.height
            radius: 2
            color: head.ink
        }
        BriefingRailHead {
            id: head
            objectName: "railRowHead"
            anchors.fill: parent
            opacity: root.dimming
            row: root.row
            expanded: root.expanded
            onTapped: root.tapped()
        }
    }

    // Made while the row is open only: the briefing's closed rows hold no tabs, tile or report.
    // By its file: Qt 6.4 cannot make a bound inline component inside a delegate.
    Loader {
        id: expandedView
        x: 20
        y: strip.height + 8
        width: root.width - 20
        active: root.expanded
        visible: active
        source: "BriefingExpandedView.qml"
        onLoaded: {
            item.expansion = Qt.binding(() => root.expansion)
            item.tileComponent = Qt.binding(() => root.tileComponent)
        }
    }
}
