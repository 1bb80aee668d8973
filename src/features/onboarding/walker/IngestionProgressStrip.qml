pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Onboarding

// What the assistant is reading from the connected sources: the dock (at most 260 px, the
// shimmer while a connector is active, the close icon once all settled) on expanded windows,
// the inline card under the header "What I am learning" on narrow ones. Hidden while the strip
// has nothing to show; fades out over 600 ms once the state says so.
Item {
    id: root
    objectName: "ingestionProgressStrip"
    property IngestionProgressStripState strip: null
    readonly property bool expanded: root.Window.width >= 840
    readonly property bool shown: root.strip !== null && root.strip.shown
    readonly property var rows: root.strip ? root.strip.connectors : []

    onExpandedChanged: if (root.strip) root.strip.expanded = root.expanded
    onStripChanged: if (root.strip) root.strip.expanded = root.expanded
    Component.onCompleted: if (root.strip) root.strip.expanded = root.expanded

    visible: root.shown
    implicitWidth: root.expanded ? 260 : 320
    implicitHeight: root.expanded ? dockColumn.implicitHeight + 20 : inline.implicitHeight
    height: root.shown ? root.implicitHeight : 0
    opacity: root.strip && root.strip.fading ? 0 : 1
    Behavior on opacity { NumberAnimation { duration: 600; easing.type: Easing.OutCubic } }

    component StateMark: Item {
        id: mark
        required property int kind
        required property real size
        width: mark.size
        height: mark.size
        CircularLoader {
            objectName: "ingestionSpinner"
            visible: mark.kind === IngestionProgressStripState.Spinner
            anchors.centerIn: parent
            size: mark.size
            strokeWidth: 1.5
            color: AppTheme.withOpacity(AppTheme.accent, 0.8)
        }
        Icon {
            objectName: "ingestionCheck"
            visible: mark.kind === IngestionProgressStripState.Check
            anchors.centerIn: parent
            name: "check"
            size: mark.size
            color: AppTheme.accent
        }
    }

    component ConnectorIcon: Item {
        id: icon
        required property string connector
        required property real size
        readonly property string asset: PageLayout.providerIconAsset(icon.connector, "")
        readonly property bool hasAsset: icon.asset.length > 0 && RowLabels.assetExists(icon.asset)
        width: icon.size
        height: icon.size
        Image {
            visible: icon.hasAsset
            anchors.fill: parent
            source: icon.hasAsset ? "qrc:/" + icon.asset : ""
            sourceSize.width: icon.size * 2
            sourceSize.height: icon.size * 2
            fillMode: Image.PreserveAspectFit
            opacity: 0.75
        }
        Icon {
            visible: !icon.hasAsset
            anchors.centerIn: parent
            name: "globe"
            size: icon.size
            color: AppTheme.txtSecondary
        }
    }

    // The dock.
    Item {
        id: dock
        objectName: "ingestionDock"
        visible: root.expanded
        width: root.width
        height: root.implicitHeight
        DecoratedBox {
            anchors.fill: parent
        }
        Item {
            anchors.fill: parent
            anchors.margins: 1
            clip: true
            Rectangle {
                id: shimmer
                objectName: "ingestionShimmer"
                visible: root.strip !== null && !root.strip.allSettled
                anchors.fill: parent
                radius: 8
                property real v: 0
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: Math.max(0, Math.min(1, shimmer.v - 0.3)); color: AppTheme.transparent }
                    GradientStop { position: Math.max(0, Math.min(1, shimmer.v)); color: AppTheme.withOpacity(AppTheme.white, 0.4) }
                    GradientStop { position: Math.max(0, Math.min(1, shimmer.v + 0.3)); color: AppTheme.transparent }
                }
                NumberAnimation {
                    target: shimmer
                    property: "v"
                    from: 0
                    to: 1
                    duration: 1800
                    loops: Animation.Infinite
                    running: root.strip !== null && root.strip.shimmering
                }
            }
        }
        Column {
            id: dockColumn
            x: 12
            y: 10
            width: dock.width - 24
            spacing: 6
            Repeater {
                model: root.expanded ? root.rows : []
                delegate: Row {
                    id: dockRow
                    required property var modelData
                    objectName: "ingestionDockRow"
                    spacing: 8
                    width: dockColumn.width
                    ConnectorIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        connector: dockRow.modelData.connector
                        size: 14
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: dockColumn.width - 14 - 12 - 16
                        text: dockRow.modelData.text
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: AppTheme.font(12, 400, 0.1)
                        color: dockRow.modelData.active ? AppTheme.txtPrimary : AppTheme.txtTertiary
                    }
                    StateMark {
                        anchors.verticalCenter: parent.verticalCenter
                        kind: dockRow.modelData.mark
                        size: 12
                    }
                }
            }
            Item {
                visible: root.strip !== null && root.strip.closable
                width: dockColumn.width
                height: 16
                Icon {
                    id: closeIcon
                    objectName: "ingestionClose"
                    anchors.right: parent.right
                    name: "close"
                    size: 12
                    color: AppTheme.txtTertiary
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -4
                        cursorShape: Qt.PointingHandCursor
                        onClicked: if (root.strip) root.strip.close()
                    }
                }
            }
        }
    }

    // The inline card.
    Column {
        id: inline
        objectName: "ingestionInline"
        visible: !root.expanded
        width: root.width
        spacing: 6
        topPadding: 8
        bottomPadding: 8
        Text {
            x: 16
            text: "What I am learning"
            textFormat: Text.PlainText
            font: AppTheme.font(12, 600, 0.2)
            color: AppTheme.txtTertiary
        }
        Item {
            x: 16
            width: inline.width - 32
            height: inlineRows.implicitHeight
            DecoratedBox {
                anchors.fill: parent
            }
            Column {
                id: inlineRows
                width: parent.width
                Repeater {
                    model: root.expanded ? [] : root.rows
                    delegate: Column {
                        id: inlineRow
                        required property var modelData
                        required property int index
                        width: inlineRows.width
                        Rectangle {
                            visible: inlineRow.index > 0
                            width: inlineRow.width
                            height: 1
                            color: AppTheme.dividerClr
                        }
                        Item {
                            objectName: "ingestionInlineRow"
                            width: inlineRow.width
                            height: 40
                            ConnectorIcon {
                                id: inlineIcon
                                x: 14
                                anchors.verticalCenter: parent.verticalCenter
                                connector: inlineRow.modelData.connector
                                size: 18
                            }
                            Text {
                                anchors.left: inlineIcon.right
                                anchors.leftMargin: 10
                                anchors.right: inlineMark.left
                                anchors.rightMargin: 10
                                anchors.verticalCenter: parent.verticalCenter
                                text: inlineRow.modelData.text
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font: AppTheme.font(13, 400, 0.1)
                                color: inlineRow.modelData.active ? AppTheme.txtPrimary
                                     : inlineRow.modelData.done ? AppTheme.txtSecondary : AppTheme.txtTertiary
                            }
                            StateMark {
                                id: inlineMark
                                anchors.right: parent.right
                                anchors.rightMargin: 14
                                anchors.verticalCenter: parent.verticalCenter
                                kind: inlineRow.modelData.mark
                                size: 14
                            }
                        }
                    }
                }
            }
        }
    }
}
