pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Reports

// One expandable section of the audit: a card with a semibold title, closed unless opened at
// first; its content in a column aligned at the start.
Item {
    id: root
    property string title
    property bool initiallyExpanded: false
    default property alias content: column.data

    implicitWidth: 320
    implicitHeight: accordion.implicitHeight

    ElegantAccordion {
        id: accordion
        width: root.width
        initiallyExpanded: root.initiallyExpanded
        header: Text {
            width: parent ? parent.width : 0
            text: root.title
            textFormat: Text.PlainText
            color: AppTheme.txtPrimary
            font: AppTheme.font(15, 600)
        }
        ColumnLayout {
            id: column
            width: parent ? parent.width : 0
            spacing: 10
        }
    }
}
