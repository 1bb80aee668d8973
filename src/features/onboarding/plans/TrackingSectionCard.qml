// The parts are made through Loaders; Qt 6.4 refuses bound components in Loaders, so this file
// is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// One part of a section card of the tracking plan, as one entry of the page's list draws it:
// the head (heading and helps-with line, the accounts it needs connected), one row, or the foot
// (the link to the rows past the first ten, and the field to add a row or, in the date section,
// the form to add a date, whose day the page's date picker chooses). The page draws the card's
// surface behind its parts, so they read as one card. It draws the maps the page built for it
// and reports every tap and keystroke back through its signals; what it shows of its own (rows
// shown, the open form, the typed texts) the page keeps by section key.
Item {
    id: root
    property int part: TrackingCardLook.CardHead
    property var section: ({ key: "", title: "", line: "", isDates: false, connect: TrackingCardLook.NoConnect, chips: [],
                             single: ({}), moreLabel: "", empty: true, addHint: "", addText: "",
                             addDateOpen: false, dateTitle: "", pickedLabel: "", pickInitial: new Date() })
    // The row's map, for a row.
    property var row: ({})
    signal rowToggled(int index)
    // A row's cadence chip: the page opens its one menu of the row's choices at the chip.
    signal cadenceMenuRequested(int index, Item anchor, var choices)
    signal connectTapped(string provider)
    signal showAllTapped()
    signal addTextEdited(string text)
    signal addSubmitted()
    signal addDateOpened()
    signal addDateCancelled()
    signal dateTitleEdited(string text)
    // "Pick a date": the page opens its one date picker for this card.
    signal datePickRequested()
    signal addDateSubmitted()

    readonly property bool hasRows: !root.section.empty
    readonly property color infoBlue: AppTheme.toneColor(ElegantTone.Info)

    implicitWidth: 560
    implicitHeight: shown.implicitHeight

    Loader {
        id: shown
        width: root.width
        sourceComponent: root.part === TrackingCardLook.CardHead ? headPart
                       : root.part === TrackingCardLook.CardRow ? rowPart : footPart
    }

    Component {
        id: rowPart
        TrackingPlanRow {
            id: rowView
            objectName: "trackingRow_" + rowView.row.index
            row: root.row
            onToggled: root.rowToggled(rowView.row.index)
            onCadenceMenuRequested: anchor => root.cadenceMenuRequested(rowView.row.index, anchor, rowView.row.choices)
        }
    }

    Component {
        id: headPart
        ColumnLayout {
            spacing: 0
            // The header: title, line and the connect affordance.
            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 16
                Layout.bottomMargin: 12
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 4
                    Text {
                        objectName: "sectionTitle"
                        Layout.fillWidth: true
                        text: root.section.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: AppTheme.font(16, 700, 0)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        objectName: "sectionLine"
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: root.section.line
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: AppTheme.bodySmall
                        color: AppTheme.txtSecondary
                    }
                }

                Row {
                    objectName: "connectChips"
                    Layout.alignment: Qt.AlignTop
                    visible: root.section.connect === TrackingCardLook.ConnectChoice
                    spacing: 6
                    Repeater {
                        model: root.section.chips
                        delegate: Item {
                            id: chip
                            required property var modelData
                            objectName: "connectChip_" + chip.modelData.provider
                            readonly property int connectState: chip.modelData.state
                            readonly property bool tappable: chip.modelData.tappable
                            implicitWidth: chip.connectState === TrackingCardLook.ConnectDone ? done.implicitWidth
                                         : chip.connectState === TrackingCardLook.ConnectRunning ? 26 : offered.implicitWidth
                            implicitHeight: 26
                            ElegantToneChip {
                                id: done
                                objectName: "chipConnected"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: chip.connectState === TrackingCardLook.ConnectDone
                                label: chip.modelData.displayName
                                tone: ElegantTone.Success
                            }
                            CircularLoader {
                                objectName: "chipSpinner"
                                anchors.centerIn: parent
                                visible: chip.connectState === TrackingCardLook.ConnectRunning
                                size: 14
                                strokeWidth: 2
                                color: root.infoBlue
                            }
                            Rectangle {
                                id: offered
                                objectName: "chipOffer"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: chip.connectState === TrackingCardLook.ConnectOffered
                                implicitWidth: offerRow.implicitWidth + 16
                                implicitHeight: 26
                                width: implicitWidth
                                height: implicitHeight
                                radius: 13
                                color: AppTheme.withOpacity(root.infoBlue, 0.12)
                                opacity: chip.tappable ? 1 : 0.5
                                Row {
                                    id: offerRow
                                    anchors.centerIn: parent
                                    spacing: 5
                                    Icon {
                                        anchors.verticalCenter: parent.verticalCenter
                                        name: "link"
                                        size: 12
                                        color: root.infoBlue
                                    }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: chip.modelData.displayName
                                        textFormat: Text.PlainText
                                        font: AppTheme.font(12, 600, 0)
                                        color: root.infoBlue
                                    }
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    enabled: chip.tappable
                                    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                                    onClicked: root.connectTapped(chip.modelData.provider)
                                }
                            }
                        }
                    }
                }

                Item {
                    id: single
                    objectName: "connectSingle"
                    Layout.alignment: Qt.AlignTop
                    visible: root.section.connect === TrackingCardLook.ConnectSingle
                    readonly property int connectState: root.section.single.state === undefined ? TrackingCardLook.ConnectOffered
                                                                                              : root.section.single.state
                    implicitWidth: connectState === TrackingCardLook.ConnectDone ? connectedChip.implicitWidth
                                 : connectState === TrackingCardLook.ConnectRunning ? 22 : connectButton.implicitWidth
                    implicitHeight: connectState === TrackingCardLook.ConnectOffered ? connectButton.implicitHeight : 26
                    ElegantToneChip {
                        id: connectedChip
                        objectName: "connectedChip"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: single.connectState === TrackingCardLook.ConnectDone
                        label: "Connected"
                        tone: ElegantTone.Success
                    }
                    CircularLoader {
                        objectName: "connectSpinner"
                        anchors.centerIn: parent
                        visible: single.connectState === TrackingCardLook.ConnectRunning
                        size: 18
                        strokeWidth: 2
                    }
                    PrimaryButton {
                        id: connectButton
                        objectName: "connectButton"
                        anchors.right: parent.right
                        visible: single.connectState === TrackingCardLook.ConnectOffered
                        enabled: root.section.single.enabled === true
                        text: "Connect"
                        horizontalPadding: 18
                        onClicked: root.connectTapped(root.section.single.provider)
                    }
                }
            }

            ElegantDivider {
                Layout.fillWidth: true
                visible: root.hasRows
            }
        }
    }

    Component {
        id: footPart
        ColumnLayout {
            spacing: 0
            Item {
                objectName: "moreRows"
                Layout.fillWidth: true
                visible: root.section.moreLabel.length > 0
                implicitHeight: 36
                Row {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    Text {
                        objectName: "moreRowsLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.section.moreLabel
                        textFormat: Text.PlainText
                        font: AppTheme.font(13, 600, 0)
                        color: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark)
                    }
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "chevronDown"
                        size: 14
                        color: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark)
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.showAllTapped()
                }
            }

            Text {
                objectName: "sectionEmpty"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                visible: root.section.empty
                text: "Nothing here yet \u2014 add your own below."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.bodySmall
                color: AppTheme.txtTertiary
            }

            ElegantDivider {
                Layout.fillWidth: true
                Layout.topMargin: root.hasRows ? 0 : 12
                leftMargin: 16
                rightMargin: 16
            }

            // The add-row field of a watch section.
            RowLayout {
                objectName: "addRow"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 4
                Layout.bottomMargin: 6
                visible: !root.section.isDates
                spacing: 8
                Icon {
                    objectName: "addRowIcon"
                    name: "plus"
                    size: 16
                    color: AppTheme.txtTertiary
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -6
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.addSubmitted()
                    }
                }
                TextField {
                    objectName: "addRowField"
                    Layout.fillWidth: true
                    background: null
                    leftPadding: 0
                    text: root.section.addText
                    placeholderText: root.section.addHint
                    placeholderTextColor: AppTheme.txtTertiary
                    color: AppTheme.txtPrimary
                    font: AppTheme.bodyMedium
                    onTextEdited: root.addTextEdited(text)
                    onAccepted: root.addSubmitted()
                }
            }

            // The add-date form of the date section.
            Item {
                objectName: "addDateOpen"
                Layout.fillWidth: true
                Layout.bottomMargin: 6
                visible: root.section.isDates && !root.section.addDateOpen
                implicitHeight: 40
                Row {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "plus"
                        size: 16
                        color: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Add a date"
                        textFormat: Text.PlainText
                        font: AppTheme.font(14, 600, 0)
                        color: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark)
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.addDateOpened()
                }
            }
            ColumnLayout {
                objectName: "addDateForm"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 4
                Layout.bottomMargin: 8
                visible: root.section.isDates && root.section.addDateOpen
                spacing: 4
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    TextField {
                        objectName: "dateTitleField"
                        Layout.fillWidth: true
                        background: null
                        leftPadding: 0
                        text: root.section.dateTitle
                        placeholderText: "What is it?"
                        placeholderTextColor: AppTheme.txtTertiary
                        color: AppTheme.txtPrimary
                        font: AppTheme.bodyMedium
                        onTextEdited: root.dateTitleEdited(text)
                    }
                    Item {
                        objectName: "pickDate"
                        implicitWidth: pickRow.implicitWidth
                        implicitHeight: 32
                        Row {
                            id: pickRow
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 6
                            Icon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "calendar"
                                size: 16
                                color: AppTheme.txtSecondary
                            }
                            Text {
                                objectName: "pickedLabel"
                                anchors.verticalCenter: parent.verticalCenter
                                text: root.section.pickedLabel
                                textFormat: Text.PlainText
                                font: AppTheme.font(13, 600, 0)
                                color: AppTheme.txtSecondary
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.datePickRequested()
                        }
                    }
                }
                RowLayout {
                    Layout.alignment: Qt.AlignRight
                    spacing: 4
                    TextActionButton {
                        objectName: "addDateCancel"
                        text: "Cancel"
                        onClicked: root.addDateCancelled()
                    }
                    TextActionButton {
                        objectName: "addDateAdd"
                        text: "Add"
                        font: AppTheme.font(14, 700, 0.2)
                        textColor: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark)
                        onClicked: root.addDateSubmitted()
                    }
                }
            }
        }
    }
}
