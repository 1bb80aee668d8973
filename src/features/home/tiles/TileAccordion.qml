// qmllint disable unqualified
// Its parts are drawn by Loaders from components of this file; Qt 6.4 cannot instantiate bound
// components outside their creation context, so this file is unbound and the linter cannot
// follow its ids.
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// The sectioned body: "The data", "What I am seeing" and "What I would do next", one open at a
// time. Only the open body has height (scrollable, at most the available height less 56 per
// section, never below 120); a flexible gap after the first section pushes the others down.
ColumnLayout {
    id: root
    required property RichTileModel tile
    property color accent: AppTheme.accent
    property color rowAccent: AppTheme.accent
    property bool interactive: true
    signal refreshRequested()
    objectName: "tileAccordion"
    spacing: 0

    Repeater {
        model: root.tile.sections
        delegate: ColumnLayout {
            id: section
            required property var modelData
            required property int index
            readonly property bool open: root.tile.openSection === section.index
            // A section's body is made when it first opens and kept from then on: a closed body
            // has no height, and a page shows one section open of three.
            // (Any change of `open` means it is open now or was before.)
            property bool opened: section.open
            onOpenChanged: section.opened = true
            objectName: "tileSection_" + section.index
            Layout.fillWidth: true
            Layout.fillHeight: section.index === 0
            spacing: 0

            ElegantDivider {
                visible: section.index > 0
                Layout.fillWidth: true
            }
            TileSectionHeader {
                objectName: "sectionHeader_" + section.index
                Layout.fillWidth: true
                title: section.modelData.title
                summary: section.modelData.summary
                tint: section.modelData.tint
                open: section.open
                onTapped: root.tile.tapSection(section.index)
            }
            Flickable {
                id: body
                objectName: "sectionBody_" + section.index
                Layout.fillWidth: true
                Layout.preferredHeight: section.open ? Math.min(content.implicitHeight, root.tile.bodyCap(root.height)) : 0
                Behavior on Layout.preferredHeight {
                    NumberAnimation { duration: 220; easing.type: Easing.OutCubic }
                }
                // Shown as soon as the section opens: the body's column counts only the items
                // shown, so hidden it would have no height to open to.
                visible: section.open || Layout.preferredHeight > 0
                clip: true
                contentHeight: content.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                interactive: contentHeight > height
                Loader {
                    id: content
                    width: body.width
                    active: section.opened
                    sourceComponent: [dataBody, analysisBody, nextBody][section.modelData.kind]
                }
            }
            Item {
                visible: section.index === 0
                Layout.fillHeight: true
            }
        }
    }

    Component {
        id: dataBody
        TileDataBlocks {
            tile: root.tile
            accent: root.accent
            rowAccent: root.rowAccent
            interactive: root.interactive
            onRefreshRequested: root.refreshRequested()
        }
    }
    Component {
        id: analysisBody
        TileAnalysisZone {
            tile: root.tile
            showLabel: false
        }
    }
    Component {
        id: nextBody
        TileNextBlock {
            tile: root.tile
            accent: root.accent
        }
    }
}
