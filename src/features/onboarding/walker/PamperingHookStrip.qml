pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Onboarding

// Up to three flattering findings about the user, as warm pills; nothing (no space) without
// any. `pills` are what PamperingHookStrip::pills() gives ({text, via}). The pills slide up and fade
// in once when first shown.
Item {
    id: root
    objectName: "pamperingHookStrip"
    property var pills: []

    visible: root.pills.length > 0
    implicitHeight: root.visible ? column.implicitHeight + 16 : 0

    Column {
        id: column
        width: root.width
        spacing: 8
        opacity: 0
        Component.onCompleted: if (root.visible) entrance.start()

        Repeater {
            model: root.pills
            delegate: Rectangle {
                id: pill
                required property var modelData
                objectName: "pamperingHookPill"
                width: column.width
                height: pillColumn.implicitHeight + 24
                radius: 8
                color: AppTheme.warmSurfaceClr
                border.width: 1
                border.color: AppTheme.warmBorderSubtleClr
                Column {
                    id: pillColumn
                    x: 16
                    y: 12
                    width: pill.width - 32
                    spacing: 4
                    Text {
                        width: parent.width
                        text: pill.modelData.text
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: AppTheme.font(14, 500, 0.2)
                        color: AppTheme.warmTextNearBlackClr
                    }
                    Text {
                        objectName: "pamperingHookVia"
                        visible: pill.modelData.via.length > 0
                        width: parent.width
                        text: pill.modelData.via
                        textFormat: Text.PlainText
                        font: AppTheme.font(12, 300, 0.2)
                        color: AppTheme.txtSecondary
                    }
                }
            }
        }
        ParallelAnimation {
            id: entrance
            NumberAnimation { target: column; property: "opacity"; from: 0; to: 1; duration: 220; easing.type: Easing.OutCubic }
            NumberAnimation { target: column; property: "y"; from: column.implicitHeight * 0.07; to: 0; duration: 220; easing.type: Easing.OutCubic }
        }
    }
}
