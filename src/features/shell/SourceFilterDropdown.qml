pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// The source filter's card: "Active Filters" with "Clear All" once something is chosen, then
// one row per source with its check mark when chosen. The accent is the brand orange in the
// dark theme and the primary blue in the light one.
Item {
    id: root
    objectName: "sourceFilterDropdown"
    // Maps with source, icon, label and selected.
    property var rows: []
    readonly property color accent: AppTheme.isDark ? AppTheme.accent : AppTheme.schemePrimary
    readonly property bool anySelected: root.rows.some(r => r.selected)
    signal toggled(string source)
    signal clearAll()
    implicitWidth: 240
    implicitHeight: column.height

    BoxShadow {
        anchors.fill: card
        radius: 10
        shadows: AppTheme.isDark ? [] : [{ color: AppTheme.withOpacity(AppTheme.black, 0.12), x: 0, y: 4, blur: 12, spread: 0 }]
    }
    Rectangle {
        id: card
        anchors.fill: parent
        radius: 10
        color: AppTheme.bgCard
        border.width: 0.5
        border.color: AppTheme.withOpacity(AppTheme.bdrNeutral, 0.15)
    }
    Column {
        id: column
        width: parent.width
        topPadding: 8
        bottomPadding: 8
        Item {
            objectName: "filterHeader"
            visible: root.anySelected
            width: parent.width
            height: visible ? 37 : 0
            Text {
                x: 16
                y: 8
                text: "Active Filters"
                font: AppTheme.font(12, 600, 0.5)
                color: AppTheme.txtTertiary
            }
            Text {
                objectName: "filterClearAll"
                anchors.right: parent.right
                anchors.rightMargin: 16
                y: 8
                text: "Clear All"
                font: AppTheme.font(12, 600)
                color: root.accent
                TapHandler { onTapped: root.clearAll() }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
            Rectangle {
                x: 12
                y: 32
                width: parent.width - 24
                height: 1
                color: AppTheme.withOpacity(AppTheme.bdrNeutral, 0.12)
            }
        }
        Repeater {
            model: root.rows
            delegate: Item {
                id: filterRow
                required property var modelData
                objectName: "filterRow_" + filterRow.modelData.source
                width: column.width
                height: 40
                Rectangle {
                    anchors.fill: parent
                    anchors.leftMargin: 4
                    anchors.rightMargin: 4
                    radius: 6
                    color: filterHover.hovered ? AppTheme.subtleOverlay(0.06, AppTheme.isDark) : AppTheme.transparent
                    Behavior on color { ColorAnimation { duration: 80 } }
                    Text {
                        id: filterGlyph
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: ShellNav.glyphFor(filterRow.modelData.icon)
                        font.family: AppTheme.iconFontFamily
                        font.pixelSize: 16
                        color: filterRow.modelData.selected ? root.accent : AppTheme.txtSecondary
                    }
                    Text {
                        anchors.left: filterGlyph.right
                        anchors.leftMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: filterRow.modelData.label
                        font: AppTheme.font(14, filterRow.modelData.selected ? 500 : 400)
                        color: filterRow.modelData.selected ? root.accent : AppTheme.txtPrimary
                    }
                    Text {
                        visible: filterRow.modelData.selected
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: Icons.glyph("check")
                        font.family: AppTheme.iconFontFamily
                        font.pixelSize: 14
                        color: root.accent
                    }
                }
                HoverHandler { id: filterHover; cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: root.toggled(filterRow.modelData.source) }
            }
        }
    }
}
