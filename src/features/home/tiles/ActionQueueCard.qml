pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// The action queue of a home card: bulk links, one row per visible item, and, with nothing
// left, the closing text or the notice of the item passed on. Its working state lives in its
// model, which the card's rich tile makes and feeds (a new item count starts it afresh) and
// whose routes the tile opens.
ColumnLayout {
    id: root
    required property ActionQueueCardModel model
    property color accent: AppTheme.accent

    spacing: 8

    Connections {
        target: root.model
        function onConfirmChanged() {
            if (root.model.confirmKind !== ActionQueueCardModel.NoConfirm)
                confirm.open()
        }
    }

    // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
    // their next pass, and a resize before it would reach the deleted ones. Its items keep
    // the whole sizes, rounded up, that the layout gave them.
    Column {
        id: bulkColumn
        Layout.fillWidth: true
        visible: bulkRepeater.count > 0
        spacing: 8
        Repeater {
            id: bulkRepeater
            model: root.model.bulkOperators
            delegate: ActionQueueBulkLink {
                required property var modelData
                required property int index
                objectName: "bulkLink" + index
                width: bulkColumn.width
                height: Math.ceil(implicitHeight)
                op: modelData
                accent: root.accent
                onTapped: root.model.confirmBulk(index)
            }
        }
    }

    // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
    // their next pass, and a resize before it would reach the deleted ones. Its items keep
    // the whole sizes, rounded up, that the layout gave them.
    Column {
        id: queueColumn
        Layout.fillWidth: true
        visible: queueRepeater.count > 0
        spacing: 8
        Repeater {
            id: queueRepeater
            model: root.model
            delegate: Item {
                id: entry
                required property string itemId
                required property var row
                objectName: "queue-row-" + entry.itemId
                width: queueColumn.width
                height: Math.ceil(implicitHeight)
                readonly property bool legacy: entry.row.kind === ActionQueueCardModel.LegacyRow
                implicitHeight: entry.legacy ? legacyRow.implicitHeight : reconciledRow.implicitHeight
                ActionQueueLegacyRow {
                    id: legacyRow
                    width: entry.width
                    visible: entry.legacy
                    row: entry.legacy ? entry.row : ({})
                    card: root.model
                    accent: root.accent
                }
                ActionQueueReconciledRow {
                    id: reconciledRow
                    width: entry.width
                    visible: !entry.legacy
                    row: entry.legacy ? ({}) : entry.row
                    card: root.model
                    accent: root.accent
                }
            }
        }
    }

    Text {
        objectName: "queueClosingText"
        Layout.fillWidth: true
        visible: root.model.emptyView === ActionQueueCardModel.ClosingTextShown && text.length > 0
        text: root.model.closingText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: AppTheme.fontFamily
        font.pixelSize: 13
        font.italic: true
        color: AppTheme.txtSecondary
    }
    ActionQueueSuppressedNotice {
        objectName: "queueSuppressed"
        Layout.fillWidth: true
        visible: root.model.emptyView === ActionQueueCardModel.SuppressedShown
        card: root.model
    }

    // Declared, not loaded: this Qt cannot load an inline component of a bound file.
    ElegantConfirmDialog {
        id: confirm
        objectName: "queueConfirm"
        title: root.model.confirmTitle
        body: root.model.confirmBody
        confirmLabel: root.model.confirmLabel
        cancelLabel: root.model.cancelLabel
        onFinished: result => root.model.answerConfirm(result === true)
    }
}
