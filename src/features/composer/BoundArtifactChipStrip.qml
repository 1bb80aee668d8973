pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Morvane
import Morvane.Chat
import Morvane.Composer

// The documents bound to a conversation as chips above the input bar: the first four, then a
// chip that opens the sheet of all of them. A chip opens its document in the side panel or
// detaches it. Nothing bound: no strip at all.
Item {
    id: root
    objectName: "boundArtifactChipStrip"
    property string conversationId
    property AbstractArtifactPanel panel: null

    readonly property var rows: root.panel && root.panel.boundRevision >= 0 ? root.panel.boundRows(root.conversationId) : []
    readonly property int moreCount: Math.max(0, root.rows.length - 4)
    // Made at the first "+N more" and kept: most conversations never open it. Named by its
    // file, so that loading the composer does not load it either.
    property T.Popup sheet: null
    function openSheet() {
        if (!root.sheet) {
            const sheet = Qt.createComponent("BoundArtifactsSheet.qml").createObject(root)
            sheet.conversationId = Qt.binding(() => root.conversationId)
            sheet.panel = Qt.binding(() => root.panel)
            root.sheet = sheet as T.Popup
        }
        root.sheet.open()
    }

    visible: root.rows.length > 0
    implicitHeight: visible ? 38 : 0

    Flickable {
        id: flick
        objectName: "chipFlick"
        x: 32
        y: 4
        // The more chip stays in view at the row's end.
        width: Math.max(0, Math.min(chipRow.implicitWidth, root.width - 64 - (root.moreCount > 0 ? moreChip.width + 8 : 0)))
        height: 34
        contentWidth: chipRow.implicitWidth
        flickableDirection: Flickable.HorizontalFlick
        clip: true
        Row {
            id: chipRow
            spacing: 8
            Repeater {
                model: root.rows.slice(0, 4)
                delegate: Rectangle {
                id: card
                required property var modelData
                required property int index
                objectName: "artifactChip" + index
                width: cardRow.implicitWidth + 20
                height: 34
                radius: 10
                color: Qt.rgba(AppTheme.txtPrimary.r, AppTheme.txtPrimary.g, AppTheme.txtPrimary.b, cardHover.hovered ? 0.08 : 0.04)
                border.width: 0.5
                border.color: AppTheme.bdrLight
                Behavior on color { ColorAnimation { duration: 80 } }
                HoverHandler { id: cardHover; cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: root.panel.openBound(root.conversationId, card.modelData.artifactId) }
                Row {
                    id: cardRow
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: card.modelData.icon
                        size: 14
                        color: AppTheme.txtSecondary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(180, implicitWidth)
                        text: card.modelData.fileName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: AppTheme.font(12, 500)
                        color: AppTheme.txtPrimary
                    }
                    Rectangle {
                        objectName: "openAffordance"
                        anchors.verticalCenter: parent.verticalCenter
                        width: openRow.implicitWidth + 12
                        height: 20
                        radius: 10
                        color: Qt.rgba(AppTheme.accent.r, AppTheme.accent.g, AppTheme.accent.b, openHover.hovered ? 0.14 : 0.06)
                        HoverHandler { id: openHover }
                        TapHandler { onTapped: root.panel.openBound(root.conversationId, card.modelData.artifactId) }
                        Row {
                            id: openRow
                            anchors.centerIn: parent
                            spacing: 3
                            Icon { anchors.verticalCenter: parent.verticalCenter; name: "panelRightOpen"; size: 11; color: AppTheme.accent }
                            Text {
                                text: "Open"
                                textFormat: Text.PlainText
                                font: AppTheme.font(11, 600)
                                color: AppTheme.accent
                            }
                        }
                    }
                    Icon {
                        objectName: "detachChip"
                        anchors.verticalCenter: parent.verticalCenter
                        name: "close"
                        size: 12
                        color: AppTheme.txtTertiary
                        T.ToolTip.visible: detachHover.hovered
                        T.ToolTip.delay: 400
                        T.ToolTip.text: "Detach"
                        HoverHandler { id: detachHover }
                        TapHandler { onTapped: root.panel.unbindFromConversation(root.conversationId, card.modelData.artifactId) }
                    }
                }
                }
            }
        }
    }

    Rectangle {
        id: moreChip
        x: flick.x + flick.width + 8
        y: 4
        objectName: "moreChip"
        visible: root.moreCount > 0
        width: moreLabel.implicitWidth + 24
        height: 34
        radius: 10
        color: Qt.rgba(AppTheme.txtPrimary.r, AppTheme.txtPrimary.g, AppTheme.txtPrimary.b, moreHover.hovered ? 0.08 : 0.04)
        border.width: 0.5
        border.color: AppTheme.bdrLight
        Behavior on color { ColorAnimation { duration: 80 } }
        Text {
            id: moreLabel
            objectName: "moreChipLabel"
            anchors.centerIn: parent
            text: "+" + root.moreCount + " more"
            textFormat: Text.PlainText
            font: AppTheme.font(12, 500)
            color: AppTheme.txtSecondary
        }
        HoverHandler { id: moreHover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: root.openSheet() }
    }
}
