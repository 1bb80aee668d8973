pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// An open rail row: four tab chips (the chosen one tinted with the module colour), then the
// card's own dashboard tile for Today, or the period report card of the chosen window.
ColumnLayout {
    id: root
    property BriefingExpansion expansion: null
    property Component tileComponent: null
    readonly property color moduleColor: root.expansion ? root.expansion.moduleColor : AppTheme.accent
    // The module colour in text: the dark theme lifts the palette's darker slots.
    readonly property color moduleInk: root.expansion && AppTheme.isDark ? root.expansion.moduleTextColorDark : root.moduleColor
    readonly property bool onToday: !root.expansion || root.expansion.active === BriefingExpansion.Today

    objectName: root.expansion ? root.expansion.key : "expanded"
    spacing: 10

    Row {
        spacing: 6
        Repeater {
            model: [qsTr("Today"), qsTr("Yesterday"), qsTr("Last week"), qsTr("Last month")]
            delegate: Rectangle {
                id: chip
                required property string modelData
                required property int index
                readonly property bool selected: root.expansion !== null && root.expansion.active === chip.index
                objectName: "tabChip" + chip.index
                implicitWidth: chipText.implicitWidth + 24
                implicitHeight: 28
                radius: 14
                color: chip.selected ? AppTheme.withOpacity(root.moduleInk, 0.14) : AppTheme.transparent
                border.width: 1
                border.color: chip.selected ? AppTheme.withOpacity(root.moduleInk, 0.4) : AppTheme.bdrLight
                Text {
                    id: chipText
                    anchors.centerIn: parent
                    text: chip.modelData
                    textFormat: Text.PlainText
                    font: AppTheme.font(12, chip.selected ? 600 : 500)
                    color: chip.selected ? root.moduleInk : AppTheme.txtSecondary
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: if (root.expansion) root.expansion.choose(chip.index)
                }
            }
        }
    }

    // The tile reads the card's id from here (its parent).
    Loader {
        readonly property string cardId: root.expansion ? root.expansion.cardId : ""
        objectName: "todayTile"
        Layout.fillWidth: true
        active: root.expansion !== null && root.onToday && root.tileComponent !== null
        visible: active
        sourceComponent: root.tileComponent
    }

    BriefingReportCard {
        Layout.fillWidth: true
        visible: root.expansion !== null && !root.onToday
        report: root.expansion ? root.expansion.report : ({})
        moduleColor: root.moduleInk
        onRetry: root.expansion.retry()
    }
}
