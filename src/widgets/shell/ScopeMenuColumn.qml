pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// The scope column: everything, or one of the places the leader runs, grouped by category.
// `subjects` is a list of { id, name, category }; a choice is reported through `chosen` (an
// empty id for everything).
Item {
    id: root
    objectName: "scopeMenuColumn"
    property var subjects: []
    property string currentId: ""
    readonly property color accent: AppTheme.accent
    signal chosen(string id)
    implicitWidth: 280

    ListView {
        anchors.fill: parent
        topMargin: 12
        bottomMargin: 20
        clip: true
        model: ShellNav.scopeRows(root.subjects, root.currentId)
        delegate: Item {
            id: entry
            required property var modelData
            readonly property string kind: entry.modelData.kind
            objectName: "scopeRow_" + entry.kind
            width: ListView.view.width
            height: entry.kind === "header" ? 36 : entry.kind === "section" ? 40 : entry.kind === "add" ? 32 : 48
            Text {
                visible: entry.kind === "header" || entry.kind === "section" || entry.kind === "add"
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                text: entry.modelData.text
                font.pixelSize: entry.kind === "section" ? 12 : 14
                font.weight: entry.kind === "header" ? Font.DemiBold : Font.Medium
                font.letterSpacing: entry.kind === "section" ? 1.0 : 0
                color: entry.kind === "add" ? root.accent : entry.kind === "section" ? AppTheme.txtTertiary : AppTheme.txtPrimary
                TapHandler {
                    enabled: entry.kind === "add"
                    onTapped: ShellNav.go("/profile/operates-subjects")
                }
            }
            Rectangle {
                visible: entry.kind === "all" || entry.kind === "subject"
                x: 12
                y: 2
                width: parent.width - 24
                height: parent.height - 4
                radius: 6
                color: AppTheme.bgCard
                border.width: entry.modelData.selected ? 1 : 0
                border.color: root.accent
                Text {
                    id: mark
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.kind === "all" ? ShellNav.glyphFor("target") : String.fromCodePoint(0xe070)
                    font.family: AppTheme.iconFontFamily
                    font.pixelSize: 16
                    color: entry.kind === "all" ? (entry.modelData.selected ? root.accent : AppTheme.txtSecondary)
                                                : (entry.modelData.selected ? root.accent : "transparent")
                }
                Text {
                    anchors.left: mark.right
                    anchors.leftMargin: 12
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.modelData.text
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 14
                    font.weight: entry.modelData.selected ? Font.DemiBold : (entry.kind === "all" ? Font.Medium : Font.Normal)
                    color: AppTheme.txtPrimary
                }
                TapHandler { onTapped: root.chosen(entry.modelData.id) }
            }
        }
    }
}
