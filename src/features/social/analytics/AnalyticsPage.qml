// The scaffold instantiates its intro component in its own context; Qt 6.4 cannot do that for a
// bound component, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Social

// "/analytics": the connected social accounts over the chosen range. The controller owns the
// page's view model and works out every figure; this lays them out.
RoutedPage {
    id: root
    objectName: "analyticsPage"
    required property AnalyticsPageController controller
    background: Rectangle { color: AppTheme.bg }
    Component.onCompleted: root.controller.start()

    AppScaffold {
        anchors.fill: parent
        title: qsTr("SM Account Analytics")
        showBackButton: true
        fullWidth: true
        intro: Component {
            PageIntroCard {
                pageKey: "analytics"
                eyebrow: qsTr("What are your")
                title: qsTr("SM analytics")
                description: qsTr("Followers, engagement, reach \u2014 how your accounts are doing over time.")
                example: qsTr("your Twitter following grew 12% this month; your top-performing tweet got 8K impressions.")
            }
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 16

            Row {
                objectName: "analyticsRanges"
                spacing: 8
                Repeater {
                    model: root.controller.ranges
                    delegate: Rectangle {
                        id: chip
                        required property string modelData
                        required property int index
                        readonly property bool selected: root.controller.rangeIndex === chip.index
                        objectName: "analyticsRange" + chip.index
                        width: label.implicitWidth + 28
                        height: 32
                        radius: 16
                        color: chip.selected ? AppTheme.schemePrimary : AppTheme.bgSecondary
                        border.width: chip.selected ? 0 : 1
                        border.color: AppTheme.bdrLight
                        Text {
                            id: label
                            anchors.centerIn: parent
                            text: chip.modelData
                            textFormat: Text.PlainText
                            font: AppTheme.font(13, chip.selected ? 600 : 500)
                            color: chip.selected ? AppTheme.white : AppTheme.txtSecondary
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.controller.chooseRange(chip.index)
                        }
                    }
                }
            }

            SocialSection {
                Layout.fillWidth: true
                Layout.fillHeight: true
                controller: root.controller
            }
        }
    }
}
