import QtQuick
import QtQuick.Layouts
import Morvane

// One subject in the scope menu: a check when it is the current scope (kept as transparent
// space otherwise, so names align) and its name.
Item {
    id: root
    property string name
    property bool selected: false
    signal tapped()

    implicitWidth: 260
    implicitHeight: card.implicitHeight + 4

    ElegantCard {
        id: card
        x: 12
        y: 2
        width: root.width - 24
        padding: 12
        tappable: true
        accent: root.selected ? AppTheme.accent : AppTheme.transparent
        onTapped: root.tapped()
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Icon {
                name: "check"
                size: 16
                color: root.selected ? AppTheme.accent : AppTheme.transparent
            }
            Text {
                objectName: "subjectName"
                Layout.fillWidth: true
                text: root.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: AppTheme.font(14, root.selected ? 600 : 400)
                color: AppTheme.txtPrimary
            }
        }
    }
}
