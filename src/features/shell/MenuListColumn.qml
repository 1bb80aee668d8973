pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A shell menu column: section headings and rows of one menu table, the rows of the current
// location tinted, count chips at the row ends.
Item {
    id: root
    objectName: "menuListColumn"
    // The column's rows, made by the shell's controller with the column.
    required property MenuColumnModel rows
    property int menu: MenuColumnModel.NoMenu
    property string location
    readonly property color accent: AppTheme.accent
    implicitWidth: 280

    Binding {
        target: root.rows
        property: "menu"
        value: root.menu
        // The rows go with this column; nothing to give back.
        restoreMode: Binding.RestoreNone
    }
    Binding {
        target: root.rows
        property: "location"
        value: root.location
        restoreMode: Binding.RestoreNone
    }
    Connections {
        target: root.rows
        function onActionRequested(action: int) { root.actionRequested(action) }
    }
    // A row with an action of its own in place of navigation (a MenuColumnModel.Action).
    signal actionRequested(int action)

    ListView {
        anchors.fill: parent
        topMargin: 8
        bottomMargin: 16
        clip: true
        model: root.rows
        delegate: Item {
            id: entry
            required property int index
            required property int kind
            required property string label
            required property string icon
            required property bool selected
            required property int chip
            objectName: entry.kind === MenuColumnModel.Heading ? "menuHeader" : "menuRow"
            width: ListView.view.width
            height: entry.kind === MenuColumnModel.Heading ? 44 : 40
            Text {
                visible: entry.kind === MenuColumnModel.Heading
                x: 20
                y: 16
                text: entry.label
                font.pixelSize: 12
                font.weight: Font.Medium
                font.letterSpacing: 1.0
                color: AppTheme.txtTertiary
            }
            Rectangle {
                visible: entry.kind === MenuColumnModel.Entry
                x: 12
                y: 2
                width: parent.width - 24
                height: parent.height - 4
                radius: 6
                color: entry.selected ? AppTheme.withOpacity(root.accent, 0.10)
                                      : rowHover.hovered ? AppTheme.bgCard : AppTheme.transparent
                Text {
                    id: glyph
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: ShellNav.glyphFor(entry.icon)
                    font.family: AppTheme.iconFontFamily
                    font.pixelSize: 16
                    color: entry.selected ? root.accent : AppTheme.txtSecondary
                }
                Text {
                    anchors.left: glyph.right
                    anchors.leftMargin: 12
                    anchors.right: chipBox.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.label
                    elide: Text.ElideRight
                    font.pixelSize: 14
                    font.letterSpacing: 0.2
                    font.weight: entry.selected ? Font.Medium : Font.Normal
                    color: entry.selected ? AppTheme.txtPrimary : AppTheme.txtSecondary
                }
                Rectangle {
                    id: chipBox
                    objectName: "menuCountChip"
                    visible: entry.chip >= 0
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: visible ? chipText.implicitWidth + 12 : 0
                    height: chipText.implicitHeight + 2
                    radius: 8
                    color: AppTheme.bgCard
                    border.width: 1
                    border.color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.18)
                    Text {
                        id: chipText
                        anchors.centerIn: parent
                        text: entry.chip
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        font.letterSpacing: 0.6
                        color: AppTheme.txtSecondary
                    }
                }
                HoverHandler { id: rowHover; cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: root.rows.activate(entry.index) }
            }
        }
    }
}
