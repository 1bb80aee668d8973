pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// The frame of an environment page (the cameras of a site, say): a heading with the name, the
// selected object's description, a status chip and actions; a rail of the objects with their
// status; the stage with the live view, a footer card under it and the inspector beside
// ("standard") or below ("wide") it. `compact` gives the phone layout: subtitle and chip, the
// stage, a strip of chips when there are two objects or more, the footer and the inspector.
// The page supplies every part and keeps the selection.
Item {
    id: root
    objectName: "viewEnvironmentScaffold"
    property string title
    property string subtitle
    property Component statusChip: null
    property list<Component> actions
    // Maps with id, title, subtitle, tone ("critical", "warning", "success", "info", "neutral")
    // and an optional badge.
    property var railItems: []
    property string selectedId
    property Component stage: null
    property Component stageFooter: null
    property Component inspector: null
    enum ViewMode { Standard, Wide }
    property int viewMode: ViewEnvironmentScaffold.Standard
    property bool compact: false
    signal select(string id)

    // The selected row or chip: light paper, or a raised card in the dark theme (where light text sits on it).
    readonly property color selectedFill: AppTheme.isDark ? AppTheme.bgSecondary : AppTheme.paperLight
    readonly property var softShadows: [{ color: AppTheme.withOpacity(AppTheme.black, 0x04 / 255), x: 0, y: 1, blur: 3, spread: 0 },
                                        { color: AppTheme.withOpacity(AppTheme.black, 0x03 / 255), x: 0, y: 2, blur: 8, spread: -1 }]

    component RailRow: Item {
        id: railRow
        required property var modelData
        readonly property bool selected: railRow.modelData.id === root.selectedId
        readonly property color tone: ShellNav.toneColor(railRow.modelData.tone || "neutral")
        readonly property bool hasBadge: (railRow.modelData.badge || "").length > 0
        objectName: "environmentRailRow_" + railRow.modelData.id
        width: ListView.view ? ListView.view.width : 244
        height: rowContent.height + 16
        BoxShadow {
            anchors.fill: parent
            radius: 6
            shadows: railRow.selected ? root.softShadows : []
        }
        Rectangle {
            anchors.fill: parent
            radius: 6
            color: railRow.selected ? root.selectedFill
                 : rowHover.hovered ? AppTheme.subtleOverlay(0.04, AppTheme.isDark) : AppTheme.transparent
            Behavior on color { ColorAnimation { duration: 120 } }
        }
        Item {
            id: rowContent
            x: 12
            y: 8
            width: parent.width - 24
            height: Math.max(30, texts.height)
            Rectangle {
                objectName: "railRowBar"
                anchors.verticalCenter: parent.verticalCenter
                width: 3
                height: 30
                radius: 2
                color: railRow.selected ? railRow.tone : AppTheme.transparent
                Behavior on color { ColorAnimation { duration: 120 } }
            }
            Column {
                id: texts
                x: 11
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 11 - 8 - trailing.width
                Text {
                    width: parent.width
                    text: railRow.modelData.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: AppTheme.font(16, railRow.selected ? 600 : 500)
                    color: AppTheme.txtPrimary
                }
                Text {
                    width: parent.width
                    text: railRow.modelData.subtitle || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: AppTheme.font(12, 400)
                    color: AppTheme.txtSecondary
                }
            }
            Item {
                id: trailing
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: railRow.hasBadge ? badge.implicitWidth : 7
                height: railRow.hasBadge ? badge.implicitHeight : 7
                Text {
                    id: badge
                    objectName: "railRowBadge"
                    visible: railRow.hasBadge
                    text: railRow.modelData.badge || ""
                    textFormat: Text.PlainText
                    font: AppTheme.font(13, 500, -0.1)
                    color: railRow.tone
                }
                Rectangle {
                    objectName: "railRowDot"
                    visible: !railRow.hasBadge
                    anchors.fill: parent
                    radius: 3.5
                    color: railRow.tone
                }
            }
        }
        HoverHandler { id: rowHover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: root.select(railRow.modelData.id) }
    }

    component MobileChip: Item {
        id: chip
        required property var modelData
        readonly property bool selected: chip.modelData.id === root.selectedId
        objectName: "environmentChip_" + chip.modelData.id
        width: chipRow.width + 24
        height: 62
        BoxShadow {
            anchors.fill: parent
            radius: 6
            shadows: chip.selected ? root.softShadows : []
        }
        Rectangle {
            anchors.fill: parent
            radius: 6
            color: chip.selected ? root.selectedFill : AppTheme.transparent
            Behavior on color { ColorAnimation { duration: 120 } }
        }
        Row {
            id: chipRow
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 7
                height: 7
                radius: 3.5
                color: ShellNav.toneColor(chip.modelData.tone || "neutral")
            }
            Column {
                Text {
                    text: chip.modelData.title
                    textFormat: Text.PlainText
                    font: AppTheme.font(14, chip.selected ? 600 : 500)
                    color: AppTheme.txtPrimary
                }
                Text {
                    width: Math.min(implicitWidth, 200)
                    text: chip.modelData.subtitle || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: AppTheme.font(12, 400)
                    color: AppTheme.txtSecondary
                }
            }
        }
        TapHandler { onTapped: root.select(chip.modelData.id) }
    }

    // Desktop layouts.
    Item {
        objectName: "environmentDesktop"
        visible: !root.compact
        anchors.fill: parent
        Item {
            id: header
            width: parent.width
            height: Math.max(headingTexts.height, chipSlot.height)
            Column {
                id: headingTexts
                width: parent.width - chipSlot.width - 12 - (actionRow.width > 0 ? actionRow.width + 12 : 0)
                spacing: 4
                Text {
                    objectName: "environmentTitle"
                    width: parent.width
                    text: root.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: AppTheme.displaySmall
                    lineHeight: 1.3
                    color: AppTheme.txtPrimary
                }
                Text {
                    width: parent.width
                    text: root.subtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.bodySmall
                    color: AppTheme.txtSecondary
                }
            }
            Loader {
                id: chipSlot
                anchors.right: actionRow.width > 0 ? actionRow.left : parent.right
                anchors.rightMargin: actionRow.width > 0 ? 12 : 0
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: root.statusChip
            }
            Row {
                id: actionRow
                objectName: "environmentActions"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Repeater {
                    model: root.actions
                    delegate: Loader {
                        required property Component modelData
                        sourceComponent: modelData
                    }
                }
            }
        }
        Item {
            y: header.height + 20
            width: parent.width
            height: parent.height - y
            ListView {
                id: rail
                objectName: "environmentRail"
                visible: root.railItems.length > 0
                width: visible ? 244 : 0
                height: parent.height
                spacing: 8
                clip: true
                model: root.railItems
                delegate: RailRow {}
            }
            Flickable {
                objectName: "environmentStageScroll"
                x: rail.visible ? 244 + 20 : 0
                width: parent.width - x
                height: parent.height
                clip: true
                contentHeight: root.viewMode === ViewEnvironmentScaffold.Wide ? wideColumn.height : standardRow.height
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: wideColumn
                    visible: root.viewMode === ViewEnvironmentScaffold.Wide
                    width: parent.width
                    Loader { width: parent.width; active: wideColumn.visible; sourceComponent: root.stage }
                    Item { width: 1; height: 16 }
                    Loader { width: parent.width; active: wideColumn.visible; sourceComponent: root.stageFooter }
                    Item { width: 1; height: 24 }
                    Loader { width: parent.width; active: wideColumn.visible; sourceComponent: root.inspector }
                }
                Row {
                    id: standardRow
                    visible: root.viewMode !== ViewEnvironmentScaffold.Wide
                    width: parent.width
                    spacing: 20
                    Column {
                        width: parent.width - 340 - 20
                        Loader { width: parent.width; active: standardRow.visible; sourceComponent: root.stage }
                        Item { width: 1; height: 16 }
                        Loader { width: parent.width; active: standardRow.visible; sourceComponent: root.stageFooter }
                    }
                    Loader {
                        objectName: "environmentInspector"
                        width: 340
                        active: standardRow.visible
                        sourceComponent: root.inspector
                    }
                }
            }
        }
    }

    // Phone layout.
    Flickable {
        objectName: "environmentCompact"
        visible: root.compact
        anchors.fill: parent
        contentHeight: compactColumn.height
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: compactColumn
            width: parent.width
            Item {
                width: parent.width
                height: Math.max(compactSubtitle.implicitHeight, compactChip.height) + 20
                Text {
                    id: compactSubtitle
                    x: 16
                    y: 8
                    width: parent.width - 32 - compactChip.width - 8
                    text: root.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: AppTheme.font(14, 300)
                    color: AppTheme.txtSecondary
                }
                Loader {
                    id: compactChip
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    y: 8
                    active: root.compact
                    sourceComponent: root.statusChip
                }
            }
            Loader { width: parent.width; active: root.compact; sourceComponent: root.stage }
            Item { width: 1; height: chips.visible ? 12 : 0 }
            ListView {
                id: chips
                objectName: "environmentChips"
                visible: root.railItems.length >= 2
                width: parent.width
                height: visible ? 62 : 0
                orientation: ListView.Horizontal
                spacing: 8
                leftMargin: 16
                rightMargin: 16
                model: root.compact ? root.railItems : []
                delegate: MobileChip {}
            }
            Item { width: 1; height: 16 }
            Loader { x: 16; width: parent.width - 32; active: root.compact; sourceComponent: root.stageFooter }
            Item { width: 1; height: 20 }
            Loader { x: 16; width: parent.width - 32; active: root.compact; sourceComponent: root.inspector }
            Item { width: 1; height: 32 }
        }
    }
}
