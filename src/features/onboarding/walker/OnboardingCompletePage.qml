pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// The walk's last page: what the service will now do, from the walker's completion, and the
// way out to the home of the window's size.
RoutedPage {
    id: root

    required property OnboardingCompleteController controller

    OnboardingChromeShell {
        skip: root.controller.skipOptions
        anchors.fill: parent
        showBack: false
        showSkip: false

        Flickable {
            id: scroller
            objectName: "completeScroll"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: column.implicitHeight + 48
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThinScrollBar {}

            Column {
                id: column
                y: 24
                width: Math.min(scroller.width - 32, 560)
                x: (scroller.width - width) / 2
                spacing: 0

                Icon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "check"
                    size: 56
                    width: 64
                    height: 64
                    color: AppTheme.accent
                }
                Item { width: 1; height: 16 }
                Text {
                    objectName: "completeHeadline"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "You're set up. The engine is at work for you."
                    textFormat: Text.PlainText
                    font: AppTheme.font(26, 700, 0)
                    color: AppTheme.txtPrimary
                }
                Item { width: 1; height: 12 }
                Text {
                    objectName: "completeHeroLine"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: root.controller.heroLine
                    textFormat: Text.PlainText
                    font: AppTheme.bodyLarge
                    color: AppTheme.txtSecondary
                }
                Item { width: 1; height: 28 }
                ElegantCard {
                    id: summaryCard
                    objectName: "summaryCard"
                    width: parent.width
                    Column {
                        Layout.fillWidth: true
                        Repeater {
                            model: root.controller.rows
                            delegate: Rectangle {
                                id: row
                                required property var modelData
                                required property int index
                                objectName: "summaryRow_" + row.index
                                // The card's width: the column's own width follows its rows.
                                width: summaryCard.width
                                height: Math.max(56, rowText.implicitHeight + 24)
                                color: row.index % 2 === 0 ? AppTheme.bgCard : AppTheme.bgSecondary
                                radius: 6
                                Text {
                                    id: rowValue
                                    x: 12
                                    width: 56
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: row.modelData.value
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(24, 700, 0)
                                    color: AppTheme.accent
                                }
                                Column {
                                    id: rowText
                                    x: 12 + 56 + 8
                                    width: parent.width - x - 12
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 2
                                    Text {
                                        width: parent.width
                                        text: row.modelData.label
                                        textFormat: Text.PlainText
                                        font: AppTheme.font(15, 600, 0)
                                        color: AppTheme.txtPrimary
                                        elide: Text.ElideRight
                                    }
                                    Text {
                                        width: parent.width
                                        text: row.modelData.detail
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 2
                                        elide: Text.ElideRight
                                        font: AppTheme.bodySmall
                                        color: AppTheme.txtTertiary
                                    }
                                }
                            }
                        }
                    }
                }
                Item { width: 1; height: 28 }
                PrimaryButton {
                    objectName: "open-dashboard-button"
                    anchors.horizontalCenter: parent.horizontalCenter
                    height: 44
                    borderRadius: 8
                    text: "Open dashboard"
                    onClicked: root.controller.openDashboard()
                }
                Item { width: 1; height: 24 }
            }
        }
    }
}
