pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// One tracked news feed: its name, the type and language chips (each only when known) and its
// address, with a remove button. `card` is {name, address, type, language} as the tracker
// rules read them from the feed.
Rectangle {
    id: root
    property var card: ({})
    signal removeRequested()
    implicitHeight: row.implicitHeight + 32
    radius: 12
    color: AppTheme.bgCard
    border.color: AppTheme.dividerClr

    component MetadataChip: Rectangle {
        id: chip
        property string iconName
        property string label
        implicitWidth: chipRow.implicitWidth + 12
        implicitHeight: chipRow.implicitHeight + 6
        radius: 4
        color: AppTheme.bgSecondary
        RowLayout {
            id: chipRow
            anchors.centerIn: parent
            spacing: 4
            Icon { name: chip.iconName; size: 12; color: AppTheme.txtSecondary; opacity: 0.7 }
            Text {
                text: chip.label
                textFormat: Text.PlainText
                font: AppTheme.font(12, 500, 0.3)
                color: AppTheme.txtSecondary
            }
        }
    }

    RowLayout {
        id: row
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 12
        Rectangle {
            Layout.alignment: Qt.AlignTop
            implicitWidth: 40
            implicitHeight: 40
            radius: 20
            color: AppTheme.bgSecondary
            Icon { anchors.centerIn: parent; name: "newspaper"; size: 18; color: AppTheme.txtSecondary; opacity: 0.6 }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            Text {
                objectName: "newsName"
                Layout.fillWidth: true
                text: root.card.name || ""
                textFormat: Text.PlainText
                font: AppTheme.font(18, 600)
                lineHeight: 1.2
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                color: AppTheme.txtPrimary
            }
            Flow {
                objectName: "newsChips"
                Layout.fillWidth: true
                visible: (root.card.type || "") !== "" || (root.card.language || "") !== ""
                spacing: 8
                MetadataChip {
                    objectName: "newsTypeChip"
                    visible: (root.card.type || "") !== ""
                    iconName: "link"
                    label: root.card.type || ""
                }
                MetadataChip {
                    objectName: "newsLanguageChip"
                    visible: (root.card.language || "") !== ""
                    iconName: "globe"
                    label: root.card.language || ""
                }
            }
            Text {
                objectName: "newsAddress"
                Layout.fillWidth: true
                visible: (root.card.address || "") !== ""
                text: root.card.address || ""
                textFormat: Text.PlainText
                font: AppTheme.font(12)
                lineHeight: 1.3
                maximumLineCount: 2
                wrapMode: Text.WrapAnywhere
                elide: Text.ElideRight
                color: AppTheme.txtSecondary
                opacity: 0.7
            }
        }
        ShellIconButton {
            objectName: "newsRemove"
            Layout.alignment: Qt.AlignTop
            implicitWidth: 32
            implicitHeight: 32
            iconName: "trash"
            iconSize: 20
            iconColor: AppTheme.txtTertiary
            tooltip: qsTr("Remove")
            onTapped: root.removeRequested()
        }
    }
}
