pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Chat
import Morvane.Composer

// Every document bound to the conversation, in binding order, each with "Open" and a detach
// mark. A plain dialog over a light barrier, not one of the counted modals.
Popup {
    id: root
    objectName: "boundArtifactsSheet"
    property string conversationId
    property AbstractArtifactPanel panel: null

    readonly property var rows: root.panel && root.panel.boundRevision >= 0 ? root.panel.boundRows(root.conversationId) : []

    parent: Overlay.overlay
    modal: true
    dim: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    readonly property real areaWidth: parent ? parent.width : 0
    readonly property real areaHeight: parent ? parent.height : 0
    width: Math.min(520, root.areaWidth - 64)
    height: Math.min(560, root.areaHeight - 128)
    x: (root.areaWidth - width) / 2
    y: (root.areaHeight - height) / 2
    padding: 20
    Overlay.modal: Rectangle { color: Qt.rgba(AppTheme.black.r, AppTheme.black.g, AppTheme.black.b, 0.25) }
    background: Rectangle {
        radius: 16
        color: AppTheme.bgCard
        border.width: 0.5
        border.color: AppTheme.bdrLight
    }

    contentItem: Item {
        Text {
            id: title
            text: "Documents in this conversation"
            textFormat: Text.PlainText
            font: AppTheme.font(17, 600)
            color: AppTheme.txtPrimary
        }
        Icon {
            objectName: "sheetClose"
            anchors.right: parent.right
            anchors.verticalCenter: title.verticalCenter
            name: "close"
            size: 18
            color: AppTheme.txtSecondary
            ToolTip.visible: closeHover.hovered
            ToolTip.text: "Close"
            HoverHandler { id: closeHover; cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: root.close() }
        }
        Text {
            id: countLine
            objectName: "sheetCountLine"
            anchors.top: title.bottom
            anchors.topMargin: 6
            width: parent.width
            wrapMode: Text.Wrap
            text: root.rows.length + " bound — the agent has these in scope when it responds."
            textFormat: Text.PlainText
            font: AppTheme.font(13)
            color: AppTheme.txtSecondary
        }
        Text {
            objectName: "sheetEmpty"
            visible: root.rows.length === 0
            anchors.centerIn: list
            text: "No documents bound yet."
            textFormat: Text.PlainText
            font: AppTheme.font(14)
            color: AppTheme.txtTertiary
        }
        ListView {
            id: list
            objectName: "sheetList"
            anchors.top: countLine.bottom
            anchors.topMargin: 12
            anchors.bottom: parent.bottom
            width: parent.width
            spacing: 4
            clip: true
            model: root.rows
            delegate: Rectangle {
                id: row
                required property var modelData
                required property int index
                objectName: "sheetRow" + index
                width: list.width
                height: 52
                radius: 10
                color: rowHover.hovered ? Qt.rgba(AppTheme.txtPrimary.r, AppTheme.txtPrimary.g, AppTheme.txtPrimary.b, 0.06)
                                        : AppTheme.transparent
                HoverHandler { id: rowHover }
                Icon {
                    id: kindIcon
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    name: row.modelData.icon
                    size: 18
                    color: AppTheme.txtSecondary
                }
                Column {
                    anchors.left: kindIcon.right
                    anchors.leftMargin: 10
                    anchors.right: openButton.left
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        width: parent.width
                        text: row.modelData.fileName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: AppTheme.font(14, 500)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        objectName: "sheetRowDetail"
                        width: parent.width
                        text: row.modelData.detail
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: AppTheme.font(12)
                        color: AppTheme.txtTertiary
                    }
                }
                Rectangle {
                    id: openButton
                    objectName: "sheetOpen"
                    anchors.right: detachMark.left
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: openLabel.implicitWidth + 20
                    height: 26
                    radius: 13
                    color: Qt.rgba(AppTheme.accent.r, AppTheme.accent.g, AppTheme.accent.b, openHover.hovered ? 0.14 : 0.06)
                    Text {
                        id: openLabel
                        anchors.centerIn: parent
                        text: "Open"
                        textFormat: Text.PlainText
                        font: AppTheme.font(12, 600)
                        color: AppTheme.accent
                    }
                    HoverHandler { id: openHover; cursorShape: Qt.PointingHandCursor }
                    TapHandler {
                        onTapped: {
                            const artifactId = row.modelData.artifactId
                            root.close()
                            root.panel.openBound(root.conversationId, artifactId)
                        }
                    }
                }
                Icon {
                    id: detachMark
                    objectName: "sheetDetach"
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    name: "close"
                    size: 14
                    color: AppTheme.txtTertiary
                    ToolTip.visible: detachHover.hovered
                    ToolTip.delay: 400
                    ToolTip.text: "Detach"
                    HoverHandler { id: detachHover }
                    TapHandler { onTapped: root.panel.unbindFromConversation(root.conversationId, row.modelData.artifactId) }
                }
            }
        }
    }
}
