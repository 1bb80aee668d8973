pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// What the assistant sees: the headline and up to three bullets on a tinted band, with its own
// label in the flat layout (the section header carries it in the sectioned one).
Rectangle {
    id: root
    // The tile's model; an empty one until the body hands its own.
    property RichTileModel tile: RichTileModel {}
    property bool showLabel: true
    objectName: "analysisZone"
    color: TilePalette.analysisTint
    implicitHeight: column.implicitHeight + 24

    ColumnLayout {
        id: column
        x: 16
        y: 12
        width: root.width - 32
        spacing: 0
        ElegantSectionLabel {
            objectName: "analysisLabel"
            visible: root.showLabel
            Layout.fillWidth: true
            Layout.bottomMargin: 6
            text: "What I am seeing"
        }
        Text {
            objectName: "analysisHeadline"
            Layout.fillWidth: true
            visible: root.tile.analysisHeadline.length > 0
            text: root.tile.analysisHeadline
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium
            color: AppTheme.txtPrimary
        }
        Column {
            Layout.fillWidth: true
            Layout.topMargin: root.tile.analysisBullets.length > 0 ? 8 : 0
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
