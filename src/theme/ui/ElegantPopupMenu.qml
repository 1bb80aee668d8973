pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Morvane

// The menu card: optional header, then rows (icon, label, trailing hint, check mark).
// `items` is a list of { value, label, icon, svgIcon, enabled, trailing, dividerBefore,
// destructive, selected }. In multi-select mode the check marks follow the menu's own set,
// filled from the rows' `selected` flags when the items are set.
Item {
    id: root
    property var items: []
    property real menuWidth: 240
    property real maxHeight: 600
    property real rowHeight: 36
    property bool multiSelect: false
    property Component header: null
    property var selectedValues: []
    readonly property color accentColor: AppTheme.isDark ? AppTheme.accent : AppTheme.schemePrimary
    signal rowTapped(var value, int index)

    onItemsChanged: root.resetSelection()

    // Every opening starts from the rows' own `selected` flags.
    function resetSelection() {
        root.selectedValues = root.items.filter(i => i.selected === true).map(i => i.value)
    }

    function isSelected(item) {
        return root.multiSelect ? root.selectedValues.indexOf(item.value) >= 0 : item.selected === true
    }
    function tap(index) {
        const item = root.items[index]
        if (!item || item.enabled === false) return
        if (root.multiSelect) {
            const at = root.selectedValues.indexOf(item.value)
            const next = root.selectedValues.slice()
            if (at >= 0) next.splice(at, 1); else next.push(item.value)
            root.selectedValues = next
        }
        root.rowTapped(item.value, index)
    }

    implicitWidth: root.menuWidth
    implicitHeight: Math.min(root.maxHeight, column.implicitHeight + 12)
    width: root.menuWidth

    BoxShadow {
        anchors.fill: parent
        radius: 10
        shadows: AppTheme.popupMenuShadow
    }
    RoundedBox {
        anchors.fill: parent
        radius: 10
        color: AppTheme.bgCard
        borderWidth: 0.5
        borderColor: AppTheme.withOpacity(AppTheme.bdrNeutral, 0.15)
    }
    Column {
        id: column
        y: 6
        width: parent.width
        Loader {
            id: headerLoader
            width: parent.width
            // The header is made while the menu is shown: a closed menu does not hold it.
            active: !!root.header && root.visible
            sourceComponent: root.header
        }
        Item {
            id: headerLine
            visible: headerLoader.active && root.items.length > 0
            width: parent.width
            height: 1
            Rectangle { width: parent.width; height: 0.5; color: AppTheme.withOpacity(AppTheme.bdrNeutral, 0.2) }
        }
        ListView {
            id: list
            objectName: "menuRows"
            width: parent.width
            height: Math.min(contentHeight, root.maxHeight - 12 - headerLoader.height - (headerLine.visible ? headerLine.height : 0))
            interactive: contentHeight > height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.items
            T.ScrollBar.vertical: ThinScrollBar { policy: list.interactive ? T.ScrollBar.AsNeeded : T.ScrollBar.AlwaysOff }
            delegate: Column {
                id: rowItem
                required property var modelData
                required property int index
                readonly property bool disabled: rowItem.modelData.enabled === false
                readonly property bool selected: root.isSelected(rowItem.modelData)
                readonly property bool destructive: rowItem.modelData.destructive === true
                readonly property color textColor: rowItem.disabled ? AppTheme.txtTertiary
                    : rowItem.selected ? root.accentColor
                    : rowItem.destructive ? AppTheme.warningClr : AppTheme.txtPrimary
                readonly property color iconColor: rowItem.disabled ? AppTheme.txtTertiary
                    : rowItem.selected ? root.accentColor
                    : rowItem.destructive ? AppTheme.warningClr : AppTheme.txtSecondary
                width: list.width
                Item {
                    visible: rowItem.modelData.dividerBefore === true
                    width: parent.width
                    height: 9
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        height: 0.5
                        color: AppTheme.withOpacity(AppTheme.isDark ? AppTheme.white : AppTheme.black, 0.2)
                    }
                }
                Item {
                    objectName: "menuRow"
                    property alias hovered: rowMouse.containsMouse
                    width: parent.width
                    height: root.rowHeight
                    Rectangle {
                        objectName: "rowBackground"
                        anchors.fill: parent
                        anchors.leftMargin: 4
                        anchors.rightMargin: 4
                        radius: 6
                        color: !rowItem.disabled && rowMouse.containsMouse
                               ? AppTheme.subtleOverlay(0.06, AppTheme.isDark) : AppTheme.transparent
                        Behavior on color { ColorAnimation { duration: 80 } }
                    }
                    RowLayout {
                        x: 16
                        width: parent.width - 32
                        height: parent.height
                        spacing: 0
                        Item {
                            objectName: "rowIcon"
                            Layout.preferredWidth: 16
                            Layout.preferredHeight: 16
                            // A vector image is tinted in the icon colour and wins over the glyph.
                            TintedImage {
                                objectName: "rowSvgIcon"
                                anchors.fill: parent
                                visible: !!rowItem.modelData.svgIcon
                                source: rowItem.modelData.svgIcon ? rowItem.modelData.svgIcon : ""
                                color: rowItem.iconColor
                            }
                            Icon {
                                objectName: "rowGlyphIcon"
                                anchors.centerIn: parent
                                visible: !rowItem.modelData.svgIcon && !!rowItem.modelData.icon
                                name: rowItem.modelData.icon ? rowItem.modelData.icon : ""
                                size: 14
                                color: rowItem.iconColor
                            }
                        }
                        Text {
                            objectName: "rowLabel"
                            Layout.fillWidth: true
                            Layout.leftMargin: 10
                            text: rowItem.modelData.label
                            textFormat: Text.PlainText
                            font: AppTheme.font(14, rowItem.selected ? 600 : 500, 0.25)
                            lineHeight: 1.4
                            color: rowItem.textColor
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Text {
                            id: trailingText
                            visible: !!rowItem.modelData.trailing
                            Layout.leftMargin: 12
                            text: rowItem.modelData.trailing ? rowItem.modelData.trailing : ""
                            textFormat: Text.PlainText
                            font: AppTheme.font(14)
                            color: AppTheme.txtTertiary
                        }
                        Icon {
                            id: check
                            objectName: "checkMark"
                            visible: rowItem.selected
                            Layout.leftMargin: 8
                            name: "check"
                            size: 14
                            color: root.accentColor
                        }
                    }
                    MouseArea {
                        id: rowMouse
                        anchors.fill: parent
                        hoverEnabled: !rowItem.disabled
                        cursorShape: rowItem.disabled ? Qt.ArrowCursor : Qt.PointingHandCursor
                        onClicked: root.tap(rowItem.index)
                    }
                }
            }
        }
    }
}
