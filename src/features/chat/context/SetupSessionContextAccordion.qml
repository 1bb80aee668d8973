pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat

// The card of a setup session that drafts a strategy: origin, kind and the goal or strategy
// in its header, labelled rows when opened. `card` is ContextAccordions.setupCard.
ContextAccordionFrame {
    id: root
    objectName: "setupSessionAccordion"
    property var card: ({})

    glyph: "\ue412"
    title: root.card && root.card.title ? root.card.title : ""

    Repeater {
        model: root.card && root.card.rows ? root.card.rows : []
        delegate: RowLayout {
            id: kvRow
            objectName: "setupSessionRow"
            required property var modelData
            Layout.fillWidth: true
            Layout.bottomMargin: 6
            spacing: 0
            Text {
                Layout.preferredWidth: 110
                Layout.alignment: Qt.AlignTop
                text: kvRow.modelData.label
                textFormat: Text.PlainText
                font: AppTheme.font(12, 500)
                color: AppTheme.txtSecondary
            }
            Text {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                text: kvRow.modelData.value
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(12.5)
                lineHeight: 1.35
                color: AppTheme.withOpacity(AppTheme.txtPrimary, 0.9)
            }
        }
    }
}
