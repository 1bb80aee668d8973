pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane

// Support actions of the settings; for now the one that restarts the vertical onboarding.
RoutedPage {
    id: root
    background: Rectangle { color: AppTheme.bg }

    DiagnosticsSettingsController {
        id: controller
        objectName: "diagnosticsController"
    }

    PageScaffold {
        anchors.fill: parent
        title: "Diagnostics"
        showBack: true

        Flickable {
            id: scroller
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: rows.implicitHeight + 48
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThinScrollBar {}

            Column {
                id: rows
                y: 24
                width: Math.min(scroller.width - 32, 600)
                x: (scroller.width - width) / 2
                spacing: 12

                Repeater {
                    model: [
                        { key: "newFlow", icon: "rotateCcw", title: "New Flow",
                          subtitle: "Re-enter the vertical onboarding prototype from step 1." }
                    ]
                    delegate: ElegantCard {
                        id: row
                        required property var modelData
                        objectName: "diagnosticsRow_" + row.modelData.key
                        width: rows.width
                        padding: 16
                        tappable: true
                        onTapped: controller.startNewFlow()

                        Item {
                            Layout.fillWidth: true
                            implicitHeight: Math.max(40, texts.implicitHeight)
                            Rectangle {
                                id: tile
                                width: 40
                                height: 40
                                radius: 10
                                anchors.verticalCenter: parent.verticalCenter
                                color: AppTheme.withOpacity(AppTheme.accent, 0.12)
                                Icon {
                                    anchors.centerIn: parent
                                    name: row.modelData.icon
                                    size: 20
                                    color: AppTheme.accent
                                }
                            }
                            Column {
                                id: texts
                                x: tile.width + 12
                                width: parent.width - x - 28
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 2
                                Text {
                                    width: parent.width
                                    text: row.modelData.title
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(15, 600, 0)
                                    color: AppTheme.txtPrimary
                                }
                                Text {
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                    text: row.modelData.subtitle
                                    textFormat: Text.PlainText
                                    font: AppTheme.bodySmall
                                    color: AppTheme.txtSecondary
                                }
                            }
                            Icon {
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                name: "chevronRight"
                                size: 16
                                color: AppTheme.txtTertiary
                            }
                        }
                    }
                }
            }
        }
    }
}
