pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// A drafted slide deck: its outline, and the theme, watermark and shape chosen live. The
// working spec lives in `cardState` (PresentationProposalCardState).
Item {
    id: root
    property PresentationProposalCardState cardState: null

    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight

    Column {
        id: body
        width: root.width
        Repeater {
            model: root.cardState ? [root.cardState] : []
            delegate: InteractiveProposalCard {
                id: shell
                required property PresentationProposalCardState modelData
                readonly property PresentationProposalCardState cardState: modelData
                width: body.width

                objectName: "presentationProposalCard"
                heading: shell.cardState.heading
                heroTitle: shell.cardState.heroTitle
                showsEditToggle: false

                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "slides"
                    label: "Slides"
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
                        // until their next pass, and a resize before it would reach the deleted ones.
                        Column {
                            id: slideLinesColumn
                            Layout.fillWidth: true
                            visible: slideLinesRepeater.count > 0
                            spacing: 6
                            Repeater {
                                id: slideLinesRepeater
                                model: shell.cardState.slideLines
                                delegate: ProposalBulletLine {
                                    required property string modelData
                                    objectName: "deckSlideLine"
                                    width: slideLinesColumn.width
                                    text: modelData
                                }
                            }
                        }
                        Text {
                            objectName: "deckNoSlides"
                            visible: shell.cardState.slideLines.length === 0
                            text: "—"
                            textFormat: Text.PlainText
                            font: AppTheme.bodyMedium
                            color: AppTheme.txtTertiary
                        }
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "theme"
                    label: "Theme"
                    ElegantSegmentedControl {
                        objectName: "deckThemePicker"
                        Layout.alignment: Qt.AlignLeft
                        options: shell.cardState.themeOptions
                        value: shell.cardState.theme
                        onActivated: value => shell.cardState.setTheme(value)
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "watermark"
                    label: "Watermark"
                    ElegantSwitch {
                        objectName: "deckWatermarkSwitch"
                        Layout.alignment: Qt.AlignLeft
                        value: shell.cardState.watermark
                        label: shell.cardState.watermarkLabel
                        onToggled: value => shell.cardState.setWatermark(value)
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "aspectRatio"
                    label: "Shape"
                    helpLine: shell.cardState.shapeHelpLine
                    ElegantSelect {
                        objectName: "deckAspectRatioSelect"
                        Layout.alignment: Qt.AlignLeft
                        visible: !shell.cardState.usesPreset
                        menuWidth: 260
                        options: shell.cardState.aspectRatioOptions
                        value: shell.cardState.aspectRatio
                        onActivated: value => shell.cardState.setAspectRatio(value)
                    }
                    ElegantSelect {
                        objectName: "deckPresetSelect"
                        Layout.alignment: Qt.AlignLeft
                        visible: shell.cardState.usesPreset
                        menuWidth: 280
                        options: shell.cardState.presetOptions
                        value: shell.cardState.presetId
                        onActivated: value => shell.cardState.setPreset(value)
                    }
                }
            }
        }
    }
}
