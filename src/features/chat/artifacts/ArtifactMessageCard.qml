pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat

// One artifact of a message: its kind chip, its title and file name, and an open arrow. The
// whole card opens the artifact in the side panel; it is outlined in the accent colour while
// that artifact is the one the panel shows.
Item {
    id: root
    objectName: "artifactMessageCard"
    property var card: ({})
    property ArtifactCardActions actions
    readonly property bool openInPanel: root.actions !== null && root.actions.panelRevision >= 0
                                        && root.actions.isOpenInPanel(String(root.card.artifactId || ""))
    property bool hovered: hover.hovered

    implicitHeight: frame.height

    // The shadow: deeper while the pointer is over the card.
    Rectangle {
        x: 0
        y: root.hovered ? 3 : 1
        width: frame.width
        height: frame.height
        radius: 6
        color: AppTheme.black
        opacity: root.hovered ? 0.09 : 0.05
        Behavior on opacity { NumberAnimation { duration: 120 } }
        Behavior on y { NumberAnimation { duration: 120 } }
    }

    Rectangle {
        id: frame
        objectName: "artifactCardFrame"
        width: root.width
        height: content.implicitHeight + 24
        radius: 6
        color: AppTheme.bgCard
        border.width: 1
        border.color: root.openInPanel ? AppTheme.accent : AppTheme.bdrHairline

        Row {
            id: content
            x: 12
            y: 12
            width: frame.width - 24
            spacing: 12

            Rectangle {
                objectName: "artifactKindChip"
                width: 32
                height: 32
                radius: 4
                color: Qt.rgba(AppTheme.accent.r, AppTheme.accent.g, AppTheme.accent.b, 0.08)
                Text {
                    anchors.centerIn: parent
                    text: String(root.card.glyph || "")
                    textFormat: Text.PlainText
                    font.family: AppTheme.iconFontFamily
                    font.pixelSize: 16
                    color: Qt.rgba(AppTheme.accent.r, AppTheme.accent.g, AppTheme.accent.b, 0.9)
                }
            }

            Column {
                width: content.width - 32 - 12 - 8 - arrow.width - 12
                spacing: 4
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    objectName: "artifactCardTitle"
                    width: parent.width
                    text: String(root.card.title || "")
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: AppTheme.txtPrimary
                }
                Text {
                    objectName: "artifactCardSecondLine"
                    width: parent.width
                    text: String(root.card.secondLine || "")
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 12
                    color: AppTheme.txtTertiary
                }
            }

            Text {
                id: arrow
                anchors.verticalCenter: parent.verticalCenter
                text: "\ue434"
                textFormat: Text.PlainText
                font.family: AppTheme.iconFontFamily
                font.pixelSize: 16
                color: AppTheme.txtTertiary
            }
        }

        HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
        TapHandler {
            objectName: "artifactCardTap"
            onTapped: if (root.actions) root.actions.open(String(root.card.artifact || ""))
        }
    }
}
