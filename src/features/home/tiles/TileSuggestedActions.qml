pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// The suggested actions: the first in full, the others folded behind a line that counts them.
Rectangle {
    id: root
    required property RichTileModel tile
    property color accent: AppTheme.accent
    objectName: "suggestedActions"
    color: TilePalette.suggestionsTint
    implicitHeight: column.implicitHeight + 16

    component ActionTile: RowLayout {
        id: actionTile
        required property var action
        required property int actionIndex
        readonly property color toneColor: TilePalette.tone(actionTile.action.tone, root.accent)
        spacing: 10
        Icon {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 2
            name: "lightbulb"
            size: 14
            color: actionTile.toneColor
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: actionTile.action.title
                textFormat: Text.PlainText
                font: AppTheme.font(13, 600)
                color: AppTheme.txtPrimary
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                Layout.fillWidth: true
                visible: actionTile.action.description.length > 0
                text: actionTile.action.description
                textFormat: Text.PlainText
                font: AppTheme.bodySmall
                color: AppTheme.txtTertiary
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        Rectangle {
            objectName: "suggestionButton"
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: buttonText.implicitWidth + 20
            implicitHeight: 28
            radius: 14
            color: actionTile.toneColor
            Text {
                id: buttonText
                anchors.centerIn: parent
                text: actionTile.action.actionLabel
                textFormat: Text.PlainText
                font: AppTheme.font(12, 600)
                color: AppTheme.white
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.tile.openSuggestion(actionTile.actionIndex)
            }
        }
    }

    ColumnLayout {
        id: column
        x: 16
        y: 8
        width: root.width - 32
        spacing: 8
        ActionTile {
            objectName: "suggestionFirst"
            Layout.fillWidth: true
            action: root.tile.suggestions.length > 0 ? root.tile.suggestions[0] : ({title: "", description: "", tone: 0, actionLabel: ""})
            actionIndex: 0
        }
        // The fold line and the further actions, made only when there are further actions.
        // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
        // their next pass, and a resize before it would reach the deleted ones. Its items keep
        // the whole sizes, rounded up, that the layout gave them.
        Column {
            id: foldColumn
            Layout.fillWidth: true
            visible: foldRepeater.count > 0
            spacing: 8
            Repeater {
                id: foldRepeater
                model: root.tile.suggestions.length > 1 ? 1 : 0
                delegate: ColumnLayout {
                    width: foldColumn.width
                    height: Math.ceil(implicitHeight)
                    spacing: 8
                    Item {
                        objectName: "suggestionsFoldLine"
                        visible: root.tile.moreSuggestionsText.length > 0
                        Layout.fillWidth: true
                        implicitHeight: 24
                        RowLayout {
                            anchors.fill: parent
                            spacing: 4
                            Text {
                                text: root.tile.moreSuggestionsText
                                textFormat: Text.PlainText
                                font: AppTheme.font(12, 500)
                                color: AppTheme.txtSecondary
                            }
                            TileDisclosureChevron {
                                open: root.tile.suggestionsUnfolded
                                tappable: false
                            }
                            Item { Layout.fillWidth: true }
                        }
                        MouseArea {
                            objectName: "suggestionsFoldTapArea"
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.tile.toggleSuggestions()
                        }
                    }
                    // A column, not a layout: Qt 6.4's layouts keep the items they laid out until their
                    // next pass, and a resize before it would reach the deleted ones. Its items keep the
                    // whole sizes, rounded up, that the layout gave them.
                    Column {
                        id: furtherColumn
                        objectName: "suggestionsFurther"
                        Layout.fillWidth: true
                        visible: opacity > 0
                        opacity: root.tile.suggestionsUnfolded ? 1 : 0
                        Behavior on opacity { NumberAnimation { duration: 200 } }
                        spacing: 8
                        Repeater {
                            model: Math.max(0, root.tile.suggestions.length - 1)
                            delegate: ActionTile {
                                id: further
                                required property int index
                                width: furtherColumn.width
                                height: Math.ceil(implicitHeight)
                                action: root.tile.suggestions[further.index + 1]
                                actionIndex: further.index + 1
                            }
                        }
                    }
                }
            }
        }
    }
}
