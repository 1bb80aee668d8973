pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Social

// The pictures of a post, full screen over a dark barrier: a pager of zoomable pictures, the
// close button, the counter ("4 / 7", none for one picture), and a tap elsewhere closes it.
Popup {
    id: root
    objectName: "imageCarousel"
    required property SocialPostListController list
    property var images: []
    property int current: 0
    readonly property string counter: root.list.carouselCounter(root.current, root.images.length)
    parent: Overlay.overlay
    modal: true
    dim: true
    padding: 0
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    closePolicy: Popup.CloseOnEscape
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.87) }
    background: Item {}

    function openAt(index) {
        root.current = root.list.carouselIndex(index, root.images.length)
        root.open()
        pager.positionViewAtIndex(root.current, ListView.Beginning)
    }

    ListView {
        id: pager
        objectName: "carouselPager"
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        boundsBehavior: Flickable.StopAtBounds
        model: root.images
        currentIndex: root.current
        onCurrentIndexChanged: root.current = currentIndex
        delegate: Item {
            id: page
            required property string modelData
            width: pager.width
            height: pager.height
            TapHandler { onTapped: root.close() }
            ZoomPanImage {
                id: zoomable
                objectName: "carouselPicture"
                anchors.fill: parent
                source: page.modelData
            }
            Icon {
                anchors.centerIn: parent
                visible: zoomable.status === Image.Error
                name: "imageOff"
                size: 48
                color: Qt.rgba(1, 1, 1, 0.38)
            }
        }
    }
    Icon {
        objectName: "carouselClose"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 16
        name: "close"
        size: 28
        color: AppTheme.white
        TapHandler { onTapped: root.close() }
    }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        visible: root.counter.length > 0
        width: counterText.implicitWidth + 24
        height: counterText.implicitHeight + 12
        radius: 16
        color: Qt.rgba(0, 0, 0, 0.54)
        Text {
            id: counterText
            objectName: "carouselCounter"
            anchors.centerIn: parent
            text: root.counter
            textFormat: Text.PlainText
            font: AppTheme.font(14, 500)
            color: AppTheme.white
        }
    }
}
