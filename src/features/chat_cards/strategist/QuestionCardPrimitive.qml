pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// One single-choice question with the assistant's recommended answer preselected, a "Why I'm
// asking" disclosure, "Use default" and "Continue". The tapped chip and the open disclosure
// survive a new display record of the same question (a busy flag turning on or off); another question starts afresh.
Item {
    id: root
    objectName: "questionCardPrimitive"
    property var display: ({})
    signal continueRequested(int index, string freeText)
    signal useDefaultRequested(int index)

    property int selectedIndex: -1
    property bool reasoningOpen: false
    // Another question (the next of a run) starts from its own recommendation, closed.
    readonly property string questionKey: String(root.display.question || "") + "\n" + String(root.display.progressLabel || "")
    onQuestionKeyChanged: {
        root.selectedIndex = -1
        root.reasoningOpen = false
    }
    // The primitive shows no text entry, so the free text it passes on stays empty.
    readonly property string freeText: ""
    readonly property int recommendedIndex: Number(root.display.recommendedIndex || 0)
    readonly property int effectiveSelection: StrategistRules.effectiveSelection(root.selectedIndex, root.recommendedIndex)
    readonly property bool busy: root.display.busy === true
    readonly property bool wide: PageLayout.isExpanded(root.width)

    // Given a height above its own, the card grows and its actions stay at the bottom.
    property real minimumHeight: 0

    implicitWidth: 560
    implicitHeight: Math.max(card.implicitHeight, root.minimumHeight)

    ElegantCard {
        id: card
        width: root.width
        height: root.height
        padding: root.wide ? 28 : 20
        radius: 16
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            // Room the card is given goes to the actions' row alone.
            Layout.fillHeight: false
            spacing: 12
            Rectangle {
                objectName: "trevikAvatar"
                implicitWidth: 36
                implicitHeight: 36
                radius: 18
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: AppTheme.withOpacity(AppTheme.accent, 0.18) }
                    GradientStop { position: 1; color: AppTheme.withOpacity(AppTheme.accentDeep, 0.06) }
                }
                Icon { anchors.centerIn: parent; name: "sparkles"; size: 18; color: AppTheme.accent }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    objectName: "questionProgress"
                    visible: text.length > 0
                    text: String(root.display.progressLabel || "").toUpperCase()
                    textFormat: Text.PlainText
                    font: AppTheme.font(11, 700, 0.8)
                    color: AppTheme.accentDeep
                }
                Text {
                    objectName: "questionCaption"
                    Layout.fillWidth: true
                    text: String(root.display.caption || "")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.font(13)
                    color: AppTheme.txtSecondary
                }
            }
        }
        Text {
            objectName: "primitiveQuestion"
            Layout.fillWidth: true
            text: String(root.display.question || "")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(20, 700)
            color: AppTheme.txtPrimary
        }
        Flow {
            id: chips
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: root.display.options || []
                delegate: Rectangle {
                    id: chip
                    required property var modelData
                    required property int index
                    readonly property bool selected: chip.index === root.effectiveSelection
                    readonly property bool recommended: chip.index === root.recommendedIndex
                    objectName: "optionChip_" + index
                    // As wide as the label picked (bolder, wider): a pick never moves the chips.
                    width: Math.min(Math.ceil(16 + chipRow.spacing + pickedLabel.implicitWidth
                                              + (chip.recommended ? chipRow.spacing + tag.implicitWidth : 0)) + 25,
                                    chips.width)
                    implicitHeight: 40
                    radius: 10
                    color: AppTheme.withOpacity(AppTheme.accent, chip.selected ? 0.14 : 0.04)
                    border.width: 1
                    border.color: AppTheme.withOpacity(AppTheme.accent, chip.selected ? 0.6 : 0.2)
                    Behavior on color { ColorAnimation { duration: 180 } }
                    Behavior on border.color { ColorAnimation { duration: 180 } }
                    RowLayout {
                        id: chipRow
                        anchors.verticalCenter: parent.verticalCenter
                        x: 12
                        width: chip.width - 24
                        spacing: 8
                        Icon {
                            name: chip.selected ? "circleCheck" : "circle"
                            size: 16
                            color: chip.selected ? AppTheme.accentDeep : AppTheme.txtTertiary
                        }
                        Text {
                            Layout.fillWidth: true
                            text: String(chip.modelData)
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: AppTheme.font(14, chip.selected ? 600 : 400)
                            color: chip.selected ? AppTheme.accentDeep : AppTheme.txtPrimary
                        }
                        Text {
                            id: tag
                            objectName: "recommendedTag"
                            visible: chip.recommended
                            text: "recommended"
                            textFormat: Text.PlainText
                            font: AppTheme.font(11, 600)
                            color: AppTheme.accentDeep
                        }
                    }
                    Text {
                        id: pickedLabel
                        visible: false
                        text: String(chip.modelData)
                        textFormat: Text.PlainText
                        font: AppTheme.font(14, 600)
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.selectedIndex = chip.index
                    }
                }
            }
        }
        ColumnLayout {
            objectName: "reasoningChevron"
            Layout.fillWidth: true
            Layout.fillHeight: false
            spacing: 8
            RowLayout {
                spacing: 6
                Icon {
                    name: "chevronRight"
                    size: 14
                    color: AppTheme.txtSecondary
                    rotation: root.reasoningOpen ? 90 : 0
                    Behavior on rotation { NumberAnimation { duration: 180 } }
                }
                Text {
                    objectName: "whyAskingToggle"
                    text: "Why I'm asking"
                    textFormat: Text.PlainText
                    font: AppTheme.font(13, 600)
                    color: AppTheme.txtSecondary
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -6
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.reasoningOpen = !root.reasoningOpen
                    }
                }
            }
            Rectangle {
                objectName: "reasoningBox"
                Layout.fillWidth: true
                visible: root.reasoningOpen
                implicitHeight: reasoningColumn.implicitHeight + 24
                radius: 8
                color: AppTheme.withOpacity(AppTheme.accent, 0.06)
                ColumnLayout {
                    id: reasoningColumn
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 6
                    Text {
                        Layout.fillWidth: true
                        text: String(root.display.reasoning || "")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: AppTheme.font(13)
                        color: AppTheme.txtSecondary
                    }
                    Text {
                        objectName: "reasoningSource"
                        Layout.fillWidth: true
                        text: ("Source: " + String(root.display.reasoningSource || "")).toUpperCase()
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: AppTheme.font(11, 700, 0.6)
                        color: AppTheme.accentDeep
                    }
                }
            }
        }
        // Takes the room the card is given above its own, its actions at the bottom.
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.maximumHeight: Infinity
            Text {
                objectName: "useDefaultLink"
                Layout.alignment: Qt.AlignBottom
                // Level with the middle of the button.
                Layout.bottomMargin: Math.max(0, (continueButton.implicitHeight - implicitHeight) / 2)
                text: "Use default"
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.underline: true
                color: AppTheme.txtTertiary
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -6
                    enabled: !root.busy
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.useDefaultRequested(root.recommendedIndex)
                }
            }
            Item { Layout.fillWidth: true }
            StrategistPrimaryButton {
                id: continueButton
                objectName: "continueButton"
                Layout.alignment: Qt.AlignBottom
                label: "Continue"
                iconName: "arrowRight"
                disabled: root.busy
                onTapped: root.continueRequested(root.effectiveSelection, root.freeText)
            }
        }
    }
}
