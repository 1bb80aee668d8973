pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// A legacy item of the action queue: the head (dot, source, badges, time, and the spinner, the
// chevron or the sent mark) and, open at idle, the context, notice, draft, error and actions.
// Everything it shows is the card model's row map.
Rectangle {
    id: root
    property var row: ({})
    property ActionQueueCardModel card
    property color accent: AppTheme.accent
    readonly property bool sent: root.row.phase === ActionQueueCardModel.Sent
    readonly property bool opened: root.row.expansion === ActionQueueCardModel.LegacyExpansion

    implicitHeight: column.implicitHeight + 20
    // False while the height animates to the content's.
    readonly property bool settled: Math.abs(root.height - (column.implicitHeight + 20)) < 0.5
    radius: 10
    clip: true
    color: AppTheme.withOpacity(AppTheme.schemeError, 0.04)
    Behavior on implicitHeight { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }

    ColumnLayout {
        id: column
        x: 12
        y: 10
        width: root.width - 24
        spacing: 6
        Item {
            Layout.fillWidth: true
            implicitHeight: head.implicitHeight
            RowLayout {
                id: head
                width: parent.width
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
                // A row in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                // their next pass, and a resize before it would reach the deleted ones. Its items keep
                // the whole sizes, rounded up, that the layout gave them.
                Row {
                    id: badgesRow
                    visible: badgesRepeater.count > 0
                    spacing: 8
                    Repeater {
                        id: badgesRepeater
                        model: root.row.badges || []
                        delegate: ActionQueueMiniBadge {
                            required property var modelData
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.ceil(implicitWidth)
                            height: Math.ceil(implicitHeight)
                            text: modelData.text
                            tint: modelData.tone === ActionQueueCardModel.AccentTone ? root.accent : AppTheme.txtSecondary
                        }
                    }
                }
                Text { text: root.row.timeText || ""; textFormat: Text.PlainText; font: AppTheme.font(12); color: AppTheme.txtTertiary }
                PanelBusySpinner { visible: root.row.headEnd === ActionQueueCardModel.EndSpinner; size: 14; color: root.accent }
                Icon {
                    visible: root.row.headEnd === ActionQueueCardModel.EndChevron
                    name: "chevronDown"; size: 14; color: AppTheme.txtSecondary
                    rotation: root.row.open ? 180 : 0
                    Behavior on rotation { NumberAnimation { duration: 180 } }
                }
                Icon { visible: root.row.headEnd === ActionQueueCardModel.EndCheck; name: "check"; size: 14; color: AppTheme.approvedClr }
            }
            MouseArea {
                objectName: "queueRowHead"
                anchors.fill: parent
                enabled: root.row.canToggle === true
                cursorShape: Qt.PointingHandCursor
                onClicked: root.card.toggleExpand(root.row.id)
            }
        }
        Text {
            Layout.fillWidth: true
            visible: !root.opened && (root.row.context || "").length > 0
            text: root.row.context || ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: AppTheme.font(13)
            color: AppTheme.txtSecondary
        }
        ColumnLayout {
            objectName: "legacyExpansion"
            Layout.fillWidth: true
            visible: root.opened
            spacing: 8
            Text {
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.row.context || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
                font.italic: true
                color: AppTheme.txtSecondary
            }
            Text {
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.row.notice || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
                font.italic: true
                color: AppTheme.txtSecondary
            }
            Text {
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.row.draft || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(14)
                color: AppTheme.txtPrimary
            }
            Text {
                objectName: "queueRowSendError"
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.row.sendError || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(13)
                color: AppTheme.schemeError
            }
            RowLayout {
                Layout.fillWidth: true
                ActionQueueGhostAction { text: qsTr("Edit"); icon: "pencil"; onTapped: root.card.openDetail(root.row.id) }
                Item { Layout.fillWidth: true }
                ActionQueueAccentAction {
                    objectName: "queueRowPrimary"
                    text: root.row.primaryLabel || ""
                    tint: root.accent
                    onTapped: root.card.approveLegacy(root.row.id)
                }
            }
        }
    }
}
