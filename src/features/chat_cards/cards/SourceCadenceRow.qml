// The picker's header is a component that the kit's menu instantiates; Qt 6.4 cannot do that
// for a bound component outside its creation context, so this file is unbound.
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// One committed source of a strategy draft: its label and, at the end, how often it is checked.
// A tap on the cadence opens the presets; a pick is saved at once (a spinner while it goes).
// The server's note on an adjusted cadence shows below the row.
ColumnLayout {
    id: root
    objectName: "sourceCadenceRow"
    property string label
    // The source's cadence and its saving, made by the strategy draft card.
    required property SourceCadenceRowState cadence

    spacing: 4

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Icon { name: "globe"; size: 14; color: AppTheme.accent }
        Text {
            Layout.fillWidth: true
            text: root.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: AppTheme.font(14)
            color: AppTheme.txtPrimary
        }
        Item {
            id: anchor
            objectName: "cadenceAnchor"
            implicitWidth: root.cadence.saving ? 16 : anchorRow.implicitWidth
            implicitHeight: 24
            PanelBusySpinner {
                objectName: "cadenceSpinner"
                anchors.centerIn: parent
                visible: root.cadence.saving
                size: 14
                color: AppTheme.accent
            }
            Row {
                id: anchorRow
                anchors.verticalCenter: parent.verticalCenter
                visible: !root.cadence.saving
                spacing: 2
                Text {
                    objectName: "cadenceLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.cadence.label
                    textFormat: Text.PlainText
                    font: AppTheme.font(13, 600)
                    color: AppTheme.accent
                }
                Icon { anchors.verticalCenter: parent.verticalCenter; name: "chevronDown"; size: 12; color: AppTheme.accent }
            }
            MouseArea {
                anchors.fill: parent
                enabled: !root.cadence.saving
                cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                onClicked: picker.show()
            }
        }
    }
    RowLayout {
        objectName: "cadenceAdjustmentNotice"
        visible: root.cadence.adjustmentMessage.length > 0
        Layout.fillWidth: true
        Layout.leftMargin: 22
        spacing: 6
        Icon { Layout.alignment: Qt.AlignTop; name: "info"; size: 12; color: AppTheme.toneColor(ElegantTone.Info) }
        Text {
            objectName: "cadenceAdjustmentText"
            Layout.fillWidth: true
            text: root.cadence.adjustmentMessage
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(12)
            color: AppTheme.toneColor(ElegantTone.Info)
        }
    }

    ElegantPopup {
        id: picker
        objectName: "cadencePicker"
        anchorItem: anchor
        align: PopupAlign.End
        items: root.cadence.presets
        menuWidth: 220
        header: Component {
            Text {
                leftPadding: 12
                topPadding: 8
                bottomPadding: 4
                text: "How often I check"
                textFormat: Text.PlainText
                font: AppTheme.font(12, 600)
                color: AppTheme.txtTertiary
            }
        }
        onSelected: value => root.cadence.pick(Number(value))
    }
}
