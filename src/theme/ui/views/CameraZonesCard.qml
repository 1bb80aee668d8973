pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// "Where everyone is": the zones a camera watches, each with its number of people.
// `zones` are { name, people }.
ElegantCard {
    id: root
    property var zones: []
    padding: 12

    ElegantSectionLabel { text: "Where everyone is"; Layout.bottomMargin: 12 }
    Repeater {
        model: root.zones
        delegate: ColumnLayout {
            id: zone
            required property var modelData
            required property int index
            Layout.fillWidth: true
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Text {
                    Layout.fillWidth: true
                    text: String(zone.modelData.name)
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: AppTheme.font(16)
                    color: AppTheme.txtPrimary
                }
                Text {
                    objectName: "zoneCount"
                    text: String(zone.modelData.people)
                    textFormat: Text.PlainText
                    font: AppTheme.font(16)
                    color: AppTheme.txtSecondary
                }
            }
            ElegantDivider {
                objectName: "zoneDivider"
                visible: zone.index < root.zones.length - 1
                Layout.fillWidth: true
                topMargin: 6
                bottomMargin: 6
            }
        }
    }
}
