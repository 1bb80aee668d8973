pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// One message's markdown as one selectable document in the theme's colours, with a copy
// action on every code block; a tapped link goes to the app, the side panel or the browser.
Item {
    id: root
    property string markdown
    property string variant: "conversation"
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
        variant: root.variant
        textColor: root.textColor
        secondaryColor: AppTheme.txtSecondary
        borderColor: AppTheme.bdrLight
        hairlineColor: AppTheme.bdrHairline
        selectionColor: Qt.rgba(AppTheme.accent.r, AppTheme.accent.g, AppTheme.accent.b, 0.28)
        onLinkActivated: url => MarkdownLinks.open(url, root.Window.width, AppRoot.artifactPanel)
    }

    Repeater {
        model: doc.codeBlocks
        delegate: Item {
            id: block
            required property var modelData
            required property int index
            property bool copied: false
            // Code blocks span the text's width.
            x: root.width - width - 6
            y: block.modelData.y + 6
            width: copyLabel.implicitWidth + 16
            height: 24
            Rectangle {
                anchors.fill: parent
                radius: 6
                color: copyMouse.containsMouse ? AppTheme.bgSecondary : "transparent"
            }
            Text {
                id: copyLabel
                objectName: "codeCopyButton"
                anchors.centerIn: parent
                text: block.copied ? qsTr("Copied") : qsTr("Copy")
                textFormat: Text.PlainText
                font: AppTheme.font(12, 500)
                color: AppTheme.txtSecondary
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
            Timer {
                id: resetCopied
                interval: 1500
                onTriggered: block.copied = false
            }
        }
    }
}
