// Its rows' loaders make components of this file, which Qt 6.4 refuses for bound components,
// so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Help

// "/profile/help": example prompts to copy into chat and how-tos to follow, filtered by type,
// topic and a search. What is listed, and the invite PDF, are the controller's.
RoutedPage {
    id: root
    objectName: "helpHubPage"
    required property HelpHubController controller
    background: Rectangle { color: AppTheme.bg }

    AppScaffold {
        anchors.fill: parent
        title: "Help"

        Flickable {
            id: scroller
            objectName: "helpHubScroller"
            anchors.fill: parent
            contentWidth: width
            contentHeight: body.implicitHeight + 40
            clip: true
            readonly property real inset: Math.max(16, (width - 1280) / 2)

            ColumnLayout {
                id: body
                x: scroller.inset
                y: 20
                width: scroller.width - 2 * scroller.inset
                spacing: 12

                PageIntroCard {
                    Layout.fillWidth: true
                    pageKey: "profile.help"
                    title: "Help"
                    description: "Things you can ask me to do, and step-by-step guides. Copy a prompt into chat, or follow a how-to. Search or filter to find what you need."
                }

                ElegantFilterBar {
                    Layout.fillWidth: true
                    RowLayout {
                        width: parent.width
                        spacing: 8
                        PageSearchField {
                            objectName: "helpSearch"
                            Layout.fillWidth: true
                            hintText: "Search prompts and how-tos"
                            onTextChanged: root.controller.query = text
                        }
                        ElegantDropdownButton {
                            id: typeButton
                            objectName: "helpTypeButton"
                            label: root.controller.typeLabel
                            onTapped: typeMenu.open()
                            Popup {
                                id: typeMenu
                                objectName: "helpTypeMenu"
                                x: typeButton.width - 190
                                y: typeButton.height + 4
                                padding: 0
                                modal: true
                                background: null
                                ElegantPopupMenu {
                                    menuWidth: 190
                                    items: root.controller.typeOptions
                                    onRowTapped: value => {
                                        typeMenu.close()
                                        root.controller.type = value
                                    }
                                }
                            }
                        }
                        ElegantDropdownButton {
                            id: topicButton
                            objectName: "helpTopicButton"
                            label: root.controller.topicLabel
                            onTapped: topicMenu.open()
                            Popup {
                                id: topicMenu
                                objectName: "helpTopicMenu"
                                x: topicButton.width - 230
                                y: topicButton.height + 4
                                padding: 0
                                modal: true
                                background: null
                                ElegantPopupMenu {
                                    menuWidth: 230
                                    items: root.controller.topicOptions
                                    onRowTapped: value => {
                                        topicMenu.close()
                                        root.controller.topic = value
                                    }
                                }
                            }
                        }
                    }
                }

                ColumnLayout {
                    objectName: "helpEmpty"
                    visible: root.controller.rows.length === 0
                    Layout.fillWidth: true
                    Layout.topMargin: 40
                    spacing: 12
                    Icon {
                        Layout.alignment: Qt.AlignHCenter
                        name: "search"
                        size: 32
                        color: AppTheme.txtTertiary
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: "Nothing matches that yet. Try a different word or clear the filters."
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: AppTheme.bodyMedium
                        color: AppTheme.txtSecondary
                    }
                }

                // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                // their next pass, and a resize before it would reach the deleted ones. Its items keep
                // the whole sizes, rounded up, that the layout gave them.
                Column {
                    id: helpRowsColumn
                    Layout.fillWidth: true
                    visible: helpRowsRepeater.count > 0
                    spacing: 12
                    Repeater {
                        id: helpRowsRepeater
                        model: root.controller.rows
                        delegate: Loader {
                            id: row
                            required property var modelData
                            required property int index
                            width: helpRowsColumn.width
                            height: item ? Math.ceil((item as Item).implicitHeight) : 0
                            sourceComponent: row.modelData.kind === "group" ? groupRow : row.modelData.kind === "howTo" ? howToRow : promptRow

                            Component {
                                id: groupRow
                                ElegantSectionLabel {
                                    objectName: "helpGroup"
                                    topPadding: row.modelData.first ? 4 : 16
                                    text: row.modelData.text
                                }
                            }
                            Component {
                                id: howToRow
                                ElegantAccordion {
                                    objectName: "helpHowTo"
                                    leadingIcon: "list"
                                    header: Text {
                                        width: parent ? parent.width : 0
                                        text: row.modelData.title
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        font: AppTheme.font(15, 600)
                                        color: AppTheme.txtPrimary
                                    }
                                    ColumnLayout {
                                        width: parent ? parent.width : 0
                                        spacing: 8
                                        Text {
                                            Layout.fillWidth: true
                                            text: row.modelData.summary
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            font: AppTheme.bodyMedium
                                            color: AppTheme.txtSecondary
                                        }
                                        // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                                        // their next pass, and a resize before it would reach the deleted ones. Its items keep
                                        // the whole sizes, rounded up, that the layout gave them.
                                        Column {
                                            id: stepsColumn
                                            Layout.fillWidth: true
                                            visible: stepsRepeater.count > 0
                                            spacing: 8
                                            Repeater {
                                                id: stepsRepeater
                                                model: row.modelData.steps
                                                delegate: RowLayout {
                                                    id: step
                                                    required property string modelData
                                                    required property int index
                                                    width: stepsColumn.width
                                                    height: Math.ceil(implicitHeight)
                                                    spacing: 8
                                                    Text {
                                                        Layout.alignment: Qt.AlignTop
                                                        text: (step.index + 1) + "."
                                                        textFormat: Text.PlainText
                                                        font: AppTheme.font(14, 600)
                                                        color: AppTheme.accent
                                                    }
                                                    Text {
                                                        Layout.fillWidth: true
                                                        text: step.modelData
                                                        textFormat: Text.PlainText
                                                        wrapMode: Text.Wrap
                                                        font: AppTheme.bodyMedium
                                                        color: AppTheme.txtPrimary
                                                    }
                                                }
                                            }
                                        }
                                        PrimaryButton {
                                            objectName: "helpInvitePdf"
                                            visible: row.modelData.actionLabel.length > 0
                                            Layout.alignment: Qt.AlignLeft
                                            text: row.modelData.actionLabel
                                            enabled: !root.controller.generatingPdf
                                            onClicked: root.controller.runAction()
                                        }
                                    }
                                }
                            }
                            Component {
                                id: promptRow
                                ElegantAccordion {
                                    objectName: "helpPrompt"
                                    leadingIcon: "messageSquare"
                                    header: Text {
                                        width: parent ? parent.width : 0
                                        text: row.modelData.question
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        font: AppTheme.font(15, 600)
                                        color: AppTheme.txtPrimary
                                    }
                                    // A column, not a layout: Qt 6.4's layouts keep the items they laid out until their
                                    // next pass, and a resize before it would reach the deleted ones. Its items keep the
                                    // whole sizes, rounded up, that the layout gave them.
                                    Column {
                                        id: examplesColumn
                                        width: parent ? parent.width : 0
                                        spacing: 8
                                        Repeater {
                                            model: row.modelData.examples
                                            delegate: Rectangle {
                                                id: block
                                                required property string modelData
                                                objectName: "helpPromptBlock"
                                                width: examplesColumn.width
                                                height: Math.ceil(implicitHeight)
                                                implicitHeight: Math.max(40, exampleText.implicitHeight + 20)
                                                radius: 8
                                                color: AppTheme.subtleOverlay(0.05, AppTheme.isDark)
                                                TextEdit {
                                                    id: exampleText
                                                    anchors.left: parent.left
                                                    anchors.right: copyButton.left
                                                    anchors.verticalCenter: parent.verticalCenter
                                                    anchors.leftMargin: 12
                                                    anchors.rightMargin: 8
                                                    text: block.modelData
                                                    textFormat: TextEdit.PlainText
                                                    readOnly: true
                                                    selectByMouse: true
                                                    wrapMode: TextEdit.Wrap
                                                    font: AppTheme.bodyMedium
                                                    color: AppTheme.txtPrimary
                                                }
                                                Icon {
                                                    id: copyButton
                                                    objectName: "helpCopy"
                                                    anchors.right: parent.right
                                                    anchors.rightMargin: 12
                                                    anchors.verticalCenter: parent.verticalCenter
                                                    name: "copy"
                                                    color: AppTheme.txtSecondary
                                                    // The kit's tip colours (the text colour as the fill, the page
                                                    // surface as the label), readable in both themes.
                                                    ToolTip {
                                                        objectName: "helpCopyTip"
                                                        visible: copyMouse.containsMouse
                                                        delay: 400
                                                        text: "Copy"
                                                        contentItem: Text {
                                                            objectName: "helpCopyTipLabel"
                                                            text: "Copy"
                                                            textFormat: Text.PlainText
                                                            font: AppTheme.font(12, 500, 0.6)
                                                            color: AppTheme.bg
                                                        }
                                                        background: Rectangle {
                                                            objectName: "helpCopyTipFill"
                                                            radius: 4
                                                            color: AppTheme.withOpacity(AppTheme.txtPrimary, 0.92)
                                                        }
                                                    }
                                                    MouseArea {
                                                        id: copyMouse
                                                        anchors.fill: parent
                                                        anchors.margins: -6
                                                        hoverEnabled: true
                                                        cursorShape: Qt.PointingHandCursor
                                                        onClicked: root.controller.copy(block.modelData)
                                                    }
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
