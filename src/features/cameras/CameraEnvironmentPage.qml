// The scaffold instantiates components of this file outside its creation context, which Qt 6.4
// refuses for bound components, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Cameras

// "/cameras": the demo cameras of the workspace, the selected one live on the stage with its
// numbers, what I see there, what I would do and where everyone is. The controller decides.
RoutedPage {
    id: root
    objectName: "cameraEnvironmentPage"
    required property CameraPageController controller
    readonly property var feed: root.controller.selected
    // False shows the tiles without their web views (previews and tests that start no browser).
    property bool livePictures: true
    background: Rectangle { color: AppTheme.bg }
    Component.onCompleted: root.controller.start()

    AppScaffold {
        anchors.fill: parent
        title: "Cameras"
        maxContentWidth: 100000

        Item {
            anchors.fill: parent

            Loader {
                objectName: "noCameras"
                active: root.controller.view === PageView.Empty
                anchors.horizontalCenter: parent.horizontalCenter
                y: 24
                width: Math.min(parent.width - 32, 520)
                sourceComponent: noCameras
            }

            // Made only while there is a camera to show: an empty workspace holds no tile.
            Loader {
                objectName: "cameraScaffoldSlot"
                anchors.fill: parent
                active: root.controller.view === PageView.Ready
                sourceComponent: ViewEnvironmentScaffold {
                    compact: true
                    title: "Cameras"
                    subtitle: root.controller.subtitle
                    railItems: root.controller.railItems
                    selectedId: root.controller.selectedId
                    onSelect: id => root.controller.select(id)
                    statusChip: statusChipPart
                    stage: stagePart
                    stageFooter: footerPart
                    inspector: inspectorPart
                }
            }
        }
    }

    Component {
        id: noCameras
        ElegantCard {
            padding: 20
            Text {
                Layout.fillWidth: true
                text: "No cameras connected yet"
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font: AppTheme.font(16, 600)
                color: AppTheme.txtPrimary
            }
            Text {
                Layout.fillWidth: true
                Layout.topMargin: 6
                text: "When you connect a camera, I'll watch it here and tell you what changed."
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font: AppTheme.bodySmall
                color: AppTheme.txtSecondary
            }
        }
    }

    Component {
        id: statusChipPart
        ElegantToneChip {
            objectName: "cameraStateChip"
            label: root.controller.stateLabel
            tone: root.controller.stateTone
            solid: true
        }
    }

    Component {
        id: stagePart
        Item {
            id: stageHolder
            width: parent ? parent.width : 0
            height: tileSlot.height + 16
            // One tile per feed: another camera gets a fresh tile, a redraw keeps the running one.
            property string feedKey: root.feed.id || ""
            onFeedKeyChanged: { tileSlot.active = false; tileSlot.active = true }
            Loader {
                id: tileSlot
                x: 16
                width: parent.width - 32
                height: width * 9 / 16
                sourceComponent: LiveCameraTile {
                    objectName: "cameraStageTile"
                    tileState: root.controller.stageTile
                    pageUrl: root.feed.pageUrl || ""
                    streamUrl: root.feed.streamUrl || ""
                    caption: root.controller.stageCaption
                    accent: AppTheme.toneColor(root.feed.tone === undefined ? ElegantTone.Neutral : root.feed.tone)
                    hasFullScreen: true
                    livePicture: root.livePictures
                    onFullScreenRequested: {
                        root.controller.openFullscreen()
                        fullscreen.open()
                    }
                }
            }
        }
    }

    EnvironmentFullscreenStage {
        id: fullscreen
        objectName: "cameraFullscreen"
        title: root.feed.fullscreenTitle || ""
        tile: Component {
            Item {
                width: fullscreen.width
                height: fullscreen.height
                LiveCameraTile {
                    objectName: "cameraFullscreenTile"
                    tileState: root.controller.fullscreenTile
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 48, (parent.height - 96) * 16 / 9)
                    height: width * 9 / 16
                    pageUrl: root.feed.pageUrl || ""
                    streamUrl: root.feed.streamUrl || ""
                    accent: AppTheme.toneColor(root.feed.tone === undefined ? ElegantTone.Neutral : root.feed.tone)
                    showChrome: false
                    livePicture: root.livePictures
                }
            }
        }
    }

    Component {
        id: footerPart
        ElegantCard {
            objectName: "cameraFooter"
            padding: 16
            RowLayout {
                Layout.fillWidth: true
                spacing: 16
                // A row in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                // their next pass, and a resize before it would reach the deleted ones. Its items keep
                // the whole sizes, rounded up, that the layout gave them.
                Row {
                    id: metricsRow
                    visible: metricsRepeater.count > 0
                    spacing: 16
                    Repeater {
                        id: metricsRepeater
                        model: root.controller.metrics
                        delegate: RowLayout {
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.ceil(implicitWidth)
                            height: Math.ceil(implicitHeight)
                            id: metric
                            required property var modelData
                            required property int index
                            spacing: 16
                            Rectangle {
                                visible: metric.index > 0
                                Layout.preferredWidth: 1
                                Layout.preferredHeight: 36
                                color: AppTheme.withOpacity(AppTheme.txtTertiary, 0.2)
                            }
                            ColumnLayout {
                                objectName: "cameraMetric_" + metric.modelData.label
                                spacing: 2
                                Text {
                                    objectName: "cameraMetricValue"
                                    text: metric.modelData.value
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(22, 700)
                                    color: metric.modelData.tone === ElegantTone.Neutral ? AppTheme.txtPrimary : AppTheme.toneColor(metric.modelData.tone)
                                }
                                Text {
                                    text: metric.modelData.label
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(12)
                                    color: AppTheme.txtSecondary
                                }
                            }
                        }
                    }
                }
                Item { Layout.fillWidth: true }
                ColumnLayout {
                    objectName: "cameraTrend"
                    spacing: 4
                    MiniChart {
                        Layout.preferredWidth: 150
                        Layout.preferredHeight: 34
                        values: root.feed.trend || []
                        color: AppTheme.accent
                    }
                    Text {
                        text: "People on floor · last 6 hours"
                        textFormat: Text.PlainText
                        font: AppTheme.font(11)
                        color: AppTheme.txtSecondary
                    }
                }
            }
        }
    }

    Component {
        id: inspectorPart
        ColumnLayout {
            width: parent ? parent.width : 0
            spacing: 12
            ElegantCard {
                objectName: "cameraAlerts"
                visible: (root.feed.alerts || []).length > 0
                Layout.fillWidth: true
                padding: 14
                accent: AppTheme.toneColor(ElegantTone.Critical)
                ElegantSectionLabel { text: "Needs your attention"; Layout.bottomMargin: 8 }
                Repeater {
                    model: root.feed.alerts || []
                    delegate: ColumnLayout {
                        id: alertRow
                        required property string modelData
                        required property int index
                        Layout.fillWidth: true
                        spacing: 6
                        ElegantDivider { visible: alertRow.index > 0; Layout.fillWidth: true }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            Icon {
                                Layout.alignment: Qt.AlignTop
                                name: "warning"
                                size: 16
                                color: AppTheme.toneColor(ElegantTone.Critical)
                            }
                            Text {
                                Layout.fillWidth: true
                                text: alertRow.modelData
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: AppTheme.bodyMedium
                                color: AppTheme.txtPrimary
                            }
                        }
                    }
                }
            }
            ElegantCard {
                objectName: "cameraActivity"
                Layout.fillWidth: true
                padding: 14
                ElegantSectionLabel { text: "Right now"; Layout.bottomMargin: 6 }
                Text {
                    objectName: "cameraStatusLine"
                    Layout.fillWidth: true
                    text: root.feed.statusLine || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.bodyMedium
                    color: AppTheme.txtPrimary
                }
            }
            ElegantSectionLabel { text: "What I am seeing" }
            ElegantCard {
                objectName: "cameraInsights"
                Layout.fillWidth: true
                padding: 14
                spacing: 8
                Repeater {
                    model: root.feed.insights || []
                    delegate: ElegantBulletRow {
                        required property string modelData
                        Layout.fillWidth: true
                        text: modelData
                    }
                }
            }
            ElegantSectionLabel { text: "What I would do next" }
            // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
            // their next pass, and a resize before it would reach the deleted ones. Its items keep
            // the whole sizes, rounded up, that the layout gave them.
            Column {
                id: advisoriesColumn
                Layout.fillWidth: true
                visible: advisoriesRepeater.count > 0
                spacing: 12
                Repeater {
                    id: advisoriesRepeater
                    model: root.feed.advisories || []
                    delegate: ElegantAdvisoryCard {
                        required property var modelData
                        width: advisoriesColumn.width
                        height: Math.ceil(implicitHeight)
                        label: modelData.when
                        body: modelData.text
                        tone: modelData.tone
                    }
                }
            }
            CameraZonesCard {
                objectName: "cameraZones"
                visible: root.controller.zones.length > 0
                Layout.fillWidth: true
                zones: root.controller.zones
            }
            Item { Layout.preferredHeight: 24 }
        }
    }
}
