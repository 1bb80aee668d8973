import QtQuick
import QtQuick.Layouts
import Morvane

// One row of a tracking section: a watch row (its tick, or a fixed mark when it is always
// tracked, its text and reason, and its cadence), or a date row (its tick, the date column, its
// text and reason). Everything comes from the row map the page built; taps go back through the
// two signals (the card holds the one cadence menu of all its rows).
Rectangle {
    id: root
    property var row: ({ index: 0, text: "", why: "", ticked: false, automatic: false, striped: false, isDate: false,
                         dateLabel: "", cadence: TrackingCardLook.CadencePlain, cadenceLabel: "", choices: [] })
    signal toggled()
    // The cadence chip was tapped: the card opens its one menu of the row's choices at it.
    signal cadenceMenuRequested(Item anchor)

    implicitWidth: 560
    implicitHeight: layout.implicitHeight + 20
    color: root.row.ticked ? AppTheme.withOpacity(AppTheme.schemePrimary, 0.05)
         : root.row.striped ? AppTheme.withOpacity(AppTheme.bgSecondary, 0.04) : AppTheme.transparent
    Behavior on color { ColorAnimation { duration: 150 } }

    MouseArea {
        objectName: "rowTap"
        anchors.fill: parent
        enabled: !root.row.automatic
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.toggled()
    }

    RowLayout {
        id: layout
        x: 16
        y: 10
        width: root.width - 32
        spacing: 12

        Item {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 1
            implicitWidth: 20
            implicitHeight: 20
            Icon {
                objectName: "automaticMark"
                anchors.centerIn: parent
                visible: root.row.automatic
                name: "lock"
                size: 15
                color: AppTheme.txtTertiary
            }
            Rectangle {
                objectName: "rowTick"
                anchors.centerIn: parent
                visible: !root.row.automatic
                width: 18
                height: 18
                radius: 4
                color: root.row.ticked ? AppTheme.accent : AppTheme.transparent
                border.width: root.row.ticked ? 0 : 1.5
                border.color: AppTheme.withOpacity(AppTheme.accent, 0.7)
                readonly property bool checked: root.row.ticked
                Icon {
                    anchors.centerIn: parent
                    visible: root.row.ticked
                    name: "check"
                    size: 13
                    color: AppTheme.onAccent
                }
            }
        }

        Text {
            objectName: "rowDate"
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 96
            Layout.maximumWidth: 96
            visible: root.row.isDate
            text: root.row.dateLabel
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: AppTheme.font(13, 600, 0)
            color: AppTheme.txtSecondary
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                objectName: "rowText"
                Layout.fillWidth: true
                text: root.row.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: AppTheme.font(14, 600, 0)
                color: root.row.ticked || root.row.automatic ? AppTheme.txtPrimary : AppTheme.txtSecondary
            }
            Text {
                objectName: "rowWhy"
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.row.why
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.bodySmall
                color: AppTheme.txtTertiary
            }
        }

        Text {
            objectName: "cadenceText"
            Layout.alignment: Qt.AlignVCenter
            visible: !root.row.isDate && root.row.cadence !== TrackingCardLook.CadenceChip
            text: root.row.cadenceLabel
            textFormat: Text.PlainText
            font: AppTheme.font(12, 500, 0)
            color: AppTheme.txtTertiary
        }
        ElegantToneChip {
            id: chip
            objectName: "cadenceChip"
            Layout.alignment: Qt.AlignVCenter
            visible: !root.row.isDate && root.row.cadence === TrackingCardLook.CadenceChip
            label: root.row.cadenceLabel
            tone: ElegantTone.Neutral
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.cadenceMenuRequested(chip)
            }
        }
    }
}
