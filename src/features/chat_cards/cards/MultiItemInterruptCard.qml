pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// The chat card of an interrupt that covers several actions: each item approved, declined or
// sent back for rework, or all at once, and one answer for the whole interrupt. Its state lives
// in `card` (one per interrupt), so a re-created row finds the decisions where they were.
Item {
    id: root
    objectName: "multiItemInterruptCard"
    property QtObject chat
    property string messageId
    property int row
    property string content
    property string metadataJson
    property string interruptId
    property bool pending

    // Given by the row: where the card of this interrupt comes from.
    property MultiItemHitlCards cardState: null
    readonly property MultiItemHitlCardModel card: root.cardState ? root.cardState.cardFor(root.chat, root.messageId, root.interruptId,
                                                                                         root.metadataJson, root.content)
                                                                  : null
    readonly property bool wideLayout: PageLayout.isExpanded(Window.window ? Window.window.width : root.width)

    implicitWidth: 480
    implicitHeight: frame.height

    Binding {
        target: root.card
        when: root.card !== null
        property: "wide"
        value: root.wideLayout
    }
    Binding {
        target: root.card
        when: root.card !== null
        property: "panel"
        value: AppRoot.artifactPanel
    }

    BoxShadow {
        visible: !AppTheme.isDark
        anchors.fill: frame
        radius: 14
        shadows: [{ color: AppTheme.withOpacity(AppTheme.black, 0.05), x: 0, y: 2, blur: 12, spread: 0 }]
    }
    Rectangle {
        id: frame
        width: root.width
        height: column.implicitHeight + 32
        radius: 14
        color: AppTheme.hitlCardBg
        border.width: 1
        border.color: AppTheme.hitlBorderColor

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: frame.width - 32
            spacing: 10
            visible: root.card !== null

            Text {
                objectName: "multiItemHeader"
                Layout.fillWidth: true
                text: root.card ? root.card.headerLine : ""
                textFormat: Text.PlainText
                font: AppTheme.font(12, 600, 1.2)
                color: AppTheme.hitlHeaderColor
            }
            Text {
                objectName: "multiItemRule"
                visible: root.card !== null && root.card.ruleName.length > 0
                Layout.fillWidth: true
                text: root.card ? qsTr("From rule: ") + root.card.ruleName : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(12)
                color: AppTheme.txtTertiary
            }
            MarkdownMessageText {
                objectName: "multiItemHeaderText"
                visible: root.card !== null && root.card.headerMarkdown.length > 0
                Layout.fillWidth: true
                markdown: root.card ? root.card.headerMarkdown : ""
            }
            Row {
                objectName: "blanketPills"
                visible: root.card !== null && root.card.showBlanket
                spacing: 8
                MultiItemPill {
                    objectName: "approveAll"
                    text: qsTr("Approve all")
                    tone: MultiItemPill.Primary
                    onClicked: root.card.setBlanket(MultiItemDecision.Approve)
                }
                MultiItemPill {
                    objectName: "declineAll"
                    text: qsTr("Decline all")
                    tone: MultiItemPill.Muted
                    onClicked: root.card.setBlanket(MultiItemDecision.Reject)
                }
            }
            Rectangle {
                objectName: "reviewBanner"
                visible: root.card !== null && root.card.reviewFlag
                Layout.fillWidth: true
                implicitHeight: bannerColumn.implicitHeight + 20
                radius: 8
                color: AppTheme.withOpacity(AppTheme.accent, 0.08)
                Column {
                    id: bannerColumn
                    x: 12
                    y: 10
                    width: parent.width - 24
                    spacing: 4
                    Text {
                        text: root.card ? root.card.reviewBannerText : ""
                        textFormat: Text.PlainText
                        font: AppTheme.font(13, 600)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        objectName: "reviewLink"
                        text: root.card ? root.card.reviewLinkText : ""
                        textFormat: Text.PlainText
                        font.underline: true
                        font.pixelSize: 13
                        color: AppTheme.accentDeep
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.card.openReview()
                        }
                    }
                }
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTheme.hitlSeparatorColor }
            // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
            // until their next pass, and a resize before it would reach the deleted ones.
            Column {
                id: cardColumn
                Layout.fillWidth: true
                visible: cardRepeater.count > 0
                spacing: 10
                Repeater {
                    id: cardRepeater
                    model: root.card
                    delegate: MultiItemRow {
                        id: itemRow
                        required property var model
                        required index
                        width: cardColumn.width
                        entry: itemRow.model
                        card: root.card
                    }
                }
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTheme.hitlSeparatorColor }
            RowLayout {
                Layout.fillWidth: true
                Item { Layout.fillWidth: true }
                PrimaryButton {
                    objectName: "submitDecisions"
                    text: qsTr("Submit decisions")
                    enabled: root.card !== null && root.card.canSubmit
                    onClicked: root.card.submitDecisions()
                }
            }
        }
    }
}
