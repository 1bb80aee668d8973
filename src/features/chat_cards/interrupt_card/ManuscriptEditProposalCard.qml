pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// Proposed chapter changes to a manuscript, read only: each change's summary, and its new
// text on a tap when it has one. `cardState` is a ManuscriptEditProposalCardState.
Item {
    id: root
    property ManuscriptEditProposalCardState cardState: null

    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight

    Column {
        id: body
        width: root.width
        Repeater {
            model: root.cardState ? [root.cardState] : []
            delegate: InteractiveProposalCard {
                id: shell
                required property ManuscriptEditProposalCardState modelData
                readonly property ManuscriptEditProposalCardState cardState: modelData
                width: body.width

                objectName: "manuscriptEditProposalCard"
                heading: shell.cardState.heading
                reasoning: shell.cardState.reasoning
                showsEditToggle: false

                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "changes"
                    label: shell.cardState.changesLabel
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
                        // until their next pass, and a resize before it would reach the deleted ones.
                        Column {
                            id: changesColumn
                            Layout.fillWidth: true
                            visible: changesRepeater.count > 0
                            spacing: 0
                            Repeater {
                                id: changesRepeater
                                model: shell.cardState.changes
                                delegate: ColumnLayout {
                                    id: change
                                    required property var modelData
                                    required property int index
                                    property bool expanded: false
                                    readonly property bool hasPreview: change.modelData.hasPreview === true
                                    objectName: "manuscriptChange_" + change.index
                                    width: changesColumn.width
                                    spacing: 0
                                    ElegantDivider {
                                        Layout.fillWidth: true
                                        visible: change.index > 0
                                    }
                                    Item {
                                        objectName: "manuscriptChangeRow"
                                        Layout.fillWidth: true
                                        Layout.topMargin: 8
                                        Layout.bottomMargin: 8
                                        implicitHeight: changeRow.implicitHeight
                                        RowLayout {
                                            id: changeRow
                                            width: parent.width
                                            spacing: 8
                                            Rectangle {
                                                Layout.alignment: Qt.AlignTop
                                                implicitWidth: 28
                                                implicitHeight: 28
                                                radius: 14
                                                color: AppTheme.withOpacity(AppTheme.txtPrimary, 0.06)
                                                Icon {
                                                    anchors.centerIn: parent
                                                    size: 14
                                                    color: AppTheme.txtSecondary
                                                    name: change.modelData.icon
                                                }
                                            }
                                            Text {
                                                Layout.fillWidth: true
                                                Layout.alignment: Qt.AlignTop
                                                Layout.topMargin: 2
                                                text: String(change.modelData.summary)
                                                textFormat: Text.PlainText
                                                font: AppTheme.bodyMedium
                                                color: AppTheme.txtPrimary
                                                lineHeight: 1.35
                                                wrapMode: Text.Wrap
                                            }
                                            Icon {
                                                objectName: "manuscriptExpandIndicator"
                                                Layout.alignment: Qt.AlignTop
                                                Layout.leftMargin: 6 - changeRow.spacing
                                                visible: change.hasPreview
                                                name: change.expanded ? "chevronUp" : "chevronDown"
                                                size: 16
                                                color: AppTheme.txtTertiary
                                            }
                                        }
                                        MouseArea {
                                            anchors.fill: parent
                                            enabled: change.hasPreview
                                            cursorShape: change.hasPreview ? Qt.PointingHandCursor : Qt.ArrowCursor
                                            onClicked: change.expanded = !change.expanded
                                        }
                                    }
                                    Rectangle {
                                        objectName: "manuscriptChangeBody"
                                        Layout.fillWidth: true
                                        Layout.leftMargin: 36
                                        Layout.bottomMargin: 8
                                        visible: change.hasPreview && change.expanded
                                        implicitHeight: markdown.implicitHeight + 24
                                        radius: 6
                                        color: AppTheme.bgSecondary
                                        MarkdownMessageText {
                                            id: markdown
                                            x: 12
                                            y: 12
                                            width: parent.width - 24
                                            variant: MarkdownTextItem.Compact
                                            markdown: change.expanded ? String(change.modelData.body) : ""
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
