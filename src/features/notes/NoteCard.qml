pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// One note of the notes list: the check mark while selecting, the title with the lock of a
// private note, the preview on two lines, the first three tags and the age. A tap and a long
// press (a press and hold of the mouse too) are reported; the page decides what they do.
Rectangle {
    id: root
    property string noteTitle
    property string notePreview
    property var noteTags: []
    property string noteAge
    property bool notePrivate: false
    property bool selecting: false
    property bool selected: false
    signal tapped()
    signal longPressed()

    implicitHeight: content.implicitHeight + 32
    radius: 12
    color: root.selected ? AppTheme.withOpacity(AppTheme.accent, 0.08) : AppTheme.bgCard
    border.width: root.selected ? 1.5 : 1
    border.color: root.selected ? AppTheme.accent : AppTheme.bdrHairline

    MouseArea {
        anchors.fill: parent
        pressAndHoldInterval: 500
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
        onPressAndHold: root.longPressed()
    }

    RowLayout {
        id: content
        x: 16
        y: 16
        width: root.width - 32
        spacing: 12
        Rectangle {
            objectName: "noteCheck"
            visible: root.selecting
            Layout.alignment: Qt.AlignTop
            width: 20
            height: 20
            radius: 4
            color: root.selected ? AppTheme.accent : AppTheme.transparent
            border.width: root.selected ? 0 : 1.5
            border.color: AppTheme.bdrMedium
            Icon {
                anchors.centerIn: parent
                visible: root.selected
                name: "check"
                size: 14
                color: AppTheme.onAccent
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                Text {
                    objectName: "noteCardTitle"
                    Layout.fillWidth: true
                    text: root.noteTitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(16, 600)
                }
                Icon {
                    objectName: "noteCardLock"
                    visible: root.notePrivate
                    name: "lock"
                    size: 14
                    color: AppTheme.txtSecondary
                }
            }
            Text {
                objectName: "noteCardPreview"
                Layout.fillWidth: true
                text: root.notePreview
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
                color: AppTheme.txtSecondary
                font: AppTheme.font(14, 400)
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                // A row in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                // their next pass, and a resize before it would reach the deleted ones.
                Row {
                    id: tagRow
                    visible: tagRepeater.count > 0
                    spacing: 6
                    Repeater {
                        id: tagRepeater
                        model: root.noteTags
                        delegate: Rectangle {
                            id: chip
                            required property string modelData
                            implicitWidth: chipLabel.implicitWidth + 14
                            implicitHeight: chipLabel.implicitHeight + 6
                            radius: 6
                            color: AppTheme.bgSecondary
                            Text {
                                id: chipLabel
                                anchors.centerIn: parent
                                text: chip.modelData
                                textFormat: Text.PlainText
                                color: AppTheme.txtSecondary
                                font: AppTheme.font(11, 500)
                            }
                        }
                    }
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "noteCardAge"
                    text: root.noteAge
                    textFormat: Text.PlainText
                    color: AppTheme.txtTertiary
                    font: AppTheme.font(12, 400)
                }
            }
        }
    }
}
