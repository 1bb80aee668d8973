pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// The ads page while it loads: its time range, synthesis, chips and campaigns blocks, 20 apart.
Item {
    id: root
    readonly property color bar: AppTheme.withOpacity("#7D8590", 0.18)
    implicitHeight: column.implicitHeight + 40
    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: root.width - 32
        spacing: 20
        RowLayout {
            objectName: "adsTimeRange"
            spacing: 8
            Repeater { model: 4; delegate: Rectangle { implicitWidth: 64; implicitHeight: 28; radius: 14; color: root.bar } }
        }
        ElegantCard {
            objectName: "adsSynthesis"
            Layout.fillWidth: true
            padding: 12
            Rectangle { implicitWidth: 140; implicitHeight: 12; radius: 4; color: root.bar }
            Rectangle { Layout.fillWidth: true; implicitHeight: 12; radius: 4; color: root.bar; Layout.topMargin: 8 }
            Rectangle { implicitWidth: 260; implicitHeight: 12; radius: 4; color: root.bar; Layout.topMargin: 8 }
        }
        Flow {
            objectName: "adsChips"
            Layout.fillWidth: true
            spacing: 8
            Repeater { model: 5; delegate: Rectangle { width: 90; height: 28; radius: 6; color: root.bar } }
        }
        ColumnLayout {
            objectName: "adsCampaigns"
            Layout.fillWidth: true
            spacing: 12
            Repeater {
                model: 3
                delegate: ElegantCard {
                    Layout.fillWidth: true
                    padding: 12
                    Rectangle { implicitWidth: 200; implicitHeight: 14; radius: 4; color: root.bar }
                    Rectangle { implicitWidth: 120; implicitHeight: 12; radius: 4; color: root.bar; Layout.topMargin: 8 }
                }
            }
        }
    }
}
