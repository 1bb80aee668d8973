pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// A report's detail page while it loads: three still skeleton cards.
Flickable {
    id: root
    contentHeight: box.implicitHeight + 48
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    readonly property color bar: AppTheme.withOpacity(AppTheme.txtTertiary, 0.08)
    CenteredOnDesktop {
        id: box
        y: 24
        width: root.width
        maxWidth: 1280
        ColumnLayout {
            x: 16
            width: parent.width - 32
            spacing: 20
            Repeater {
                model: 3
                delegate: ElegantCard {
                    Layout.fillWidth: true
                    padding: 12
                    Rectangle { implicitWidth: 120; implicitHeight: 12; radius: 4; color: root.bar }
                    Rectangle { implicitWidth: 280; implicitHeight: 18; radius: 4; color: root.bar; Layout.topMargin: 12 }
                    Rectangle { Layout.fillWidth: true; implicitHeight: 14; radius: 4; color: root.bar; Layout.topMargin: 8 }
                    Rectangle { implicitWidth: 240; implicitHeight: 14; radius: 4; color: root.bar; Layout.topMargin: 8 }
                }
            }
        }
    }
}
