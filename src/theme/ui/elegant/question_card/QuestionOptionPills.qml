pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// The options of a multi-select or radio question as a wrapping run of pills, 8 apart, or
// "No options provided." when there are none. `picked` tells which values are picked.
Item {
    id: root
    property var options: []
    property var picked: []
    property bool radio: false
    readonly property color brand: AppTheme.accentAdapted("#3D4A94", AppTheme.isDark)
    signal tapped(string value)

    implicitHeight: root.options.length === 0 ? empty.implicitHeight : flow.implicitHeight
    implicitWidth: 320

    Text {
        id: empty
        objectName: "noOptions"
        visible: root.options.length === 0
        width: root.width
        text: "No options provided."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.font(14, 300, 0.25)
        lineHeight: 1.4
        color: AppTheme.txtTertiary
    }
    Flow {
        id: flow
        width: root.width
        spacing: 8
        Repeater {
            model: root.options
            delegate: Rectangle {
                id: pill
                required property var modelData
                readonly property string value: String(pill.modelData.value)
                readonly property bool isPicked: root.picked.indexOf(pill.value) >= 0
                objectName: (root.radio ? "radio-" : "multi-select-") + pill.value
                // As wide as the label picked (bolder, wider): a pick never moves the pills.
                width: Math.min(Math.max(label.implicitWidth, pickedLabel.implicitWidth) + 32, root.width)
                height: label.implicitHeight + 16
                radius: 8
                border.width: 1
                color: !pill.isPicked ? AppTheme.bgSecondary
                     : root.radio ? AppTheme.withOpacity(root.brand, 0.08) : root.brand
                border.color: !pill.isPicked ? AppTheme.bdrLight
                            : root.radio ? AppTheme.withOpacity(root.brand, 0.32) : AppTheme.transparent
                Behavior on color { ColorAnimation { duration: 150 } }
                Behavior on border.color { ColorAnimation { duration: 150 } }
                InkRipple { id: ripple; radius: 8 }
                Text {
                    id: label
                    objectName: "pillLabel"
                    x: 16
                    y: 8
                    width: pill.width - 32
                    text: String(pill.modelData.label)
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: AppTheme.font(16, pill.isPicked ? 600 : 400, pill.isPicked && !root.radio ? 0.3 : 0.2)
                    lineHeight: 1.55
                    color: !pill.isPicked ? AppTheme.txtPrimary : root.radio ? root.brand : "#F5F8FA"
                }
                Text {
                    id: pickedLabel
                    visible: false
                    text: label.text
                    textFormat: Text.PlainText
                    font: AppTheme.font(16, 600, root.radio ? 0.2 : 0.3)
                    lineHeight: label.lineHeight
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onPressed: mouse => ripple.start(mouse.x, mouse.y)
                    onClicked: root.tapped(pill.value)
                }
            }
        }
    }
}
