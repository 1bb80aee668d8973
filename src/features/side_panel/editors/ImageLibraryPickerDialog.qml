pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.SidePanel

// "Insert an image": the first library images in a grid of four square tiles, each with its
// format badge; a tap picks one, the close button or a tap outside picks none. Open while the
// editor's controller asks for a pick.
Popup {
    id: root
    property ImageEditorController editor: null
    readonly property bool loading: root.editor ? root.editor.pickerLoading : false
    readonly property var documents: root.editor ? root.editor.pickerItems : []
    readonly property real windowWidth: Overlay.overlay ? Overlay.overlay.width : 0
    readonly property real windowHeight: Overlay.overlay ? Overlay.overlay.height : 0

    parent: Overlay.overlay
    modal: true
    dim: true
    focus: true
    padding: 0
    visible: root.editor ? root.editor.pickerOpen : false
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Math.min(560, root.windowWidth - 64)
    height: Math.min(Math.min(560, root.windowHeight - 128), card.implicitHeight)
    x: (root.windowWidth - width) / 2
    y: (root.windowHeight - height) / 2
    background: null
    Overlay.modal: Rectangle { color: AppTheme.withOpacity(AppTheme.black, 0.25) }
    onClosed: if (root.editor) root.editor.closeLibraryPicker()

    contentItem: ElegantCard {
        id: card
        padding: 16
        radius: 8
        elevation: ElegantElevation.Standard

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 32
            Text {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: "Insert an image"
                textFormat: Text.PlainText
                font: AppTheme.headlineSmall
                color: AppTheme.txtPrimary
            }
            Item {
                objectName: "imageLibraryClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 32
                height: 32
                Accessible.role: Accessible.Button
                Accessible.name: "Close"
                ToolTip.visible: closeMouse.containsMouse
                ToolTip.text: "Close"
                Rectangle {
                    anchors.fill: parent
                    radius: 6
                    color: closeMouse.containsMouse ? AppTheme.subtleOverlay(0.08, AppTheme.isDark) : AppTheme.transparent
                }
                Icon {
                    anchors.centerIn: parent
                    name: "close"
                    size: 18
                    color: AppTheme.txtSecondary
                }
                MouseArea {
                    id: closeMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: if (root.editor) root.editor.closeLibraryPicker()
                }
            }
        }
        Item {
            id: area
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: 12 + (root.loading || root.documents.length === 0 ? 96
                                                                                              : Math.min(scroller.contentHeight, 560 - 92))
            CircularLoader {
                anchors.centerIn: parent
                visible: root.loading
                size: 18
            }
            Text {
                objectName: "imageLibraryEmpty"
                anchors.centerIn: parent
                visible: !root.loading && root.documents.length === 0
                text: "No images in your library yet."
                textFormat: Text.PlainText
                font: AppTheme.bodyMedium
                color: AppTheme.txtSecondary
            }
            Flickable {
                id: scroller
                anchors.fill: parent
                anchors.topMargin: 12
                visible: !root.loading && root.documents.length > 0
                clip: true
                contentHeight: grid.height
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ThinScrollBar {}
                Grid {
                    id: grid
                    readonly property real cell: (scroller.width - 3 * 12) / 4
                    columns: 4
                    spacing: 12
                    Repeater {
                        model: root.documents
                        delegate: Rectangle {
                            id: tile
                            required property var modelData
                            required property int index
                            objectName: "imageLibraryTile" + tile.index
                            width: grid.cell
                            height: grid.cell
                            radius: 8
                            color: AppTheme.bgSecondary
                            clip: true
                            Image {
                                id: thumb
                                anchors.fill: parent
                                source: String(tile.modelData.url)
                                fillMode: Image.PreserveAspectCrop
                                asynchronous: true
                                cache: false
                                sourceSize.width: 256
                                sourceSize.height: 256
                            }
                            CircularLoader {
                                anchors.centerIn: parent
                                visible: thumb.status === Image.Loading
                                size: 14
                            }
                            Icon {
                                anchors.centerIn: parent
                                visible: thumb.status === Image.Error || String(tile.modelData.url) === ""
                                name: "image"
                                size: 20
                                color: AppTheme.txtTertiary
                            }
                            Rectangle {
                                visible: String(tile.modelData.badge) !== ""
                                anchors.right: parent.right
                                anchors.bottom: parent.bottom
                                anchors.margins: 4
                                width: badgeText.implicitWidth + 8
                                height: badgeText.implicitHeight + 4
                                radius: 3
                                color: AppTheme.withOpacity(AppTheme.black, 0.55)
                                Text {
                                    id: badgeText
                                    anchors.centerIn: parent
                                    text: String(tile.modelData.badge)
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(8, 600)
                                    color: AppTheme.white
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: if (root.editor) root.editor.pickLibraryImage(String(tile.modelData.id))
                            }
                        }
                    }
                }
            }
        }
    }
}
