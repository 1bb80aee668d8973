pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A preview row's trailing icon in a 16 px box: an "svg:" picture or a glyph of the kit's font.
Item {
    id: root
    // The row it belongs to, which makes it with itself here (none while a file is built alone).
    property TilePreviewRow row: null
    readonly property bool svg: root.row !== null && root.row.trailingIcon === RichTile.SvgIcon
    objectName: "rowTrailingIcon"
    // After the texts, before the trailing text and the chevron.
    x: root.row ? Math.round(root.row.width - 12 - 16 - (root.row.hasExpansion ? 34 : 0)
                             - (root.row.hasTrailingText ? root.row.trailingTextWidth + 10 : 0)) : 0
    y: root.row ? root.row.partY(16) : 0
    width: 16
    height: 16
    TintedImage {
        anchors.centerIn: parent
        visible: root.svg
        width: root.svg ? root.row.trailingIconSize : 0
        height: root.svg ? root.row.trailingIconSize : 0
        source: root.svg ? root.row.trailingIconSource : ""
        color: AppTheme.txtTertiary
    }
    Icon {
        anchors.centerIn: parent
        visible: !root.svg
        name: root.row && !root.svg ? root.row.trailingIconSource : ""
        size: 15
        color: AppTheme.txtTertiary
    }
}
