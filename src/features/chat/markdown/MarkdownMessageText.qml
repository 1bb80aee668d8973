pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Morvane
import Morvane.Chat

// One message's markdown as one selectable document in the theme's colours, with a copy
// action on every code block; a tapped link goes to the app, the side panel or the browser.
Item {
    id: root
    property string markdown
    // Shown instead of `markdown` when set (a streaming reply, read in C++).
    property MarkdownTextSource source: null
    property int variant: MarkdownTextItem.Conversation
    property color textColor: AppTheme.txtPrimary
    readonly property alias textItem: doc
    readonly property alias selectedText: doc.selectedText
    implicitHeight: doc.implicitHeight

    MarkdownTextItem {
        id: doc
        objectName: "markdownText"
        width: root.width
        height: implicitHeight
        text: root.markdown
        source: root.source
        variant: root.variant
        primaryColor: AppTheme.txtPrimary
        textColor: root.textColor
        secondaryColor: AppTheme.txtSecondary
        borderColor: AppTheme.bdrLight
        hairlineColor: AppTheme.bdrHairline
        selectionColor: Qt.rgba(AppTheme.accent.r, AppTheme.accent.g, AppTheme.accent.b, 0.28)
        onLinkActivated: url => MarkdownLinks.open(url, root.Window.width, AppRoot.artifactPanel)
    }

    // Each code block's copy button, over the block's top right corner; it is no part of the
    // selectable text.
    Repeater {
        model: doc.codeBlocks
        delegate: Item {
            id: block
            required property var modelData
            required property int index
            property bool copied: false
            // What the tooltip reads.
            readonly property string text: block.copied ? qsTr("Copied") : qsTr("Copy")
            objectName: "codeCopyButton"
            x: block.modelData.x + block.modelData.width - width - 8
            y: block.modelData.y + 16
            width: 27
            height: 27
            Rectangle {
                anchors.fill: parent
                radius: 6
                color: AppTheme.withOpacity(AppTheme.bgCard, 0.6)
                Rectangle {
                    anchors.fill: parent
                    radius: 6
                    visible: copyMouse.containsMouse
                    color: AppTheme.subtleOverlay(copyMouse.pressed ? 0.08 : 0.06, AppTheme.isDark)
                }
            }
            Icon {
                objectName: "codeCopyIcon"
                anchors.centerIn: parent
                name: "copy"
                size: 15
                color: AppTheme.txtSecondary
                opacity: block.copied ? 0 : 1
                Behavior on opacity { NumberAnimation { duration: 180; easing.type: block.copied ? Easing.InQuad : Easing.OutQuad } }
            }
            Icon {
                objectName: "codeCopiedIcon"
                anchors.centerIn: parent
                name: "check"
                size: 15
                color: AppTheme.schemePrimary
                opacity: block.copied ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 180; easing.type: block.copied ? Easing.OutQuad : Easing.InQuad } }
            }
            MouseArea {
                id: copyMouse
                objectName: "codeCopyArea"
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    block.copied = doc.copyCode(block.index)
                    resetCopied.restart()
                }
            }
            T.ToolTip.visible: copyMouse.containsMouse
            T.ToolTip.delay: 400
            T.ToolTip.text: block.text
            Timer {
                id: resetCopied
                interval: 1500
                onTriggered: block.copied = false
            }
        }
    }
}
