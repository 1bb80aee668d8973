pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat

// The artifacts an assistant message made or changed, one card each: a single card alone, or
// several one under the other, indented from a hairline along the left edge.
Item {
    id: root
    objectName: "artifactCardStack"
    property string metadataJson

    // Made for this stack by the root's row parts.
    readonly property ArtifactCardActions cardActions: ChatRowParts.artifactCardActions(root)
    Binding { target: root.cardActions; property: "panel"; value: AppRoot.artifactPanel }
    readonly property var cards: root.cardActions.cards(root.metadataJson)
    readonly property bool stacked: root.cards.length > 1

    visible: root.cards.length > 0
    implicitHeight: root.cards.length > 0 ? column.implicitHeight : 0
    implicitWidth: 360

    Rectangle {
        objectName: "artifactStackLine"
        visible: root.stacked
        width: 1
        height: column.implicitHeight
        color: AppTheme.bdrHairline
    }

    Column {
        id: column
        x: root.stacked ? 12 : 0
        width: root.width - column.x
        spacing: 8
        Repeater {
            model: root.cards
            delegate: ArtifactMessageCard {
                required property var modelData
                width: column.width
                card: modelData
                actions: root.cardActions
            }
        }
    }
}
