// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Connections

// How the assistant keeps an eye on one connection: what it watches, how it reports, how often
// it checks, the account's health and the rules that apply. The controller decides which cards
// show; this lays them out.
RoutedPage {
    id: root
    objectName: "connectionSettingsPage"
    required property ConnectionSettingsPageController controller
    background: Rectangle { color: AppTheme.bg }
    readonly property color orange: "#D97548"
    readonly property color green: "#2D8B3D"

    component CardTitle: Text {
        textFormat: Text.PlainText
        font: AppTheme.font(16, 600)
        color: AppTheme.txtPrimary
        Layout.fillWidth: true
        wrapMode: Text.Wrap
    }
    component Sentence: Text {
        textFormat: Text.PlainText
        font: AppTheme.font(14, 400)
        color: AppTheme.txtSecondary
        Layout.fillWidth: true
        wrapMode: Text.Wrap
    }

    AppScaffold {
        id: scaffold
        anchors.fill: parent
        title: "How I keep an eye on this"
        showBackButton: true
        fullWidth: true

        Flickable {
            id: flick
            anchors.fill: parent
            contentHeight: column.implicitHeight + (scaffold.expanded ? 72 : 32)
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: column
                x: Math.max(scaffold.expanded ? 40 : 16, (flick.width - width) / 2)
                y: scaffold.expanded ? 36 : 16
                width: Math.min(720, flick.width - (scaffold.expanded ? 80 : 32))
                spacing: 20

                // Loading: a placeholder header and two empty cards.
                ColumnLayout {
                    objectName: "settingsLoading"
                    visible: root.controller.view === ConnectionSettingsPageController.Loading
                    Layout.fillWidth: true
                    spacing: 8
                    Rectangle { Layout.preferredWidth: 220; Layout.preferredHeight: 18; radius: 4; color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.12) }
                    Rectangle { Layout.preferredWidth: 320; Layout.preferredHeight: 12; radius: 4; color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.08) }
                    ElegantCard { Layout.fillWidth: true; Layout.topMargin: 12; implicitHeight: 120 }
                    ElegantCard { Layout.fillWidth: true; Layout.topMargin: 16; implicitHeight: 96 }
                }

                ElegantCard {
                    objectName: "settingsError"
                    visible: root.controller.view === ConnectionSettingsPageController.Error
                    Layout.fillWidth: true
                    padding: 16
                    accent: root.orange
                    ColumnLayout {
                        width: parent.width
                        spacing: 8
                        CardTitle { text: "I couldn't load this" }
                        Sentence { text: "Please try again in a moment." }
                        PrimaryButton {
                            objectName: "settingsRetry"
                            text: "Try again"
                            onClicked: root.controller.reload()
                        }
                    }
                }

                ElegantCard {
                    objectName: "settingsNoStream"
                    visible: root.controller.view === ConnectionSettingsPageController.NoStream
                    Layout.fillWidth: true
                    padding: 16
                    ColumnLayout {
                        width: parent.width
                        spacing: 6
                        CardTitle { text: "I'm not watching this one yet" }
                        Sentence { text: root.controller.noStreamText }
                    }
                }

                ElegantCard {
                    objectName: "settingsNotConnected"
                    visible: root.controller.view === ConnectionSettingsPageController.NotConnected
                    Layout.fillWidth: true
                    padding: 16
                    ColumnLayout {
                        width: parent.width
                        spacing: 8
                        CardTitle { text: root.controller.notConnectedTitle }
                        Sentence { text: root.controller.notConnectedText }
                        PrimaryButton {
                            objectName: "settingsTakeMeThere"
                            text: "Take me there"
                            onClicked: root.controller.close()
                        }
                    }
                }

                readonly property bool form: root.controller.view === ConnectionSettingsPageController.Form

                ElegantCard {
                    objectName: "settingsWelcome"
                    visible: column.form && root.controller.showWelcome
                    Layout.fillWidth: true
                    padding: 16
                    accent: root.green
                    RowLayout {
                        width: parent.width
                        spacing: 12
                        Icon { Layout.alignment: Qt.AlignTop; name: "partyPopper"; size: 22; color: root.orange }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            Text {
                                Layout.fillWidth: true
                                text: "Connected " + root.controller.title
                                textFormat: Text.PlainText
                                font: AppTheme.font(17, 600)
                                color: AppTheme.txtPrimary
                            }
                            Sentence { text: "A couple of quick choices and I'll start watching this for you. You can tune any of it later from Connected Accounts." }
                        }
                    }
                }

                ColumnLayout {
                    objectName: "settingsHeader"
                    visible: column.form
                    Layout.fillWidth: true
                    spacing: 4
                    Text {
                        Layout.fillWidth: true
                        text: root.controller.title
                        textFormat: Text.PlainText
                        font: AppTheme.font(18, 600)
                        color: AppTheme.txtPrimary
                    }
                    Sentence { text: root.controller.headerLine }
                    Text {
                        visible: root.controller.sourceLine.length > 0
                        text: root.controller.sourceLine
                        textFormat: Text.PlainText
                        font: AppTheme.font(12, 400)
                        color: AppTheme.txtTertiary
                    }
                }

                ElegantCard {
                    id: healthCard
                    objectName: "settingsHealth"
                    visible: column.form && root.controller.showHealth
                    Layout.fillWidth: true
                    padding: 16
                    accent: root.controller.failing ? root.orange : AppTheme.transparent
                    readonly property bool busy: root.controller.syncing || root.controller.reconnecting
                    ColumnLayout {
                        width: parent.width
                        spacing: 10
                        ElegantSectionLabel { text: "Account health" }
                        RowLayout {
                            spacing: 8
                            Icon {
                                name: root.controller.failing ? "warning" : "circleCheck"
                                size: 16
                                color: root.controller.failing ? root.orange : root.green
                            }
                            Text {
                                objectName: "settingsStatusLine"
                                text: root.controller.statusLine
                                textFormat: Text.PlainText
                                font: AppTheme.font(14, 500)
                                color: AppTheme.txtPrimary
                            }
                        }
                        Sentence {
                            visible: root.controller.failing
                            text: "Re-grant access so I can keep watching for you. I'll pick up where I left off."
                        }
                        RowLayout {
                            spacing: 12
                            PrimaryButton {
                                objectName: "settingsReconnect"
                                visible: root.controller.failing
                                enabled: !healthCard.busy
                                text: root.controller.reconnecting ? "Opening…" : "Reconnect"
                                onClicked: root.controller.reconnect()
                            }
                            CleanButton {
                                objectName: "settingsSyncOutline"
                                visible: root.controller.failing
                                variant: CleanButtonVariant.Outline
                                enabled: !healthCard.busy
                                verticalPadding: 12
                                text: root.controller.syncing ? "Syncing…" : "Sync now"
                                onClicked: root.controller.syncNow()
                            }
                            PrimaryButton {
                                objectName: "settingsSync"
                                visible: !root.controller.failing
                                enabled: !healthCard.busy
                                text: root.controller.syncing ? "Syncing…" : "Sync now"
                                onClicked: root.controller.syncNow()
                            }
                        }
                    }
                }

                ElegantCard {
                    objectName: "settingsWatch"
                    visible: column.form && root.controller.showWatch
                    Layout.fillWidth: true
                    padding: 16
                    ColumnLayout {
                        width: parent.width
                        spacing: 8
                        ElegantSectionLabel { text: "What I'll watch" }
                        Sentence { text: "Pick the things you want me to keep an eye on. You can change this any time." }
                        // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                        // their next pass, and a resize before it would reach the deleted ones. Its items keep
                        // the whole sizes, rounded up, that the layout gave them.
                        Column {
                            id: surfacesColumn
                            Layout.fillWidth: true
                            visible: surfacesRepeater.count > 0
                            spacing: 8
                            Repeater {
                                id: surfacesRepeater
                                model: root.controller.surfaces
                                delegate: ElegantCard {
                                    id: surface
                                    required property string rowId
                                    required property string label
                                    required property string description
                                    required property bool on
                                    objectName: "surface-" + surface.rowId
                                    width: surfacesColumn.width
                                    height: Math.ceil(implicitHeight)
                                    padding: 12
                                    tappable: true
                                    onTapped: root.controller.toggleSurface(surface.rowId)
                                    RowLayout {
                                        width: parent.width
                                        spacing: 12
                                        Icon {
                                            name: surface.on ? "squareCheck" : "square"
                                            size: 22
                                            color: surface.on ? root.orange : AppTheme.txtSecondary
                                        }
                                        ColumnLayout {
                                            Layout.fillWidth: true
                                            spacing: 2
                                            Text { text: surface.label; textFormat: Text.PlainText; font: AppTheme.font(16, 600); color: AppTheme.txtPrimary }
                                            Text {
                                                Layout.fillWidth: true
                                                text: surface.description
                                                textFormat: Text.PlainText
                                                wrapMode: Text.Wrap
                                                font: AppTheme.font(14, 400)
                                                color: AppTheme.txtSecondary
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                ElegantCard {
                    objectName: "settingsMessaging"
                    visible: column.form && root.controller.showMessaging
                    Layout.fillWidth: true
                    padding: 16
                    ColumnLayout {
                        width: parent.width
                        spacing: 8
                        ElegantSectionLabel { text: "How I handle messages here" }
                        ElegantBulletRow { Layout.fillWidth: true; text: "Urgent messages are flagged to you right away." }
                        ElegantBulletRow { Layout.fillWidth: true; text: "Everything else is drafted and arrives as one hourly summary." }
                        ElegantBulletRow { Layout.fillWidth: true; text: "No reply goes out without your approval." }
                    }
                }

                ElegantCard {
                    objectName: "settingsWhenTellYou"
                    visible: column.form && root.controller.showWhenTellYou
                    Layout.fillWidth: true
                    padding: 16
                    ColumnLayout {
                        width: parent.width
                        spacing: 12
                        ElegantSectionLabel { text: "When I tell you" }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 12
                            Repeater {
                                model: [{ mode: "REALTIME", name: "Right away", line: "Ping me the moment something happens." },
                                        { mode: "AGGREGATED", name: "In batches", line: "Roll them up and tell me on a schedule." }]
                                delegate: ElegantCard {
                                    id: option
                                    required property var modelData
                                    readonly property bool selected: root.controller.webhookMode === option.modelData.mode
                                    objectName: "mode-" + option.modelData.mode
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 1
                                    padding: 12
                                    tappable: true
                                    accent: option.selected ? root.orange : AppTheme.transparent
                                    onTapped: root.controller.setMode(option.modelData.mode)
                                    ColumnLayout {
                                        width: parent.width
                                        spacing: 4
                                        RowLayout {
                                            spacing: 8
                                            Rectangle {
                                                implicitWidth: 16
                                                implicitHeight: 16
                                                radius: 8
                                                color: option.selected ? root.orange : AppTheme.transparent
                                                border.width: option.selected ? 0 : 1.5
                                                border.color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.5)
                                                Icon { anchors.centerIn: parent; visible: option.selected; name: "check"; size: 10; color: "white" }
                                            }
                                            Text { text: option.modelData.name; textFormat: Text.PlainText; font: AppTheme.font(16, 600); color: AppTheme.txtPrimary }
                                        }
                                        Text {
                                            Layout.fillWidth: true
                                            Layout.leftMargin: 24
                                            text: option.modelData.line
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            font: AppTheme.font(12, 400)
                                            color: AppTheme.txtSecondary
                                        }
                                    }
                                }
                            }
                        }
                        ColumnLayout {
                            visible: root.controller.aggregated
                            Layout.fillWidth: true
                            Layout.topMargin: 4
                            spacing: 6
                            ElegantDivider { Layout.fillWidth: true; Layout.bottomMargin: 12 }
                            Text { text: "How long I batch them up"; textFormat: Text.PlainText; font: AppTheme.font(14, 600); color: AppTheme.txtPrimary }
                            Sentence { text: "I'll roll everything into one update each window. 1 to 1440 minutes." }
                            RowLayout {
                                spacing: 8
                                Rectangle {
                                    implicitWidth: 120
                                    implicitHeight: 36
                                    radius: 6
                                    color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.08)
                                    TextInput {
                                        objectName: "settingsWindowField"
                                        anchors.fill: parent
                                        anchors.margins: 8
                                        verticalAlignment: TextInput.AlignVCenter
                                        text: root.controller.windowText
                                        validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                                        font: AppTheme.font(14, 500)
                                        color: AppTheme.txtPrimary
                                        onTextEdited: root.controller.editWindow(text)
                                    }
                                }
                                Text { text: "minutes"; textFormat: Text.PlainText; font: AppTheme.font(14, 400); color: AppTheme.txtSecondary }
                            }
                        }
                    }
                }

                ElegantCard {
                    objectName: "settingsCheckIn"
                    visible: column.form && root.controller.showCheckIn
                    Layout.fillWidth: true
                    padding: 16
                    ColumnLayout {
                        width: parent.width
                        spacing: 10
                        ElegantSectionLabel { text: "How often I check in" }
                        Sentence { text: "I'll go look at this every so often and tell you what's new. Pick a preset or set your own." }
                        ManualCadencePicker {
                            Layout.fillWidth: true
                            minutes: root.controller.cadenceMinutes
                            minMinutes: 5
                            maxMinutes: 1440
                            onChanged: value => root.controller.setCadence(value)
                        }
                    }
                }

                ElegantCard {
                    objectName: "settingsRules"
                    visible: (column.form || root.controller.view === ConnectionSettingsPageController.NotConnected) && root.controller.showRules
                    Layout.fillWidth: true
                    padding: 16
                    ColumnLayout {
                        width: parent.width
                        spacing: 8
                        ElegantSectionLabel { text: "Rules that apply here" }
                        Sentence {
                            visible: root.controller.rules.count === 0
                            text: "No rules yet. Ask me in chat to create one for this channel."
                        }
                        // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                        // their next pass, and a resize before it would reach the deleted ones. Its items keep
                        // the whole sizes, rounded up, that the layout gave them.
                        Column {
                            id: rulesColumn
                            Layout.fillWidth: true
                            visible: rulesRepeater.count > 0
                            spacing: 8
                            Repeater {
                                id: rulesRepeater
                                model: root.controller.rules
                                delegate: ElegantCard {
                                    id: rule
                                    required property string rowId
                                    required property string label
                                    required property string description
                                    objectName: "rule-" + rule.rowId
                                    width: rulesColumn.width
                                    height: Math.ceil(implicitHeight)
                                    padding: 12
                                    tappable: true
                                    onTapped: root.controller.openRule(rule.rowId)
                                    RowLayout {
                                        width: parent.width
                                        spacing: 12
                                        ColumnLayout {
                                            Layout.fillWidth: true
                                            spacing: 6
                                            Text {
                                                Layout.fillWidth: true
                                                text: rule.label
                                                textFormat: Text.PlainText
                                                wrapMode: Text.Wrap
                                                font: AppTheme.font(16, 400)
                                                color: AppTheme.txtPrimary
                                            }
                                            ElegantToneChip { visible: rule.description.length > 0; label: rule.description }
                                        }
                                        Icon { name: "chevronRight"; size: 16; color: AppTheme.txtSecondary }
                                    }
                                }
                            }
                        }
                    }
                }

                RowLayout {
                    visible: column.form && root.controller.showSaveRow
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    Item { Layout.fillWidth: true }
                    PrimaryButton {
                        objectName: "settingsSave"
                        enabled: root.controller.canSave
                        text: root.controller.saveLabel
                        contentComponent: root.controller.saving ? savingRing : null
                        onClicked: root.controller.save()
                    }
                }
                Component {
                    id: savingRing
                    CircularLoader { size: 18; color: "white" }
                }
            }
        }
    }
}
