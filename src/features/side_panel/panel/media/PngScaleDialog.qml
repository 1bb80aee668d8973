pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.SidePanel

// Asks the size of a slide-image export: 1x, 2x or 3x (1 at first). `finished` carries the
// chosen scale, or undefined when cancelled.
ElegantDialogBase {
    id: root
    objectName: "pngScaleDialog"
    property int chosenScale: 1
    maxCardWidth: 360
    onAboutToShow: root.chosenScale = 1

    ElegantDialogTitle { text: "Export as images" }
    ElegantDialogBody {
        Layout.topMargin: 8
        text: "Every slide saves as its own image. Choose a size. Larger sizes look sharper when you zoom in or print."
    }
    Row {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 12
        spacing: 0
        Repeater {
            model: [1, 2, 3]
            delegate: Rectangle {
                id: segment
                required property int modelData
                objectName: "pngScale" + segment.modelData
                width: 92
                height: 32
                radius: 6
                color: root.chosenScale === segment.modelData ? AppTheme.withOpacity(AppTheme.accent, 0.14) : AppTheme.transparent
                border.width: 1
                border.color: root.chosenScale === segment.modelData ? AppTheme.accent : AppTheme.bdrLight
                Text {
                    anchors.centerIn: parent
                    text: segment.modelData + "x size"
                    textFormat: Text.PlainText
                    font: AppTheme.font(13, 600)
                    color: root.chosenScale === segment.modelData ? AppTheme.accent : AppTheme.txtSecondary
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.chosenScale = segment.modelData
                }
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 16
        spacing: 8
        Item { Layout.fillWidth: true }
        TextActionButton {
            objectName: "pngScaleCancel"
            text: "Cancel"
            onClicked: root.finish(undefined)
        }
        PrimaryButton {
            objectName: "pngScaleExport"
            text: "Export"
            onClicked: root.finish(root.chosenScale)
        }
    }
}
