pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane

// The viewer's page: black, a transparent top bar in white (close, "i / n", and for an image
// share and save to photos), and a pager with one page per asset. A picture that fails is drawn
// as a broken-image icon in place; videos are never played here: "Open video" hands them to the
// system's player.
Rectangle {
    id: root
    // Made in C++ as the viewer opens, over its assets and opening index (null only while the
    // file is built on its own).
    property MediaViewerController controller: null
    property Popup popup: null

    objectName: "mediaViewerBody"
    color: AppTheme.black

    Connections {
        target: root.controller
        function onCloseRequested() { if (root.popup) root.popup.close() }
    }

    SwipeView {
        id: pager
        objectName: "mediaPager"
        anchors.fill: parent
        clip: true
        currentIndex: root.controller ? root.controller.currentIndex : 0
        onCurrentIndexChanged: if (root.controller) root.controller.currentIndex = pager.currentIndex
        Repeater {
            model: root.controller ? root.controller.pages : []
            Item {
                id: page
                required property var modelData
                objectName: "mediaPage:" + page.modelData.key

                ZoomPanImage {
                    id: still
                    objectName: "mediaImagePage"
                    visible: !page.modelData.video
                    anchors.fill: parent
                    anchors.topMargin: 56
                    minZoom: 1
                    maxZoom: 5
                    source: page.modelData.video ? "" : page.modelData.pictureUrl
                    accessibleName: "Media preview"
                }
                CircularLoader {
                    anchors.centerIn: parent
                    visible: !page.modelData.video && still.status === Image.Loading
                    color: AppTheme.white
                }
                Icon {
                    objectName: "mediaBrokenImage"
                    anchors.centerIn: parent
                    visible: !page.modelData.video && still.status === Image.Error
                    name: "imageOff"
                    size: 48
                    color: AppTheme.withOpacity(AppTheme.white, 0.54)
                }

                ColumnLayout {
                    objectName: "mediaVideoPage"
                    visible: page.modelData.video
                    anchors.centerIn: parent
                    width: parent.width
                    spacing: 16
                    Accessible.role: Accessible.Button
                    Accessible.name: "Video preview, tap to play"
                    Item {
                        Layout.fillWidth: true
                        Layout.preferredHeight: videoStill.status === Image.Error ? 240 : Math.min(page.height - 160, videoStill.implicitHeight > 0 ? videoStill.implicitHeight : 240)
                        Image {
                            id: videoStill
                            anchors.fill: parent
                            source: page.modelData.video ? page.modelData.pictureUrl : ""
                            fillMode: Image.PreserveAspectFit
                            asynchronous: true
                            visible: status !== Image.Error
                            Accessible.role: Accessible.Graphic
                            Accessible.name: "Video preview"
                        }
                        Icon {
                            anchors.centerIn: parent
                            visible: videoStill.status === Image.Error
                            name: "imageOff"
                            size: 48
                            color: AppTheme.withOpacity(AppTheme.white, 0.54)
                        }
                        Rectangle {
                            anchors.centerIn: parent
                            width: 56
                            height: 56
                            radius: 28
                            color: AppTheme.withOpacity(AppTheme.black, 0.4)
                            Icon {
                                anchors.centerIn: parent
                                name: "play"
                                size: 28
                                color: AppTheme.white
                            }
                        }
                    }
                    Item {
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: openRow.implicitWidth + 24
                        implicitHeight: 40
                        objectName: "mediaOpenVideo"
                        Row {
                            id: openRow
                            anchors.centerIn: parent
                            spacing: 8
                            Icon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "externalLink"
                                size: 18
                                color: AppTheme.white
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Open video"
                                font: AppTheme.textStyle("labelLarge")
                                color: AppTheme.white
                            }
                        }
                        TapHandler { onTapped: MediaAssets.openVideo(page.modelData) }
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                    }
                }
            }
        }
    }

    RowLayout {
        id: bar
        objectName: "mediaViewerBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 56
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 4
        MediaBarButton {
            objectName: "mediaViewerClose"
            iconName: "close"
            tooltip: "Close"
            onTapped: root.controller.close()
        }
        Text {
            objectName: "mediaViewerTitle"
            Layout.fillWidth: true
            text: root.controller ? root.controller.title : ""
            textFormat: Text.PlainText
            font: AppTheme.textStyle("headlineSmall")
            color: AppTheme.white
        }
        MediaBarButton {
            objectName: "mediaViewerShare"
            visible: !!root.controller && root.controller.showsImageActions
            enabled: !!root.controller && !root.controller.busy
            busy: !!root.controller && root.controller.action === MediaViewerController.Share
            iconName: "share"
            tooltip: "Share"
            onTapped: root.controller.shareCurrent()
        }
        MediaBarButton {
            objectName: "mediaViewerSave"
            visible: !!root.controller && root.controller.showsImageActions
            enabled: !!root.controller && !root.controller.busy
            busy: !!root.controller && root.controller.action === MediaViewerController.Save
            iconName: "download"
            tooltip: "Save to photos"
            onTapped: root.controller.saveCurrent()
        }
    }
}
