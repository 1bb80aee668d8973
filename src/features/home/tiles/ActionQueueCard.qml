pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// The action queue of a home card: bulk links, one row per visible item, and, with nothing
// left, the closing text or the notice of the item passed on. The host hands in the card's
// widget id and its "actionQueue" map and opens the routes it asks for (openRoute). Its
// working state lives in its model, one per queue key: a new item count starts afresh.
ColumnLayout {
    id: root
    property string widgetId
    property var queue: ({})
    property color accent: AppTheme.accent
    readonly property ActionQueueCardModel model: cardModel
    signal openRoute(string path)

    spacing: 8

    ActionQueueCardModel {
        id: cardModel
        widgetId: root.widgetId
        queue: root.queue
        onOpenRouteRequested: path => root.openRoute(path)
        onConfirmChanged: {
            if (cardModel.confirmKind !== ActionQueueCardModel.NoConfirm)
                confirm.open()
        }
    }

    Repeater {
        model: cardModel.bulkOperators
        delegate: ActionQueueBulkLink {
            required property var modelData
            required property int index
            objectName: "bulkLink" + index
            Layout.fillWidth: true
            op: modelData
            accent: root.accent
            onTapped: cardModel.confirmBulk(index)
        }
    }

    Repeater {
        model: cardModel
        delegate: Item {
            id: entry
            required property string itemId
            required property var row
            objectName: "queue-row-" + entry.itemId
            Layout.fillWidth: true
            readonly property bool legacy: entry.row.kind === ActionQueueCardModel.LegacyRow
            implicitHeight: entry.legacy ? legacyRow.implicitHeight : reconciledRow.implicitHeight
            ActionQueueLegacyRow {
                id: legacyRow
                width: entry.width
                visible: entry.legacy
                row: entry.legacy ? entry.row : ({})
                card: cardModel
                accent: root.accent
            }
            ActionQueueReconciledRow {
                id: reconciledRow
                width: entry.width
                visible: !entry.legacy
                row: entry.legacy ? ({}) : entry.row
                card: cardModel
                accent: root.accent
            }
        }
    }

    Text {
        objectName: "queueClosingText"
        Layout.fillWidth: true
        visible: cardModel.emptyView === ActionQueueCardModel.ClosingTextShown && text.length > 0
        text: cardModel.closingText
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
        visible: cardModel.emptyView === ActionQueueCardModel.SuppressedShown
        card: cardModel
    }

    // Declared, not loaded: this Qt cannot load an inline component of a bound file.
    ElegantConfirmDialog {
        id: confirm
        objectName: "queueConfirm"
        title: cardModel.confirmTitle
        body: cardModel.confirmBody
        confirmLabel: cardModel.confirmLabel
        cancelLabel: cardModel.cancelLabel
        onFinished: result => cardModel.answerConfirm(result === true)
    }
}
