pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Reports

// One subject or goal with its three latest reports and the archive: a row per strip, live
// (full strength, tappable, a chevron on slot rows) or dimmed. `card` is the controller's map.
ColumnLayout {
    id: root
    property var card: ({})
    readonly property color stripColor: PageLayout.stripColorFor(root.card.key || "")
    signal openReport(string reportId)
    spacing: 8

    Text {
        Layout.fillWidth: true
        text: root.card.title || ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppTheme.txtPrimary
        font: AppTheme.font(18, 700)
    }
    Text {
        visible: text.length > 0
        Layout.fillWidth: true
        Layout.topMargin: -6
        text: root.card.subtitle || ""
        textFormat: Text.PlainText
        color: AppTheme.txtTertiary
        font: AppTheme.font(12, 400)
    }
    // The strips in a column of the layout's cell: Qt 6.4's layouts keep the items they laid out
    // until their next pass, and a resize before it would reach the strips of the last card.
    Column {
        id: stripColumn
        Layout.fillWidth: true
        visible: stripRepeater.count > 0
        spacing: 8
        Repeater {
            id: stripRepeater
            model: root.card.strips || []
            delegate: ElegantCard {
                id: strip
                required property var modelData
                required property int index
                objectName: "strip" + index
                width: stripColumn.width
                elevation: strip.modelData.live ? ElegantElevation.Standard : ElegantElevation.Flat
                tappable: strip.modelData.live && strip.modelData.reportId.length > 0
                onTapped: root.openReport(strip.modelData.reportId)
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    Rectangle {
                        Layout.fillHeight: true
                        implicitWidth: 4
                        radius: 2
                        color: root.stripColor
                        opacity: strip.modelData.live ? 1 : 0.35
                    }
                    Text {
                        Layout.preferredWidth: 100
                        Layout.topMargin: 12
                        Layout.bottomMargin: 12
                        Layout.alignment: Qt.AlignTop
                        text: strip.modelData.label
                        textFormat: Text.PlainText
                        color: strip.modelData.live ? AppTheme.txtPrimary : AppTheme.txtTertiary
                        font: AppTheme.font(13, 600)
                    }
                    Text {
                        objectName: "stripSummary"
                        Layout.fillWidth: true
                        Layout.topMargin: 12
                        Layout.bottomMargin: 12
                        text: strip.modelData.summary
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: strip.modelData.live ? AppTheme.txtSecondary : AppTheme.txtTertiary
                        font: AppTheme.font(13, 400)
                    }
                    Icon {
                        objectName: "stripChevron"
                        Layout.rightMargin: 12
                        visible: strip.modelData.chevron
                        name: "chevronRight"
                        size: 16
                        color: AppTheme.txtTertiary
                    }
                    Item { visible: !strip.modelData.chevron; implicitWidth: 4 }
                }
            }
        }
    }
}
