pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat

// The card at the head of a transcript that names the screen the conversation was started
// from and, opened, what each of its modules showed. `card` is ContextAccordions.snapshotCard.
ContextAccordionFrame {
    id: root
    objectName: "screenSnapshotAccordion"
    property var card: ({})
    readonly property var modules: root.card && root.card.modules ? root.card.modules : []

    glyph: "\ue1c1"
    title: root.card && root.card.title ? root.card.title : ""

    Text {
        objectName: "snapshotNoModules"
        visible: root.modules.length === 0
        Layout.fillWidth: true
        text: qsTr("No widgets were on screen when this conversation started.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.font(13)
        color: AppTheme.txtSecondary
    }
    Repeater {
        model: root.modules
        delegate: ColumnLayout {
            id: section
            objectName: "snapshotModuleSection"
            required property var modelData
            property bool showMore: false
            readonly property var moreLines: section.modelData.moreLines
            Layout.fillWidth: true
            Layout.bottomMargin: 8
            spacing: 4

            RowLayout {
                Layout.fillWidth: true
                spacing: 0
                Text {
                    objectName: "snapshotModuleTitle"
                    Layout.maximumWidth: section.width - countText.implicitWidth
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: section.modelData.title
                    font: AppTheme.font(13, 700)
                    color: AppTheme.txtPrimary
                }
                Text {
                    id: countText
                    objectName: "snapshotModuleCount"
                    Layout.fillWidth: true
                    text: section.modelData.countText
                    textFormat: Text.PlainText
                    font: AppTheme.font(12)
                    color: AppTheme.txtSecondary
                }
            }
            // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
            // their next pass, and a resize before it would reach the deleted ones. Its items keep
            // the whole sizes, rounded up, that the layout gave them.
            Column {
                id: linesColumn
                Layout.fillWidth: true
                visible: linesRepeater.count > 0
                spacing: 4
                Repeater {
                    id: linesRepeater
                    model: section.modelData.lines
                    delegate: ContextBulletLine {
                        required property string modelData
                        width: linesColumn.width
                        height: Math.ceil(implicitHeight)
                        text: modelData
                    }
                }
            }
            Item {
                objectName: "snapshotMoreToggle"
                visible: section.moreLines.length > 0
                Layout.fillWidth: true
                implicitHeight: visible ? toggleRow.implicitHeight + 6 : 0
                InkRipple { id: toggleRipple; radius: 4 }
                Row {
                    id: toggleRow
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    Text {
                        text: section.showMore ? "\ue070" : "\ue06d"
                        textFormat: Text.PlainText
                        font.family: AppTheme.iconFontFamily
                        font.pixelSize: 13
                        color: AppTheme.txtSecondary
                    }
                    Text {
                        objectName: "snapshotMoreLabel"
                        text: ContextAccordions.moreToggleText(section.moreLines.length, section.showMore)
                        textFormat: Text.PlainText
                        font: AppTheme.font(12, 500)
                        color: AppTheme.txtSecondary
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onPressed: mouse => toggleRipple.start(mouse.x, mouse.y)
                    onClicked: section.showMore = !section.showMore
                }
            }
            // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
            // their next pass, and a resize before it would reach the deleted ones. Its items keep
            // the whole sizes, rounded up, that the layout gave them.
            Column {
                id: moreLinesColumn
                Layout.fillWidth: true
                visible: moreLinesRepeater.count > 0
                spacing: 4
                Repeater {
                    id: moreLinesRepeater
                    model: section.showMore ? section.moreLines : []
                    delegate: ContextBulletLine {
                        required property string modelData
                        width: moreLinesColumn.width
                        height: Math.ceil(implicitHeight)
                        text: modelData
                    }
                }
            }
        }
    }
}
