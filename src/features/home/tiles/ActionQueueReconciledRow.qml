pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// A reconciled item of the action queue (phase "options" or "drafted"): the head with its
// channel buttons or its state, the compose issue, and, open at idle, the connect prompt, the
// empty-options notice or the drafted view with its editor and the recipient ask. Everything
// it shows is the card model's row map.
Rectangle {
    id: root
    property var row: ({})
    property ActionQueueCardModel card
    property color accent: AppTheme.accent
    readonly property bool sent: root.row.phase === ActionQueueCardModel.Sent
    readonly property int expansion: root.row.expansion === undefined ? ActionQueueCardModel.NoExpansion : root.row.expansion

    implicitHeight: column.implicitHeight + 20
    // False while the height animates to the content's.
    readonly property bool settled: Math.abs(root.height - (column.implicitHeight + 20)) < 0.5
    radius: 10
    clip: true
    color: AppTheme.withOpacity(AppTheme.schemeError, 0.04)
    Behavior on implicitHeight { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }

    Column {
        id: column
        x: 12
        y: 10
        width: root.width - 24
        spacing: 6
        Item {
            width: parent.width
            implicitHeight: Math.max(head.implicitHeight, 32)
            MouseArea {
                objectName: "queueRowHead"
                anchors.fill: parent
                enabled: root.row.canToggle === true
                cursorShape: Qt.PointingHandCursor
                onClicked: root.card.toggleExpand(root.row.id)
            }
            RowLayout {
                id: head
                width: parent.width
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Rectangle { implicitWidth: 8; implicitHeight: 8; radius: 4; color: root.sent ? AppTheme.approvedClr : root.accent }
                Text {
                    objectName: "queueRowTitle"
                    Layout.fillWidth: true
                    text: root.row.title || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: AppTheme.font(14, 600)
                    color: AppTheme.txtPrimary
                }
                Text { text: root.row.timeText || ""; textFormat: Text.PlainText; font: AppTheme.font(12); color: AppTheme.txtTertiary }
                PanelBusySpinner { visible: root.row.headEnd === ActionQueueCardModel.EndSpinner; size: 14; color: root.accent }
                RowLayout {
                    visible: root.row.headEnd === ActionQueueCardModel.EndCallingNow
                    spacing: 4
                    Icon { name: "phone"; size: 14; color: AppTheme.approvedClr }
                    Text { text: qsTr("Calling now"); textFormat: Text.PlainText; font: AppTheme.font(12, 600); color: AppTheme.approvedClr }
                }
                Icon { visible: root.row.headEnd === ActionQueueCardModel.EndCheck; name: "check"; size: 14; color: AppTheme.approvedClr }
                // A row in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                // their next pass, and a resize before it would reach the deleted ones. Its items keep
                // the whole sizes, rounded up, that the layout gave them.
                Row {
                    id: channelsRow
                    visible: channelsRepeater.count > 0
                    spacing: 8
                    Repeater {
                        id: channelsRepeater
                        model: root.row.channels || []
                        delegate: ActionQueueChannelButton {
                            required property var modelData
                            required property int index
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.ceil(implicitWidth)
                            height: Math.ceil(implicitHeight)
                            objectName: "channelButton" + index
                            option: modelData
                            accent: root.accent
                            onTapped: root.card.pickOption(root.row.id, index)
                        }
                    }
                }
                ActionQueueMiniBadge {
                    visible: (root.row.readyBadge || "").length > 0
                    text: root.row.readyBadge || ""
                    tint: root.accent
                }
                Icon {
                    visible: root.row.headEnd === ActionQueueCardModel.EndChevron
                    name: "chevronDown"; size: 14; color: AppTheme.txtSecondary
                    rotation: root.row.open ? 180 : 0
                    Behavior on rotation { NumberAnimation { duration: 180 } }
                }
            }
        }
        Text {
            objectName: "composeIssue"
            width: parent.width
            visible: text.length > 0
            text: root.row.issueText || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(13)
            color: AppTheme.schemeError
        }
        // The connect prompt.
        Column {
            width: parent.width
            visible: root.expansion === ActionQueueCardModel.ConnectExpansion
            spacing: 8
            Text { text: qsTr("Connect an account to act on this."); textFormat: Text.PlainText; font: AppTheme.font(13); color: AppTheme.txtSecondary }
            ActionQueueAccentAction {
                objectName: "connectAction"
                text: root.row.connectLabel || ""
                tint: root.accent
                onTapped: root.card.openConnect(root.row.id)
            }
        }
        Text {
            objectName: "noOptionsNotice"
            visible: root.expansion === ActionQueueCardModel.NoOptionsExpansion
            text: qsTr("Nothing lined up to act on yet.")
            textFormat: Text.PlainText
            font.family: AppTheme.fontFamily
            font.pixelSize: 13
            font.italic: true
            color: AppTheme.txtTertiary
        }
        // The drafted view.
        Column {
            objectName: "draftedView"
            width: parent.width
            visible: root.expansion === ActionQueueCardModel.DraftedExpansion
            spacing: 8
            Text {
                objectName: "toLine"
                width: parent.width
                visible: text.length > 0
                text: root.row.toLine || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: AppTheme.font(13)
                color: AppTheme.txtSecondary
            }
            Text {
                width: parent.width
                visible: text.length > 0
                text: root.row.subject || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(14, 600)
                color: AppTheme.txtPrimary
            }
            ActionQueueMiniBadge { visible: root.row.templateRequired === true; text: qsTr("Template"); tint: AppTheme.txtSecondary }
            Text {
                visible: root.row.callNote === true
                text: qsTr("Talking points for your call")
                textFormat: Text.PlainText
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
                font.italic: true
                color: AppTheme.txtSecondary
            }
            ElegantTextField {
                id: editor
                objectName: "draftEditor"
                width: parent.width
                visible: root.row.editing === true
                minLines: 3
                maxLines: 12
                // Each edit starts from the model's editor text, made from the draft.
                onVisibleChanged: {
                    if (visible)
                        editor.text = root.card.editorText(root.row.id)
                }
                onTextChanged: {
                    if (visible)
                        root.card.setEditorText(root.row.id, editor.text)
                }
            }
            Text {
                objectName: "draftBody"
                width: parent.width
                visible: root.row.editing !== true
                text: root.row.draft || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(14)
                color: AppTheme.txtPrimary
            }
            RecipientAsk {
                objectName: "queueRecipientAsk"
                width: parent.width
                visible: (root.row.askKind || "").length > 0
                missingInfo: root.row.askKind || ""
                recipientName: root.row.recipientName || ""
                suggestions: root.row.suggestions || []
                busy: root.row.busy === true
                errorText: root.row.recipientNote || ""
                onSave: (phone, email, adoptedFrom) => root.card.supplyRecipient(root.row.id, phone, email, adoptedFrom)
                onDismiss: root.card.requestDrop(root.row.id)
            }
            Text {
                objectName: "queueRowSendError"
                width: parent.width
                visible: text.length > 0
                text: root.row.sendError || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(13)
                color: AppTheme.schemeError
            }
            RowLayout {
                width: parent.width
                ActionQueueGhostAction {
                    objectName: "editAction"
                    visible: root.row.showEditAction === true
                    text: root.row.editLabel || ""
                    icon: root.row.editing === true ? "close" : "pencil"
                    onTapped: root.card.toggleEdit(root.row.id)
                }
                Item { Layout.fillWidth: true }
                ActionQueueAccentAction {
                    objectName: "sendAction"
                    text: root.row.sendLabel || ""
                    icon: root.row.sendIsCall === true ? "phone" : "arrowRight"
                    tint: root.accent
                    onTapped: root.card.sendTap(root.row.id)
                }
            }
        }
    }
}
