import QtQuick
import QtQuick.Layouts
import Morvane

// The ad detail page while its record loads. Its boxes are static: they do not shimmer.
Item {
    id: root
    objectName: "adDetailSkeleton"
    component SkelBox: Rectangle {
        property real boxWidth: 100
        property real boxHeight: 12
        implicitWidth: boxWidth
        implicitHeight: boxHeight
        radius: 4
        color: AppTheme.withOpacity("#7D8590", 0.18)
    }
    implicitHeight: column.implicitHeight + 40
    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: root.width - 32
        spacing: 0
        RowLayout {
            spacing: 8
            SkelBox { boxWidth: 60; boxHeight: 18 }
            SkelBox { boxWidth: 180 }
        }
        SkelBox { boxWidth: 100; Layout.topMargin: 20; Layout.bottomMargin: 12 }
        Flow {
            Layout.fillWidth: true
            spacing: 12
            Repeater {
                model: 6
                delegate: Rectangle {
                    objectName: "statCardSkeleton"
                    width: 140
                    height: 72
                    radius: 6
                    color: AppTheme.bgCard
                    Column {
                        x: 12
                        y: 12
                        spacing: 10
                        SkelBox { boxWidth: 60 }
                        SkelBox { boxWidth: 90; boxHeight: 18 }
                    }
                }
            }
        }
        SkelBox { boxWidth: 140; Layout.topMargin: 24; Layout.bottomMargin: 8 }
        ElegantCard {
            Layout.fillWidth: true
            padding: 12
            SkelBox { Layout.fillWidth: true }
            SkelBox { boxWidth: 320; Layout.topMargin: 8 }
            SkelBox { boxWidth: 240; Layout.topMargin: 8 }
        }
    }
}
