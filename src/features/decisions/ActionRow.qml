pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// One response of a rule: its prose, its relevance chip and, for those who may edit, the
// "Edit or remove" menu.
Item {
    id: root
    property string prose
    property string relevance
    property bool canEdit: false
    signal editRequested()
    signal removeRequested()

    implicitHeight: row.implicitHeight + 16

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            Text {
                objectName: "responseProse"
                Layout.fillWidth: true
                text: root.prose
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: AppTheme.txtPrimary
                font: AppTheme.font(14, 400)
            }
            ElegantToneChip {
                objectName: "responseRelevance"
                label: root.relevance
                tone: ElegantTone.Neutral
            }
        }
        ShellIconButton {
            id: more
            objectName: "responseMenuButton"
            visible: root.canEdit
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            iconName: "more"
            tooltip: qsTr("Edit or remove")
            onTapped: menu.show()
        }
    }
    ElegantPopup {
        id: menu
        objectName: "responseMenu"
        anchorItem: more
        align: PopupAlign.End
        menuWidth: 180
        items: [
            { value: "edit", label: qsTr("Edit"), icon: "pencil" },
            { value: "delete", label: qsTr("Remove"), icon: "trash", destructive: true }
        ]
        onSelected: value => {
            if (value === "edit") root.editRequested()
            else root.removeRequested()
        }
    }
}
