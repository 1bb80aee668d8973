pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// A source the assistant needs before it can set something up: the candidates it found to
// choose from, or a row to connect an account when it found none. `cardState` is a
// SourceAdapterPrerequisiteCardState.
Item {
    id: root
    property SourceAdapterPrerequisiteCardState cardState: null

    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight

    Column {
        id: body
        width: root.width
        Repeater {
            model: root.cardState ? [root.cardState] : []
            delegate: ElegantCard {
                id: card
                required property SourceAdapterPrerequisiteCardState modelData
                readonly property SourceAdapterPrerequisiteCardState cardState: modelData
                readonly property color infoBlue: AppTheme.toneColor(ElegantTone.Info)
                objectName: "sourceAdapterPrerequisiteCard"
                width: body.width
                padding: 20
                radius: 6
                accent: card.infoBlue

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    ElegantToneChip {
                        objectName: "prerequisiteChip"
                        label: card.cardState.chipLabel
                        tone: ElegantTone.Info
                        solid: true
                    }
                    Text {
                        objectName: "sourceHeaderSentence"
                        Layout.fillWidth: true
                        text: card.cardState.headerSentence
                        textFormat: Text.PlainText
                        font: AppTheme.font(14, 500)
                        color: AppTheme.txtSecondary
                        wrapMode: Text.Wrap
                    }
                }
                Text {
                    objectName: "sourceIntent"
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    visible: card.cardState.sourceIntent.length > 0
                    text: card.cardState.sourceIntent
                    textFormat: Text.PlainText
                    font: AppTheme.font(16, 600)
                    lineHeight: 1.3
                    color: AppTheme.txtPrimary
                    wrapMode: Text.Wrap
                }
                Rectangle {
                    objectName: "singleCandidate"
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    visible: card.cardState.choice === SourceAdapterPrerequisiteCardState.Single
                    implicitHeight: singleRow.implicitHeight + 24
                    radius: 6
                    color: AppTheme.withOpacity(card.infoBlue, 0.06)
                    border.width: 1
                    border.color: AppTheme.withOpacity(card.infoBlue, 0.28)
                    RowLayout {
                        id: singleRow
                        x: 12
                        y: 12
                        width: parent.width - 24
                        spacing: 8
                        Icon {
                            name: "check"
                            size: 14
                            color: card.infoBlue
                        }
                        Text {
                            Layout.fillWidth: true
                            text: card.cardState.candidateRows.length > 0 ? String(card.cardState.candidateRows[0].label) : ""
                            textFormat: Text.PlainText
                            font: AppTheme.font(16, 500)
                            lineHeight: 1.3
                            color: AppTheme.txtPrimary
                            wrapMode: Text.Wrap
                        }
                    }
                }
                ElegantSectionLabel {
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    visible: card.cardState.choice === SourceAdapterPrerequisiteCardState.List
                    text: "Which one?"
                }
                Repeater {
                    model: card.cardState.choice === SourceAdapterPrerequisiteCardState.List ? card.cardState.candidateRows : []
                    delegate: Rectangle {
                        id: candidate
                        required property var modelData
                        required property int index
                        readonly property bool selected: candidate.modelData.selected === true
                        objectName: "candidateRow_" + candidate.index
                        Layout.fillWidth: true
                        Layout.topMargin: 6
                        implicitHeight: candidateContent.implicitHeight + 24
                        radius: 6
                        color: candidate.selected ? AppTheme.withOpacity(card.infoBlue, 0.08) : AppTheme.bgCard
                        border.width: candidate.selected ? 1 : 0.5
                        border.color: candidate.selected ? AppTheme.withOpacity(card.infoBlue, 0.45)
                                                         : AppTheme.withOpacity(AppTheme.bdrNeutral, 0.22)
                        InkRipple { id: candidateRipple; radius: 6 }
                        RowLayout {
                            id: candidateContent
                            x: 12
                            y: 12
                            width: parent.width - 24
                            spacing: 12
                            Rectangle {
                                implicitWidth: 16
                                implicitHeight: 16
                                radius: 8
                                color: AppTheme.transparent
                                border.width: 1.5
                                border.color: candidate.selected ? card.infoBlue : AppTheme.withOpacity(AppTheme.bdrNeutral, 0.55)
                                Rectangle {
                                    anchors.centerIn: parent
                                    visible: candidate.selected
                                    width: 8
                                    height: 8
                                    radius: 4
                                    color: card.infoBlue
                                }
                            }
                            Text {
                                Layout.fillWidth: true
                                text: String(candidate.modelData.label)
                                textFormat: Text.PlainText
                                font: AppTheme.font(16, candidate.selected ? 600 : 400)
                                lineHeight: 1.3
                                color: AppTheme.txtPrimary
                                wrapMode: Text.Wrap
                            }
                            ElegantToneChip {
                                objectName: "bestMatchChip"
                                Layout.leftMargin: 8 - candidateContent.spacing
                                visible: candidate.modelData.bestMatch === true
                                label: "Best match"
                                tone: ElegantTone.Info
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onPressed: mouse => candidateRipple.start(mouse.x, mouse.y)
                            onClicked: card.cardState.select(String(candidate.modelData.id))
                        }
                    }
                }
                PrerequisiteConnectRow {
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    visible: card.cardState.choice === SourceAdapterPrerequisiteCardState.Connect
                    textWeight: 500
                    text: card.cardState.rowText
                    note: card.cardState.note
                    connecting: card.cardState.connecting
                    connected: card.cardState.connected
                    onTapped: card.cardState.connectSource()
                }
            }
        }
    }
}
