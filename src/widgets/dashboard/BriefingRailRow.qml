pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// One rail row: a bar and the icon in the module colour, the count (when above 0), the label
// and its detail on one line, and a chevron that turns while the row is open. The hero's row is
// drawn at 55 %. An open row shows its expansion right under it, indented.
ColumnLayout {
    id: root
    property var row: ({})
    property BriefingExpansion expansion: null
    property Component tileComponent: null
    readonly property bool expanded: root.expansion !== null
    readonly property color moduleColor: root.row.color !== undefined ? root.row.color : AppTheme.accent
    // The bar and the icon in the module colour, readable over the dark theme's card.
    readonly property color moduleInk: AppTheme.isDark && root.row.darkTextColor !== undefined ? root.row.darkTextColor : root.moduleColor
    signal tapped()

    spacing: 8

    Rectangle {
        id: strip
        objectName: "railStrip"
        Layout.fillWidth: true
        implicitHeight: 48
        radius: 10
        color: AppTheme.bgCard
        border.width: 1
        border.color: AppTheme.bdrLight

        Item {
            id: inner
            objectName: "railRowContent"
            anchors.fill: parent
            opacity: root.row.isHero === true ? 0.55 : 1.0

            Rectangle {
                x: 0
                width: 4
                height: parent.height
                radius: 2
                color: root.moduleInk
            }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 14
                spacing: 10
                Text {
                    text: root.row.glyph !== undefined ? root.row.glyph : ""
                    textFormat: Text.PlainText
                    font.family: AppTheme.iconFontFamily
                    font.pixelSize: 16
                    color: root.moduleInk
                }
                Text {
                    objectName: "railCount"
                    visible: root.row.count > 0
                    text: String(root.row.count)
                    textFormat: Text.PlainText
                    font: AppTheme.font(14, 600)
                    color: AppTheme.txtPrimary
                }
                Text {
                    id: label
                    objectName: "railLabel"
                    Layout.fillWidth: !detail.visible
                    Layout.maximumWidth: detail.visible ? implicitWidth : Infinity
                    Layout.preferredWidth: implicitWidth
                    Layout.minimumWidth: Math.min(implicitWidth, 80)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: root.row.label !== undefined ? root.row.label : ""
                    textFormat: Text.PlainText
                    font: AppTheme.font(14, 500)
                    color: AppTheme.txtPrimary
                }
                Text {
                    id: detail
                    objectName: "railDetail"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: root.row.detail ? "  ·  " + root.row.detail : ""
                    textFormat: Text.PlainText
                    font: AppTheme.font(14, 400)
                    color: AppTheme.txtSecondary
                }
                Icon {
                    objectName: "railChevron"
                    name: "chevronRight"
                    size: 16
                    color: AppTheme.txtTertiary
                    rotation: root.expanded ? 90 : 0
                    Behavior on rotation { NumberAnimation { duration: 180 } }
                }
            }
        }
        MouseArea {
            objectName: "railRowTap"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.tapped()
        }
    }

    // Made while the row is open only: the briefing's closed rows hold no tabs, tile or report.
    // By its file: Qt 6.4 cannot make a bound inline component inside a delegate.
    Loader {
        id: expandedView
        Layout.fillWidth: true
        Layout.leftMargin: 20
        active: root.expanded
        visible: active
        source: "BriefingExpandedView.qml"
        Binding {
            target: expandedView.item
            property: "expansion"
            value: root.expansion
            when: expandedView.item !== null
            restoreMode: Binding.RestoreNone
        }
        Binding {
            target: expandedView.item
            property: "tileComponent"
            value: root.tileComponent
            when: expandedView.item !== null
            restoreMode: Binding.RestoreNone
        }
    }
}
