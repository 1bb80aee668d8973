pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat

// A link to an app record: a skeleton while the record loads, then its name and summary,
// or the plain link when it cannot be had. One fetch, when the card is first shown.
Item {
    id: root
    property string url
    property string label

    objectName: "entityLinkCard"
    implicitWidth: 360
    implicitHeight: (root.entity.failed ? fallback.implicitHeight : card.implicitHeight) + 8

    // The card's record, made for its link by the root's entity cards; it goes with the card.
    readonly property EntityLinkCardController entity: EntityLinkCards.make(root.url, root.label, root)
    Component.onCompleted: root.entity.start()

    Text {
        id: fallback
        objectName: "entityFallback"
        visible: root.entity.failed
        y: 4
        width: parent.width
        text: root.label
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: AppTheme.fontFamily
        font.pixelSize: 16
        font.weight: Font.Medium
        font.underline: true
        color: AppTheme.accent
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: LinkCardActions.tapLink(root.url, "EntityLinkCard fallback") }
    }

    ElegantCard {
        id: card
        objectName: "entityRow"
        visible: !root.entity.failed
        y: 4
        width: parent.width
        padding: 12
        radius: 6
        tappable: !root.entity.loading
        onTapped: LinkCardActions.tapLink(root.url, "EntityLinkCard")

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Text {
                text: root.entity.icon
                font.family: AppTheme.iconFontFamily
                font.pixelSize: 20
                color: root.entity.loading ? AppTheme.txtTertiary : AppTheme.txtSecondary
            }
            ColumnLayout {
                visible: root.entity.loading
                objectName: "entitySkeleton"
                Layout.fillWidth: true
                spacing: 6
                Rectangle {
                    implicitWidth: 160
                    implicitHeight: 12
                    radius: 6
                    color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.10)
                }
                Rectangle {
                    implicitWidth: 100
                    implicitHeight: 10
                    radius: 5
                    color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.06)
                }
            }
            ColumnLayout {
                visible: !root.entity.loading
                Layout.fillWidth: true
                spacing: 2
                Text {
                    objectName: "entityTitle"
                    Layout.fillWidth: true
                    text: root.entity.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 15
                    font.bold: true
                    color: AppTheme.txtPrimary
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    TaskStatusPill {
                        visible: root.entity.taskStatus.length > 0
                        status: root.entity.taskStatus
                    }
                    Text {
                        objectName: "entitySubtitle"
                        visible: root.entity.subtitle.length > 0
                        Layout.fillWidth: true
                        text: root.entity.subtitle
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 12
                        color: AppTheme.txtSecondary
                    }
                }
            }
            Text {
                visible: !root.entity.loading
                text: ContentText.glyph(0xE06F)
                font.family: AppTheme.iconFontFamily
                font.pixelSize: 16
                color: AppTheme.txtTertiary
            }
        }
    }
}
