pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// One row of the assignee sheet: the person's icon, name (emphasised when chosen) and e-mail,
// and a check mark at the end for the present assignee.
Item {
    id: root
    property var row: ({})
    signal chosen()

    objectName: "assigneeRow_" + (root.row.answer ?? "")
    implicitHeight: 52
    TapHandler { onTapped: root.chosen() }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        spacing: 12
        Icon { name: "user"; size: 18; color: AppTheme.txtSecondary }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: root.row.title ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: AppTheme.font(15, root.row.selected ? 600 : 400)
                color: AppTheme.txtPrimary
            }
            Text {
                visible: (root.row.subtitle ?? "").length > 0
                text: root.row.subtitle ?? ""
                textFormat: Text.PlainText
                font: AppTheme.font(12)
                color: AppTheme.txtTertiary
            }
        }
        Icon {
            visible: root.row.selected === true
            name: "check"
            size: 18
            color: AppTheme.schemePrimary
        }
    }
}
