// qmllint disable unqualified
// Its parts are drawn by Loaders from components of this file; Qt 6.4 cannot instantiate bound
// components outside their creation context, so this file is unbound and the linter cannot
// follow its ids.
import QtQuick
import QtQuick.Layouts
import Morvane

// One preview row of a rich tile: leading element, title and subtitle, trailing icon and text,
// the chevron when it has details, and the details under it while expanded. A tap anywhere runs
// `tapped`, except on the chevron (`chevronTapped`) and the play button (`playTapped`).
// The line and the details stack by their own heights, not in a layout that would place them
// again for every change of a child's size (a tile makes many rows at once); the sizes never
// wait on the row's width, which its host gives.
Item {
    id: root
    // The row's roles of PreviewRowsModel. A list's delegate marks them required, so that the
    // delegate model sets them itself (no binding per role to evaluate for every row made).
    property int index: -1
    property string itemId
    property string title
    property string subtitle
    property int leading: 0
    property int dotTone: 0
    property bool dotAccent: false
    property string iconPath
    property string chipMonth
    property int chipDay: 0
    property color chipAccent: AppTheme.transparent
    property string badge
    property int trailingIcon: 0
    property string trailingIconSource
    property int trailingIconSize: 0
    property string trailingText
    property int trailingTone: 0
    property bool hasExpansion: false
    property bool expanded: false
    property var blocks: []
    property int audioButton: 0
    property color accent: AppTheme.accent
    property bool interactive: true
    signal tapped()
    signal chevronTapped()
    signal playTapped()

    objectName: "tileRow_" + root.itemId
    implicitWidth: line.implicitWidth + 28
    implicitHeight: head.height + (details.visible ? details.height : 0)

    Item {
        id: head
        width: root.width
        height: Math.max(44, line.implicitHeight + 14)

        MouseArea {
            objectName: "rowTapArea"
            anchors.fill: parent
            enabled: root.interactive
            cursorShape: Qt.PointingHandCursor
            onClicked: root.tapped()
        }
        RowLayout {
            id: line
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 16
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10

            TileRowLeading {
                id: leadingElement
                objectName: "rowLeading"
                Layout.alignment: Qt.AlignVCenter
                Layout.preferredWidth: Math.max(implicitWidth, 6)
                kind: root.leading
                dotTone: root.dotTone
                dotAccent: root.dotAccent
                iconPath: root.iconPath
                chipMonth: root.chipMonth
                chipDay: root.chipDay
                chipAccent: root.chipAccent
                badge: root.badge
                audioButton: root.audioButton
                accent: root.accent
                onPlayTapped: root.playTapped()
            }
            Column {
                id: texts
                // Whatever the leading and trailing parts leave; the titles elide in it.
                Layout.fillWidth: true
                Layout.preferredWidth: 0
                spacing: 1
                Text {
                    objectName: "rowTitle"
                    width: texts.width
                    text: root.title
                    textFormat: Text.PlainText
                    font: AppTheme.bodyMedium
                    color: AppTheme.txtPrimary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    objectName: "rowSubtitle"
                    width: texts.width
                    visible: root.subtitle.length > 0
                    text: root.subtitle
                    textFormat: Text.PlainText
                    font: AppTheme.bodySmall
                    color: AppTheme.txtSecondary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            Loader {
                objectName: "rowTrailingIcon"
                active: root.trailingIcon !== RichTile.NoTrailingIcon
                visible: active
                Layout.preferredWidth: 16
                Layout.preferredHeight: 16
                sourceComponent: root.trailingIcon === RichTile.SvgIcon ? svgIcon : glyphIcon
            }
            Text {
                objectName: "rowTrailingText"
                visible: root.trailingText.length > 0
                text: root.trailingText
                textFormat: Text.PlainText
                font: AppTheme.font(12, 500)
                color: TilePalette.tone(root.trailingTone, AppTheme.txtSecondary)
            }
            Loader {
                objectName: "rowChevron"
                active: root.hasExpansion
                visible: active
                sourceComponent: chevron
            }
        }
    }
    // The details cross-fade in and out.
    Item {
        id: details
        objectName: "rowExpansion"
        y: head.height
        width: root.width
        visible: opacity > 0
        opacity: root.expanded ? 1 : 0
        height: root.expanded ? body.implicitHeight : 0
        clip: true
        Behavior on opacity { NumberAnimation { duration: 200 } }
        Behavior on height { NumberAnimation { duration: 200 } }
        Loader {
            id: body
            width: parent.width
            // Made when the row first opens, kept while it fades out.
            active: root.expanded || details.opacity > 0
            sourceComponent: expansion
        }
    }

    Component {
        id: svgIcon
        Item {
            TintedImage {
                anchors.centerIn: parent
                width: root.trailingIconSize
                height: root.trailingIconSize
                source: root.trailingIconSource
                color: AppTheme.txtTertiary
            }
        }
    }
    Component {
        id: glyphIcon
        Item {
            Icon {
                anchors.centerIn: parent
                name: root.trailingIconSource
                size: 15
                color: AppTheme.txtTertiary
            }
        }
    }
    Component {
        id: chevron
        TileDisclosureChevron {
            open: root.expanded
            tappable: root.interactive
            onTapped: root.chevronTapped()
        }
    }
    Component {
        id: expansion
        TileExpansionBody {
            blocks: root.blocks
            indent: 16 + leadingElement.width + 10
            accent: root.accent
        }
    }
}
