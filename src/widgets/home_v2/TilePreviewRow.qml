pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// One preview row of a rich tile: leading element, title and subtitle, trailing icon and text,
// the chevron when it has details, and the details under it while expanded. A tap anywhere runs
// `tapped`, except on the chevron (`chevronTapped`) and the play button (`playTapped`).
// A tile makes many rows at once, so a row is a few plain items placed by its own arithmetic
// (the places a row layout would give them, whole pixels included): its texts get their widths
// when they are made and are laid out once. The parts a row may lack (a leading element other
// than a dot, the trailing icon, the chevron, the details) are made only for a row that has them.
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

    // The leading element's square side by kind (dot, play button, source icon, date chip, file
    // badge).
    readonly property real leadingSize: [6, 32, 28, 36, 32][root.leading]
    // Where the details start: under the title.
    readonly property real textsX: 16 + root.leadingSize + 10
    readonly property bool hasTrailingIcon: root.trailingIcon !== RichTile.NoTrailingIcon
    readonly property bool hasTrailingText: root.trailingText.length > 0
    // The parts right of the texts, each after a gap of 10: trailing icon, text, chevron.
    readonly property real trailingWidth: (root.hasTrailingIcon ? 26 : 0)
                                          + (root.hasTrailingText ? trailingLabel.implicitWidth + 10 : 0)
                                          + (root.hasExpansion ? 34 : 0)
    readonly property real textsHeight: titleText.height + (subtitleText.visible ? 1 + subtitleText.height : 0)
    // The line's height: its tallest part.
    readonly property real lineHeight: Math.max(root.leadingSize, root.textsHeight,
                                                root.hasTrailingIcon ? 16 : 0,
                                                root.hasTrailingText ? trailingLabel.height : 0,
                                                root.hasExpansion ? 24 : 0)
    readonly property real headHeight: Math.max(44, root.lineHeight + 14)
    // The line is centred in the head on a whole pixel, and each part in the line.
    readonly property real lineY: root.centre(root.headHeight) - root.centre(root.lineHeight)
    // The centre a centring anchor takes: an odd height's lower middle pixel.
    function centre(height: real): real { return Math.trunc(height) % 2 ? (height + 1) / 2 : height / 2 }
    function partY(height: real): real { return root.lineY + Math.round((root.lineHeight - height) / 2) }
    readonly property alias trailingTextWidth: trailingLabel.implicitWidth
    // The optional parts, made (from their own files, over this row) only for a row that has
    // them, once the row has all its fields; each places itself.
    property bool made: false
    property Item leadingPart: null
    property Item trailingIconPart: null
    property Item chevronPart: null
    property Item detailsPart: null
    function remake(part: Item, wanted: bool, file: string): Item {
        if (part) {
            part.visible = false
            part.destroy()
        }
        return wanted ? Qt.createComponent(file).createObject(root, {row: root}) as Item : null
    }
    function makeLeading() {
        root.leadingPart = root.remake(root.leadingPart, root.leading !== RichTile.Dot,
            ["", "TileLeadingPlay.qml", "TileLeadingSource.qml", "TileLeadingChip.qml", "TileLeadingFile.qml"][root.leading])
    }
    function makeExpansion() {
        root.chevronPart = root.remake(root.chevronPart, root.hasExpansion, "TileRowChevron.qml")
        root.detailsPart = root.remake(root.detailsPart, root.hasExpansion, "TileRowDetails.qml")
    }

    objectName: "tileRow_" + root.itemId
    implicitWidth: root.textsX + root.trailingWidth + 12
    implicitHeight: root.headHeight + (root.detailsPart ? root.detailsPart.height : 0)

    MouseArea {
        objectName: "rowTapArea"
        width: root.width
        height: root.headHeight
        enabled: root.interactive
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
    Rectangle {
        objectName: "leadingDot"
        visible: root.leading === RichTile.Dot
        x: 16
        y: root.partY(6)
        width: 6
        height: 6
        radius: 3
        color: root.dotAccent ? root.accent : TilePalette.tone(root.dotTone, AppTheme.txtSecondary)
    }
    Text {
        id: titleText
        objectName: "rowTitle"
        x: root.textsX
        y: root.partY(root.textsHeight)
        width: Math.max(0, root.width - 12 - root.trailingWidth - root.textsX)
        text: root.title
        textFormat: Text.PlainText
        font: AppTheme.bodyMedium
        color: AppTheme.txtPrimary
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Text {
        id: subtitleText
        objectName: "rowSubtitle"
        x: root.textsX
        y: titleText.y + titleText.height + 1
        width: titleText.width
        visible: root.subtitle.length > 0
        text: root.subtitle
        textFormat: Text.PlainText
        font: AppTheme.bodySmall
        color: AppTheme.txtSecondary
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Text {
        id: trailingLabel
        objectName: "rowTrailingText"
        x: Math.round(root.width - 12 - (root.hasExpansion ? 34 : 0) - trailingLabel.implicitWidth)
        y: root.partY(trailingLabel.height)
        visible: root.hasTrailingText
        text: root.trailingText
        textFormat: Text.PlainText
        font: AppTheme.font(12, 500)
        color: TilePalette.tone(root.trailingTone, AppTheme.txtSecondary)
    }

    onLeadingChanged: if (root.made) root.makeLeading()
    onHasTrailingIconChanged: if (root.made) root.trailingIconPart = root.remake(root.trailingIconPart, root.hasTrailingIcon, "TileRowTrailingIcon.qml")
    onHasExpansionChanged: if (root.made) root.makeExpansion()
    Component.onCompleted: {
        root.made = true
        if (root.leading !== RichTile.Dot) root.makeLeading()
        if (root.hasTrailingIcon) root.trailingIconPart = root.remake(null, true, "TileRowTrailingIcon.qml")
        if (root.hasExpansion) root.makeExpansion()
    }
}
