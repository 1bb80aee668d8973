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
            spacing: 16
            RowLayout {
                Layout.fillWidth: true
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Post Insights")
                    textFormat: Text.PlainText
                    font: AppTheme.font(18, 700)
                    color: AppTheme.txtPrimary
                }
                ShellIconButton {
                    objectName: "insightsClose"
                    width: 32
                    height: 32
                    iconName: "close"
                    tooltip: qsTr("Close")
                    onTapped: root.closeAll()
                }
            }
            Text {
                objectName: "insightsPostText"
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.insights ? root.insights.postText : ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                maximumLineCount: 3
                elide: Text.ElideRight
                font: AppTheme.font(13)
                color: AppTheme.txtSecondary
            }
            Text {
                text: qsTr("Engagement")
                textFormat: Text.PlainText
                font: AppTheme.font(14, 600)
                color: AppTheme.txtPrimary
            }
            InsightTiles {
                objectName: "engagementTiles"
                Layout.fillWidth: true
                tiles: root.insights ? root.insights.countTiles : []
            }
            BusyIndicator {
                objectName: "insightsLoading"
                Layout.alignment: Qt.AlignHCenter
                visible: !!root.insights && root.insights.loading
                running: visible
            }
            Text {
                objectName: "insightsFailed"
                visible: !!root.insights && root.insights.failed
                text: root.insights ? root.insights.error : ""
                textFormat: Text.PlainText
                font: AppTheme.font(13)
                color: AppTheme.txtTertiary
            }
            Text {
                objectName: "insightsSection"
                visible: !!root.insights && root.insights.tiles.length > 0
                text: root.insights ? root.insights.sectionTitle : ""
                textFormat: Text.PlainText
                font: AppTheme.font(14, 600)
                color: AppTheme.txtPrimary
            }
            InsightTiles {
                objectName: "insightTiles"
                Layout.fillWidth: true
                tiles: root.insights ? root.insights.tiles : []
            }
            Text {
                objectName: "insightsNoData"
                visible: !!root.insights && root.insights.showsNoData
                text: qsTr("No insights data available")
                textFormat: Text.PlainText
                font: AppTheme.font(13)
                color: AppTheme.txtTertiary
            }
        }
    }

    Popup {
        id: panel
        objectName: "insightsPanel"
        parent: Overlay.overlay
        modal: true
        dim: true
        padding: 20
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
            anchors.margins: 20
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
