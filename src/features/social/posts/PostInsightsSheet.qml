// The sheet and the panel load the content component in popups of their own, outside its
// creation context, which Qt 6.4 refuses for bound components, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Social

// "Post Insights" of one post: on the wide layout a 380 px panel that slides in from the right
// over a barrier ("Close insights"), else a draggable sheet from the bottom (60 % of the
// window, up to 85 %). Closing either tells the model, so an answer still on its way is
// dropped. What it shows is the model's.
Item {
    id: root
    property PostInsightsSheetModel insights: null
    readonly property bool panelShown: panel.visible
    readonly property bool sheetShown: sheet.visible

    function show() {
        const width = Overlay.overlay ? Overlay.overlay.width : (root.Window.window ? root.Window.window.width : 0)
        if (PageLayout.isExpanded(width)) panel.open()
        else sheet.open()
    }
    function closeAll() {
        panel.close()
        sheet.close()
    }

    Component {
        id: content
        ColumnLayout {
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Post Insights")
                    textFormat: Text.PlainText
                    font: AppTheme.font(17, 700)
                    color: AppTheme.txtPrimary
                }
                ShellIconButton {
                    objectName: "insightsClose"
                    width: 32
                    height: 32
                    iconName: "close"
                    iconSize: 20
                    iconColor: AppTheme.txtSecondary
                    tooltip: qsTr("Close")
                    onTapped: root.closeAll()
                }
            }
            Text {
                objectName: "insightsPostText"
                Layout.fillWidth: true
                Layout.topMargin: 12
                visible: text.length > 0
                text: root.insights ? root.insights.postText : ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                maximumLineCount: 3
                elide: Text.ElideRight
                font: AppTheme.font(14, 300)
                color: AppTheme.txtSecondary
            }
            Text {
                Layout.topMargin: 24
                text: qsTr("Engagement")
                textFormat: Text.PlainText
                font: AppTheme.font(14, 700, 0.5)
                color: AppTheme.txtSecondary
            }
            // A row, not a layout: Qt 6.4's layouts keep the items they laid out until their
            // next pass, and a resize before it would reach the deleted ones. Its items keep the
            // whole sizes, rounded up, that the layout gave them.
            Row {
                id: countTilesRow
                objectName: "engagementTiles"
                Layout.fillWidth: true
                Layout.topMargin: 12
                spacing: 12
                Repeater {
                    id: countTilesRepeater
                    model: root.insights ? root.insights.countTiles : []
                    delegate: Rectangle {
                        id: countTile
                        required property var modelData
                        objectName: "engagementTile"
                        anchors.verticalCenter: parent.verticalCenter
                        height: Math.ceil(implicitHeight)
                        width: (countTilesRow.width - countTilesRow.spacing * (countTilesRepeater.count - 1)) / countTilesRepeater.count
                        implicitHeight: countColumn.implicitHeight + 16
                        radius: 8
                        color: AppTheme.bgSecondary
                        ColumnLayout {
                            id: countColumn
                            anchors.verticalCenter: parent.verticalCenter
                            x: 12
                            width: parent.width - 24
                            spacing: 0
                            Icon { name: countTile.modelData.icon; size: 16; color: AppTheme.accent }
                            Text {
                                objectName: "engagementValue"
                                Layout.topMargin: 4
                                text: countTile.modelData.value
                                textFormat: Text.PlainText
                                font: AppTheme.font(16, 700)
                                color: AppTheme.txtPrimary
                            }
                            Text {
                                objectName: "engagementLabel"
                                text: countTile.modelData.label
                                textFormat: Text.PlainText
                                font: AppTheme.font(10, 300)
                                color: AppTheme.txtSecondary
                            }
                        }
                    }
                }
            }
            CircularLoader {
                objectName: "insightsLoading"
                Layout.topMargin: 24
                Layout.alignment: Qt.AlignHCenter
                visible: !!root.insights && root.insights.loading
                size: 20
                strokeWidth: 2
                color: AppTheme.accent
            }
            Text {
                objectName: "insightsFailed"
                Layout.topMargin: 24
                Layout.fillWidth: true
                visible: !!root.insights && root.insights.failed
                text: root.insights ? root.insights.error : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(14, 300)
                color: AppTheme.txtTertiary
            }
            Text {
                objectName: "insightsSection"
                Layout.topMargin: 24
                visible: !!root.insights && root.insights.hasInsights
                text: root.insights ? root.insights.sectionTitle : ""
                textFormat: Text.PlainText
                font: AppTheme.font(14, 700, 0.5)
                color: AppTheme.txtSecondary
            }
            Text {
                objectName: "insightsNoData"
                Layout.topMargin: 12
                visible: !!root.insights && root.insights.showsNoData
                text: qsTr("No insights data available")
                textFormat: Text.PlainText
                font: AppTheme.font(14, 300)
                color: AppTheme.txtTertiary
            }
            InsightTiles {
                objectName: "insightTiles"
                Layout.fillWidth: true
                Layout.topMargin: 12
                visible: !!root.insights && root.insights.hasInsights && !root.insights.showsNoData
                tiles: root.insights ? root.insights.tiles : []
            }
        }
    }

    Popup {
        id: panel
        objectName: "insightsPanel"
        parent: Overlay.overlay
        modal: true
        dim: true
        padding: 24
        width: 380
        height: parent ? parent.height : 0
        x: parent ? parent.width - width : 0
        y: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        Overlay.modal: Rectangle {
            color: Qt.rgba(0, 0, 0, 0.26)
            Accessible.name: qsTr("Close insights")
        }
        background: Rectangle { color: AppTheme.bg }
        enter: Transition {
            NumberAnimation { property: "x"; from: panel.parent ? panel.parent.width : 0; duration: 250; easing.type: Easing.OutCubic }
        }
        onClosed: if (root.insights) root.insights.close()
        ModalPresenceGuard { active: panel.visible }

        Flickable {
            anchors.fill: parent
            contentHeight: panelContent.implicitHeight
            clip: true
            Loader {
                id: panelContent
                width: parent.width
                active: panel.visible
                sourceComponent: content
            }
        }
    }

    ElegantDraggableSheet {
        id: sheet
        objectName: "insightsSheet"
        initialSize: 0.6
        maxSize: 0.85
        scrollTarget: sheetFlick
        onClosed: if (root.insights) root.insights.close()

        RoundedBox {
            anchors.fill: parent
            color: AppTheme.bg
            topLeftRadius: 16
            topRightRadius: 16
            bottomLeftRadius: 0
            bottomRightRadius: 0
        }
        Flickable {
            id: sheetFlick
            anchors.fill: parent
            anchors.margins: 24
            contentHeight: sheetContent.implicitHeight
            clip: true
            Loader {
                id: sheetContent
                width: parent.width
                active: sheet.visible
                sourceComponent: content
            }
        }
    }
}
