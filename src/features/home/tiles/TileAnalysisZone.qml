pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Home

// What the assistant sees: the headline and up to three bullets on a tinted band, with its own
// label in the flat layout (the section header carries it in the sectioned one).
Rectangle {
    id: root
    required property RichTileModel tile
    property bool showLabel: true
    objectName: "analysisZone"
    color: TilePalette.analysisTint
    implicitHeight: column.implicitHeight + 24

    // The label, the headline and the bullets one under the other at the zone's inner width,
    // each at the whole pixel nearest its place, as a layout would put them (no layout object).
    Item {
        id: column
        readonly property real headlineTop: label.visible ? label.height + 6 : 0
        readonly property real bulletsTop: headlineTop + (headline.visible ? headline.height : 0) + (bullets.visible ? 8 : 0)
        x: 16
        y: 12
        width: root.width - 32
        implicitHeight: bulletsTop + (bullets.visible ? bullets.height : 0)
        ElegantSectionLabel {
            id: label
            objectName: "analysisLabel"
            visible: root.showLabel
            width: column.width
            text: "What I am seeing"
        }
        Text {
            id: headline
            objectName: "analysisHeadline"
            y: Math.round(column.headlineTop)
            width: column.width
            visible: root.tile.analysisHeadline.length > 0
            text: root.tile.analysisHeadline
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium
            color: AppTheme.txtPrimary
        }
        Column {
            id: bullets
            y: Math.round(column.bulletsTop)
            width: column.width
            visible: root.tile.analysisBullets.length > 0
            spacing: 6
            Repeater {
                model: root.tile.analysisBullets
                delegate: ElegantBulletRow {
                    required property string modelData
                    objectName: "analysisBullet"
                    width: column.width
                    text: modelData
                }
            }
        }
    }
}
