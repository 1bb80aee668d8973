// The add dialog's fields are made inside a popup, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Subjects

// "/profile/competitors": the watched people with their channels. The controller holds the list,
// the search and the removal; the dialog's model strips pasted addresses down to the handle.
RoutedPage {
    id: root
    objectName: "competitorsPage"
    required property CompetitorsPageController controller
    property AddCompetitorDialogModel dialogModel: null
    background: Rectangle { color: AppTheme.bg }

    function openAdd() {
        root.dialogModel = root.controller.newDialog()
        addDialog.open()
    }

    ElegantConfirmDialog {
        id: removeDialog
        objectName: "removeCompetitorDialog"
        property string pendingId
        title: qsTr("Remove competitor?")
        confirmLabel: qsTr("Remove")
        destructive: true
        onFinished: result => { if (result === true) root.controller.remove(removeDialog.pendingId) }
    }

    Connections {
        target: root.dialogModel
        function onAdded() { addDialog.close() }
    }

    Popup {
        id: addDialog
        objectName: "addCompetitorDialog"
        modal: true
        anchors.centerIn: Overlay.overlay
        width: Math.min(520, (root.Window.window ? root.Window.window.width : root.width) - 48)
        padding: 24
        Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.35) }
        background: Rectangle { color: AppTheme.bgCard; radius: 12 }
        onClosed: {
            const closing = root.dialogModel
            root.dialogModel = null
            root.controller.releaseDialog(closing)
        }
        contentItem: ColumnLayout {
            spacing: 12
            Text {
                text: qsTr("Add competitor")
                textFormat: Text.PlainText
                font: AppTheme.font(18, 600)
                color: AppTheme.txtPrimary
            }
            Text {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font: AppTheme.font(14)
                color: AppTheme.txtSecondary
                text: qsTr("Paste a profile URL or just the handle \u2014 fill in any channels you want to track.")
            }
            Text {
                Layout.topMargin: 4
                text: qsTr("Label (optional)")
                textFormat: Text.PlainText
                font: AppTheme.font(12, 600, 0.8)
                color: AppTheme.txtTertiary
            }
            ElegantTextField {
                objectName: "competitorLabelField"
                Layout.fillWidth: true
                hint: qsTr("e.g. Main rival")
                onTextEdited: value => { if (root.dialogModel) root.dialogModel.label = value }
            }
            Text {
                Layout.topMargin: 4
                text: qsTr("Channels")
                textFormat: Text.PlainText
                font: AppTheme.font(12, 600, 0.8)
                color: AppTheme.txtTertiary
            }
            // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
            // their next pass, and a resize before it would reach the deleted ones. Its items keep
            // the whole sizes, rounded up, that the layout gave them.
            Column {
                id: channelsColumn
                Layout.fillWidth: true
                visible: channelsRepeater.count > 0
                spacing: 12
                Repeater {
                    id: channelsRepeater
                    model: root.dialogModel ? root.dialogModel.channels : []
                    // The address's fixed start, then the handle (or a whole pasted address).
                    delegate: RowLayout {
                        id: channelRow
                        required property var modelData
                        required property int index
                        width: channelsColumn.width
                        height: Math.ceil(implicitHeight)
                        spacing: 10
                        Text {
                            Layout.preferredWidth: 150
                            text: channelRow.modelData.prefix
                            textFormat: Text.PlainText
                            elide: Text.ElideLeft
                            horizontalAlignment: Text.AlignRight
                            font: AppTheme.font(13)
                            color: AppTheme.txtSecondary
                        }
                        ElegantTextField {
                            id: channelField
                            objectName: "competitorChannel-" + channelRow.modelData.platform
                            Layout.fillWidth: true
                            hint: qsTr("e.g. ") + channelRow.modelData.example
                            onTextEdited: value => {
                                const normalized = root.dialogModel.edit(channelRow.index, value)
                                if (normalized !== value) channelField.text = normalized
                            }
                        }
                    }
                }
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                Layout.topMargin: 4
                spacing: 8
                TextActionButton {
                    objectName: "addCompetitorCancel"
                    text: qsTr("Cancel")
                    enabled: !(root.dialogModel && root.dialogModel.saving)
                    onClicked: addDialog.close()
                }
                PrimaryButton {
                    objectName: "addCompetitorSubmit"
                    text: root.dialogModel && root.dialogModel.saving ? qsTr("Adding\u2026") : qsTr("Add")
                    enabled: root.dialogModel !== null && !root.dialogModel.saving && root.dialogModel.hasAnyHandle
                    onClicked: root.dialogModel.submit()
                }
            }
        }
    }

    AppScaffold {
        anchors.fill: parent
        title: qsTr("Competitors")
        showBackButton: true

        Flickable {
            anchors.fill: parent
            contentHeight: body.implicitHeight + 48
            clip: true
            ColumnLayout {
                id: body
                x: 24
                y: 24
                width: parent.width - 48
                spacing: 16
                PageIntroCard {
                    Layout.fillWidth: true
                    pageKey: "profile.competitors"
                    title: qsTr("Competitors")
                    eyebrow: qsTr("Who are")
                    description: qsTr("The people, brands, or candidates I should watch on your behalf.")
                    example: qsTr("the two opponents in your race, OR the three clothing shops on your street.")
                }
                RowLayout {
                    visible: !root.controller.loading && root.controller.personCount > 0
                    Layout.fillWidth: true
                    spacing: 12
                    PageSearchField {
                        objectName: "competitorSearch"
                        Layout.fillWidth: true
                        hintText: qsTr("Search your competitors")
                        onTextChanged: root.controller.searchText = text
                    }
                    PrimaryButton { objectName: "addCompetitorButton"; text: qsTr("Add competitor"); iconName: "plus"; onClicked: root.openAdd() }
                }
                BusyIndicator { Layout.alignment: Qt.AlignHCenter; visible: root.controller.loading; running: visible }
                ColumnLayout {
                    objectName: "competitorsEmpty"
                    visible: !root.controller.loading && root.controller.personCount === 0
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 12
                    Text { Layout.alignment: Qt.AlignHCenter; text: qsTr("No competitors added yet"); font: AppTheme.font(15); color: AppTheme.txtSecondary }
                    PrimaryButton { Layout.alignment: Qt.AlignHCenter; text: qsTr("Add competitor"); iconName: "plus"; onClicked: root.openAdd() }
                }
                Text {
                    visible: !root.controller.loading && root.controller.personCount > 0 && root.controller.displayed.length === 0
                    font: AppTheme.font(14)
                    text: qsTr("Nothing matches your search.")
                    color: AppTheme.txtSecondary
                }
                // A grid, not a grid layout: Qt 6.4's layouts keep the cards they laid out until
                // their next pass, and a resize before it would reach the deleted ones. Cards of a
                // row stand centred on its tallest, as the layout placed them.
                Grid {
                    id: cardsGrid
                    Layout.fillWidth: true
                    columns: body.width >= 720 ? 2 : 1
                    columnSpacing: 16
                    rowSpacing: 16
                    verticalItemAlignment: Grid.AlignVCenter
                    Repeater {
                        model: root.controller.displayed
                        // _CompetitorCard: the avatar, the name and channel count, the remove
                        // control, the first label and one chip per account.
                        delegate: Rectangle {
                            id: card
                            required property var modelData
                            objectName: "competitor-" + card.modelData.competitorUserId
                            width: (cardsGrid.width - cardsGrid.columnSpacing * (cardsGrid.columns - 1)) / cardsGrid.columns
                            implicitHeight: cardColumn.implicitHeight + 32
                            radius: 8
                            color: AppTheme.bgCard
                            border.color: AppTheme.dividerClr
                            TapHandler { onTapped: root.controller.openDetail(card.modelData.competitorUserId) }
                            ColumnLayout {
                                id: cardColumn
                                x: 16
                                y: 16
                                width: parent.width - 32
                                spacing: 10
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 12
                                    Rectangle {
                                        implicitWidth: 40
                                        implicitHeight: 40
                                        radius: 6
                                        gradient: Gradient {
                                            orientation: Gradient.Horizontal
                                            GradientStop { position: 0; color: AppTheme.briefIndigo }
                                            GradientStop { position: 1; color: AppTheme.briefViolet }
                                        }
                                        Text { anchors.centerIn: parent; text: card.modelData.initials; font: AppTheme.font(14, 600); color: AppTheme.onAccent }
                                    }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 2
                                        Text {
                                            Layout.fillWidth: true
                                            text: card.modelData.name
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            font: AppTheme.font(14, 600)
                                            color: AppTheme.txtPrimary
                                        }
                                        Text {
                                            objectName: "competitorChannels"
                                            text: card.modelData.channels
                                            font: AppTheme.font(12)
                                            color: AppTheme.txtSecondary
                                        }
                                    }
                                    ShellIconButton {
                                        objectName: "removeCompetitor"
                                        implicitWidth: 32
                                        implicitHeight: 32
                                        iconName: "trash"
                                        iconSize: 16
                                        iconColor: AppTheme.txtTertiary
                                        tooltip: qsTr("Remove")
                                        onTapped: {
                                            removeDialog.pendingId = card.modelData.competitorUserId
                                            removeDialog.body = root.controller.removeBody(card.modelData.competitorUserId)
                                            removeDialog.open()
                                        }
                                    }
                                }
                                Text {
                                    objectName: "competitorLabel"
                                    visible: card.modelData.label !== ""
                                    text: card.modelData.label
                                    textFormat: Text.PlainText
                                    font.italic: true
                                    font.pixelSize: 12
                                    color: AppTheme.txtSecondary
                                }
                                Flow {
                                    objectName: "competitorChips"
                                    Layout.fillWidth: true
                                    spacing: 8
                                    Repeater {
                                        model: card.modelData.accounts
                                        delegate: Rectangle {
                                            id: chip
                                            required property var modelData
                                            implicitWidth: chipRow.implicitWidth + 12
                                            implicitHeight: chipRow.implicitHeight + 6
                                            radius: 4
                                            color: Qt.alpha(chip.modelData.accent, 0.1)
                                            RowLayout {
                                                id: chipRow
                                                anchors.centerIn: parent
                                                spacing: 4
                                                Icon { name: chip.modelData.platform.toLowerCase(); size: 12; color: chip.modelData.accent }
                                                Text {
                                                    text: chip.modelData.chip
                                                    textFormat: Text.PlainText
                                                    font: AppTheme.font(12, 600)
                                                    color: chip.modelData.accent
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
