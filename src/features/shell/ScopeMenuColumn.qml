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
            readonly property int kind: entry.modelData.kind
            objectName: "scopeRow_" + entry.modelData.key
            width: ListView.view.width
            height: entry.kind === ScopeRowKind.Header ? 36 : entry.kind === ScopeRowKind.Section ? 40 : entry.kind === ScopeRowKind.Add ? 32 : 48
            Text {
                visible: entry.kind === ScopeRowKind.Header || entry.kind === ScopeRowKind.Section || entry.kind === ScopeRowKind.Add
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                text: entry.modelData.text
                font.pixelSize: entry.kind === ScopeRowKind.Section ? 12 : 14
                font.weight: entry.kind === ScopeRowKind.Header ? Font.DemiBold : Font.Medium
                font.letterSpacing: entry.kind === ScopeRowKind.Section ? 1.0 : 0
                color: entry.kind === ScopeRowKind.Add ? root.accent : entry.kind === ScopeRowKind.Section ? AppTheme.txtTertiary : AppTheme.txtPrimary
                TapHandler {
                    enabled: entry.kind === ScopeRowKind.Add
                    onTapped: ShellNav.go("/profile/operates-subjects")
                }
            }
            Rectangle {
                visible: entry.kind === ScopeRowKind.All || entry.kind === ScopeRowKind.Subject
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
                    text: entry.kind === ScopeRowKind.All ? ShellNav.glyphFor("target") : String.fromCodePoint(0xe070)
                    font.family: AppTheme.iconFontFamily
                    font.pixelSize: 16
                    color: entry.kind === ScopeRowKind.All ? (entry.modelData.selected ? root.accent : AppTheme.txtSecondary)
                                                : (entry.modelData.selected ? root.accent : AppTheme.transparent)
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
                    font.weight: entry.modelData.selected ? Font.DemiBold : (entry.kind === ScopeRowKind.All ? Font.Medium : Font.Normal)
                    color: AppTheme.txtPrimary
                }
                TapHandler { onTapped: root.chosen(entry.modelData.id) }
            }
        }
    }
}
