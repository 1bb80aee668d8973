pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Social

// "Post Insights": the post's text, its counts and the figures of its platform (or the public
// metrics it carries). A 380 px pane from the right in a wide window, a sheet from the bottom
// otherwise, over a dimmed background that closes it.
Popup {
    id: root
    objectName: "postInsightsSheet"
    property PostInsights insights: null
    readonly property bool wide: ShellNav.isExpanded(parent ? parent.width : 0)
    parent: Overlay.overlay
    modal: true
    dim: true
    padding: 20
    width: root.wide ? 380 : (parent ? parent.width : 0)
    height: root.wide ? (parent ? parent.height : 0) : (parent ? parent.height * 0.6 : 0)
    x: root.wide ? (parent ? parent.width - width : 0) : 0
    y: root.wide ? 0 : (parent ? parent.height - height : 0)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Overlay.modal: Rectangle {
        color: AppTheme.barrierColor
        Accessible.name: qsTr("Close insights")
    }
    background: Rectangle { color: AppTheme.bgCard; radius: root.wide ? 0 : 16 }
    enter: Transition {
        NumberAnimation { property: root.wide ? "x" : "y"; from: root.wide ? (root.parent ? root.parent.width : 0) : (root.parent ? root.parent.height : 0); duration: 250; easing.type: Easing.OutCubic }
    }

    function show() { root.open() }

    ColumnLayout {
        anchors.fill: parent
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
            Icon {
                name: "close"
                size: 20
                color: AppTheme.txtSecondary
                TapHandler { onTapped: root.close() }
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
        Flow {
            Layout.fillWidth: true
            spacing: 12
            Repeater {
                model: root.insights ? root.insights.allTiles : []
                delegate: Rectangle {
                    id: tile
                    required property var modelData
                    width: 150
                    height: 64
                    radius: 12
                    color: AppTheme.bgSecondary
                    Column {
                        anchors.centerIn: parent
                        Text { anchors.horizontalCenter: parent.horizontalCenter; text: tile.modelData.value; textFormat: Text.PlainText; font: AppTheme.font(18, 700); color: AppTheme.txtPrimary }
                        Text { anchors.horizontalCenter: parent.horizontalCenter; text: tile.modelData.label; textFormat: Text.PlainText; font: AppTheme.font(11); color: AppTheme.txtSecondary }
                    }
                }
            }
        }
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            visible: !!root.insights && root.insights.loading
            running: visible
        }
        Text {
            objectName: "insightsFailed"
            visible: !!root.insights && root.insights.failed
            text: qsTr("Could not load insights")
            textFormat: Text.PlainText
            font: AppTheme.font(13)
            color: AppTheme.txtTertiary
        }
        Item { Layout.fillHeight: true }
    }
}
