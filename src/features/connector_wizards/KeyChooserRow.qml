import QtQuick
import QtQuick.Layouts
import Morvane

// The key of a store wizard, loaded from a file or the clipboard and never shown: the two
// buttons, the chip naming where it came from (with "Clear"), an optional line inside the chip,
// and the last problem in red.
ColumnLayout {
    id: chooser
    property string chooseLabel
    property string source
    property string detail
    property string problem
    signal choose()
    signal paste()
    signal clear()
    spacing: 10
    RowLayout {
        spacing: 8
        PrimaryButton {
            objectName: "storeChooseKey"
            implicitHeight: 40
            borderRadius: 8
            text: chooser.chooseLabel
            onClicked: chooser.choose()
        }
        TextActionButton {
            objectName: "storePasteKey"
            text: "Paste"
            onClicked: chooser.paste()
        }
    }
    Rectangle {
        objectName: "storeKeyChip"
        visible: chooser.source.length > 0
        Layout.fillWidth: true
        implicitHeight: chipColumn.implicitHeight + 16
        radius: 8
        color: AppTheme.bgSecondary
        border.width: 1
        border.color: AppTheme.bdrLight
        ColumnLayout {
            id: chipColumn
            x: 12
            y: 8
            width: parent.width - 24
            spacing: 4
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Icon { name: "fileText"; size: 18; color: AppTheme.accent }
                Text {
                    objectName: "storeKeySource"
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                    text: chooser.source
                    font: AppTheme.font(14, 600, 0)
                    color: AppTheme.txtPrimary
                }
                ShellIconButton {
                    objectName: "storeClearKey"
                    width: 28
                    height: 28
                    iconName: "close"
                    tooltip: "Clear"
                    onTapped: chooser.clear()
                }
            }
            WizardText {
                objectName: "storeKeyDetail"
                Layout.fillWidth: true
                visible: chooser.detail.length > 0
                role: "caption"
                text: chooser.detail
            }
        }
    }
    Text {
        objectName: "storeKeyError"
        visible: chooser.problem.length > 0
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: chooser.problem
        font: AppTheme.font(14, 400, 0)
        color: "#E53E3E"
    }
}
