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
    implicitHeight: (entity.failed ? fallback.implicitHeight : card.implicitHeight) + 8

    EntityLinkCardController {
        id: entity
        url: root.url
        label: root.label
    }
    LinkCardActions { id: actions; panel: AppRoot.artifactPanel }
    Component.onCompleted: entity.start()

    Text {
        id: fallback
        objectName: "entityFallback"
        visible: entity.failed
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
        TapHandler { onTapped: actions.tapLink(root.url, "EntityLinkCard fallback") }
    }

    ElegantCard {
        id: card
        objectName: "entityRow"
        visible: !entity.failed
        y: 4
        width: parent.width
        padding: 12
        radius: 6
        tappable: !entity.loading
        onTapped: actions.tapLink(root.url, "EntityLinkCard")

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Text {
                text: entity.icon
                font.family: AppTheme.iconFontFamily
                font.pixelSize: 20
                color: entity.loading ? AppTheme.txtTertiary : AppTheme.txtSecondary
            }
            ColumnLayout {
                visible: entity.loading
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
                visible: !entity.loading
                Layout.fillWidth: true
                spacing: 2
                Text {
                    objectName: "entityTitle"
                    Layout.fillWidth: true
                    text: entity.title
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
                        visible: entity.taskStatus.length > 0
                        status: entity.taskStatus
                    }
                    Text {
                        objectName: "entitySubtitle"
                        visible: entity.subtitle.length > 0
                        Layout.fillWidth: true
                        text: entity.subtitle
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
                visible: !entity.loading
                text: ContentText.glyph(0xE06F)
                font.family: AppTheme.iconFontFamily
                font.pixelSize: 16
                color: AppTheme.txtTertiary
            }
        }
    }
}
