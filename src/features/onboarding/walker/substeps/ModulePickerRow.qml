pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// One capability of the module picker: the check box, the name with its tag, "More info", the
// description while expanded and, for a ticked capability set up by hand, its note. `row` is one
// row of ModulePickerCardState.sections.
Rectangle {
    id: root
    property var row: ({})
    signal toggled()
    signal expandToggled()
    signal noteEdited(string text)

    readonly property bool ticked: root.row.ticked === true
    readonly property bool disabledRow: root.row.disabled === true
    objectName: "module-row-" + (root.row.id ?? "")
    implicitHeight: content.implicitHeight + 24
    height: root.implicitHeight
    color: root.ticked ? AppTheme.withOpacity(AppTheme.accent, 0.06)
                       : root.row.alternate === true ? AppTheme.bgSecondary : AppTheme.bgCard
    Behavior on color { ColorAnimation { duration: 140 } }

    MouseArea {
        objectName: "moduleRowTap"
        anchors.fill: parent
        enabled: !root.disabledRow
        cursorShape: root.disabledRow ? Qt.ArrowCursor : Qt.PointingHandCursor
        onClicked: root.toggled()
    }

    Column {
        id: content
        x: 16
        y: 12
        width: root.width - 32
        spacing: 8

        Row {
            id: head
            width: content.width
            spacing: 12
            Rectangle {
                objectName: "moduleRowCheck"
                width: 22
                height: 22
                radius: 4
                anchors.verticalCenter: parent.verticalCenter
                color: root.ticked ? AppTheme.accent : AppTheme.transparent
                border.width: root.ticked ? 0 : 1.5
                border.color: root.disabledRow ? AppTheme.bdrLight : AppTheme.bdrMedium
                Behavior on color { ColorAnimation { duration: 140 } }
                Icon {
                    anchors.centerIn: parent
                    visible: root.ticked
                    name: "check"
                    size: 16
                    color: AppTheme.onAccent
                }
            }
            Text {
                id: name
                objectName: "moduleRowName"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, head.width - 22 - tag.width - more.width - 48)
                elide: Text.ElideRight
                maximumLineCount: 1
                text: root.row.displayName ?? ""
                textFormat: Text.PlainText
                font: AppTheme.font(15, root.ticked ? 600 : 400, 0.2)
                color: root.disabledRow ? AppTheme.txtTertiary : AppTheme.txtPrimary
            }
            Rectangle {
                id: tag
                objectName: "moduleRowTag"
                readonly property bool setupNeeded: root.row.tag === ModuleRowTag.SetupNeeded
                visible: root.row.tag !== ModuleRowTag.None
                anchors.verticalCenter: parent.verticalCenter
                width: tag.visible ? tagText.implicitWidth + 12 : 0
                height: tagText.implicitHeight + 4
                radius: 4
                color: tag.setupNeeded ? AppTheme.withOpacity(AppTheme.accent, 0.10) : AppTheme.bgTertiary
                Text {
                    id: tagText
                    objectName: "moduleRowTagText"
                    anchors.centerIn: parent
                    text: tag.setupNeeded ? "Setup needed" : "Coming soon"
                    textFormat: Text.PlainText
                    font: AppTheme.font(11, 600, 0.2)
                    color: tag.setupNeeded ? AppTheme.accent : AppTheme.txtTertiary
                }
            }
            TextActionButton {
                id: more
                objectName: "moduleRowMore"
                anchors.verticalCenter: parent.verticalCenter
                horizontalPadding: 8
                verticalPadding: 4
                font: AppTheme.font(12, 500, 0.2)
                text: root.row.expanded === true ? "Less" : "More info"
                onClicked: root.expandToggled()
            }
        }

        Text {
            objectName: "moduleRowDescription"
            visible: root.row.expanded === true
            x: 34
            width: content.width - 34
            wrapMode: Text.Wrap
            text: root.row.description ?? ""
            textFormat: Text.PlainText
            font: AppTheme.font(13, 400, 0.2)
            color: root.disabledRow ? AppTheme.txtTertiary : AppTheme.txtSecondary
        }

        Column {
            objectName: "moduleRowNote"
            visible: root.row.noteShown === true
            x: 34
            width: content.width - 34
            spacing: 8
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: root.row.noteLead ?? ""
                textFormat: Text.PlainText
                font: AppTheme.font(13, 400, 0.2)
                color: AppTheme.txtSecondary
            }
            Rectangle {
                width: parent.width
                height: Math.min(Math.max(note.implicitHeight, note.font.pixelSize * 1.4 * 2), note.font.pixelSize * 1.4 * 4) + 16
                radius: 6
                color: AppTheme.bgSecondary
                ScrollView {
                    anchors.fill: parent
                    anchors.margins: 8
                    clip: true
                    TextArea {
                        id: note
                        objectName: "moduleRowNoteField"
                        padding: 0
                        background: null
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        font: AppTheme.bodyMedium
                        color: AppTheme.txtPrimary
                        placeholderText: root.row.noteHint ?? ""
                        placeholderTextColor: AppTheme.txtTertiary
                        text: root.row.note ?? ""
                        onTextChanged: if (activeFocus) root.noteEdited(text)
                    }
                }
            }
        }
    }
}
