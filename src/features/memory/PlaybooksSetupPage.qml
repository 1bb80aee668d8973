// The scaffold instantiates components of this file outside its creation context, which Qt 6.4
// refuses for bound components, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Memory

// "/profile/playbooks": the rules I follow, in six sections, searched and filtered, a rule edited
// in place or removed. Every decision is the controller's.
RoutedPage {
    id: root
    objectName: "playbooksSetupPage"
    background: Rectangle { color: AppTheme.bg }
    required property PlaybooksSetupController controller
    property string pendingRemoval

    AppScaffold {
        anchors.fill: parent
        title: qsTr("What I know about you")
        showBackButton: true
        fullWidth: true

        ListView {
            id: list
            objectName: "playbooksList"
            anchors.fill: parent
            anchors.margins: 16
            clip: true
            // No current row: the list would hand it the focus, away from the search field.
            currentIndex: -1
            // A row that goes is kept for the next that comes: a search that swaps the rules in
            // view rebinds rows instead of making them anew.
            reuseItems: true
            boundsBehavior: Flickable.DragOverBounds
            onDragEnded: if (contentY < originY - 64) root.controller.reload()
            // Section headers and the open sections' rules, one row each: only the rows in view
            // are made, and a search keeps the rows that still match.
            model: root.controller.rows
            header: ColumnLayout {
                width: list.width
                spacing: 12
                PageIntroCard {
                    Layout.fillWidth: true
                    pageKey: "profile.playbooks"
                    eyebrow: qsTr("What are")
                    title: qsTr("Playbooks")
                    description: qsTr("Playbooks and preferences I follow across our conversations. Things you'd tell a new EA on day one.")
                    example: qsTr("\u201CNever schedule meetings before 11am\u201D or \u201CNever quote prices to vendors I haven't worked with before.\u201D")
                }
                ElegantListControls {
                    objectName: "playbooksControls"
                    visible: root.controller.showsHeader
                    Layout.fillWidth: true
                    searchEnabled: true
                    searchHint: qsTr("Search playbooks")
                    onSearchTextChanged: root.controller.setSearchText(searchText)
                    filters: [
                        ListControlsDropdown {
                            label: root.controller.categoryLabel
                            items: root.controller.categoryItems
                            onSelected: value => root.controller.setCategory(String(value))
                        }
                    ]
                    actions: [
                        TextActionButton {
                            objectName: "playbooksBrowseLibrary"
                            text: qsTr("Browse library")
                            iconName: "library"
                            onClicked: root.controller.openLibrary()
                        }
                    ]
                    primaryAction: PrimaryButton {
                        objectName: "playbooksNew"
                        text: qsTr("New playbook")
                        onClicked: root.controller.newPlaybook()
                    }
                }
                // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                // their next pass, and a resize before it would reach the deleted ones. Its items keep
                // the whole sizes, rounded up, that the layout gave them.
                Column {
                    id: placeholdersColumn
                    Layout.fillWidth: true
                    visible: placeholdersRepeater.count > 0
                    spacing: 12
                    Repeater {
                        id: placeholdersRepeater
                        model: root.controller.view === PageView.Loading ? 4 : 0
                        delegate: ShimmerListItem {
                            width: placeholdersColumn.width
                            height: Math.ceil(implicitHeight)
                            lineCount: 3
                        }
                    }
                }
                ElegantCard {
                    objectName: "playbooksError"
                    visible: root.controller.view === PageView.Error
                    Layout.fillWidth: true
                    padding: 16
                    RowLayout {
                        width: parent.width
                        Icon { name: "circleAlert"; size: 18; color: AppTheme.accent }
                        Text {
                            Layout.fillWidth: true
                            text: root.controller.errorText.length > 0 ? root.controller.errorText : qsTr("Something went wrong.")
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: AppTheme.font(14)
                            color: AppTheme.txtPrimary
                        }
                    }
                }
                ElegantCard {
                    objectName: "playbooksEmpty"
                    visible: root.controller.view === PageView.Empty
                    Layout.fillWidth: true
                    padding: 20
                    ColumnLayout {
                        width: parent.width
                        spacing: 10
                        Icon { name: "bookOpen"; size: 24; color: AppTheme.accent }
                        Text {
                            text: qsTr("I haven't learned any playbooks yet")
                            textFormat: Text.PlainText
                            font: AppTheme.font(16, 600)
                            color: AppTheme.txtPrimary
                        }
                        Text {
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            text: qsTr("I'll capture playbooks as you tell me things, like \"I prefer email over Slack\" or \"Never schedule before 10 AM\". Or tap below and tell me one now.")
                            textFormat: Text.PlainText
                            font: AppTheme.font(13)
                            color: AppTheme.txtSecondary
                        }
                        PrimaryButton {
                            text: qsTr("Add a playbook")
                            onClicked: root.controller.newPlaybook()
                        }
                        TextActionButton {
                            text: qsTr("Browse the playbook library")
                            onClicked: root.controller.openLibrary()
                        }
                    }
                }
                Text {
                    objectName: "playbooksNoMatch"
                    visible: root.controller.view === PageView.Ready && root.controller.noMatch
                    Layout.fillWidth: true
                    Layout.topMargin: 24
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("No playbooks match your search or filter.")
                    textFormat: Text.PlainText
                    font: AppTheme.font(14)
                    color: AppTheme.txtSecondary
                }
            }
            delegate: Loader {
                id: entry
                required property int index
                required property bool header
                required property var section
                required property var row
                required property bool lastInSection
                width: list.width
                sourceComponent: entry.header ? sectionHeader : ruleRow

                // A section's header: its title, the neutral count chip and the chevron, on the top of the
                // section's card (the whole card while it is closed), 12 below what comes before.
                Component {
                    id: sectionHeader
                    Item {
                        objectName: "playbooksSection_" + entry.section.key
                        implicitHeight: 60
                        RoundedBox {
                            y: 12
                            width: parent.width
                            height: 48
                            color: AppTheme.bgCard
                            topLeftRadius: 6
                            topRightRadius: 6
                            bottomLeftRadius: entry.lastInSection ? 6 : 0
                            bottomRightRadius: entry.lastInSection ? 6 : 0
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 16
                                anchors.rightMargin: 16
                                spacing: 8
                                Text {
                                    text: entry.section.title
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(16, 600)
                                    color: AppTheme.txtPrimary
                                }
                                ElegantToneChip { label: String(entry.section.count) }
                                Item { Layout.fillWidth: true }
                                Icon { name: entry.section.expanded ? "chevronUp" : "chevronDown"; size: 16; color: AppTheme.txtSecondary }
                            }
                            MouseArea {
                                objectName: "playbooksSectionHeader"
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.controller.toggleSection(entry.section.key)
                            }
                        }
                    }
                }

                // A rule under its section's header, on the section's card; the last one closes the card.
                Component {
                    id: ruleRow
                    RoundedBox {
                        color: AppTheme.bgCard
                        bottomLeftRadius: entry.lastInSection ? 6 : 0
                        bottomRightRadius: entry.lastInSection ? 6 : 0
                        implicitHeight: row.implicitHeight
                        ColumnLayout {
                            id: row
                            readonly property var modelData: entry.row
                            objectName: "playbookRow_" + row.modelData.noteId
                            x: 16
                            width: parent.width - 32
                            spacing: 6
                            ElegantDivider { Layout.fillWidth: true }
                            // The editor in place of the row, made only while the rule is edited.
                            Loader {
                                active: row.modelData.editing
                                visible: active
                                Layout.fillWidth: true
                                Layout.bottomMargin: 12
                                Layout.preferredHeight: item ? (item as Item).implicitHeight : 0
                                sourceComponent: ColumnLayout {
                                    TextArea {
                                        objectName: "playbookEditor"
                                        Layout.fillWidth: true
                                        Layout.minimumHeight: 56
                                        wrapMode: TextArea.Wrap
                                        color: AppTheme.txtPrimary
                                        placeholderTextColor: AppTheme.txtTertiary
                                        placeholderText: qsTr("Keep it short and durable.")
                                        enabled: !root.controller.saving
                                        text: row.modelData.editing ? root.controller.editText : ""
                                        onTextChanged: if (row.modelData.editing && text !== root.controller.editText) root.controller.editText = text
                                    }
                                    RowLayout {
                                        Layout.alignment: Qt.AlignRight
                                        TextActionButton {
                                            text: qsTr("Cancel")
                                            enabled: !root.controller.saving
                                            onClicked: root.controller.cancelEditing()
                                        }
                                        PrimaryButton {
                                            objectName: "playbookSave"
                                            text: root.controller.saving ? "" : qsTr("Save")
                                            enabled: !root.controller.saving
                                            onClicked: root.controller.saveEdit()
                                            CircularLoader {
                                                anchors.centerIn: parent
                                                visible: root.controller.saving
                                                size: 14
                                                color: AppTheme.onAccent
                                            }
                                        }
                                    }
                                }
                            }
                            RowLayout {
                                visible: !row.modelData.editing
                                Layout.fillWidth: true
                                Layout.bottomMargin: 12
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 4
                                    Loader {
                                        Layout.fillWidth: true
                                        Layout.preferredHeight: item ? (item as Item).implicitHeight : 0
                                        active: row.modelData.chaptered
                                        sourceComponent: PlaybookChaptersView { text: row.modelData.content }
                                    }
                                    Text {
                                        objectName: "playbookText"
                                        visible: !row.modelData.chaptered
                                        Layout.fillWidth: true
                                        // A hidden text is laid out all the same: a chaptered rule's shows nothing.
                                        text: row.modelData.chaptered ? "" : row.modelData.text
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        font: AppTheme.font(14)
                                        color: AppTheme.txtPrimary
                                        MouseArea {
                                            anchors.fill: parent
                                            onClicked: root.controller.startEditing(row.modelData.noteId)
                                        }
                                    }
                                    Text {
                                        objectName: "playbookValidity"
                                        visible: row.modelData.validity.length > 0
                                        text: row.modelData.validity
                                        textFormat: Text.PlainText
                                        font: AppTheme.font(12, 300)
                                        color: AppTheme.txtTertiary
                                    }
                                    Flow {
                                        Layout.fillWidth: true
                                        spacing: 6
                                        Repeater {
                                            model: row.modelData.platforms
                                            delegate: ElegantToneChip {
                                                required property string modelData
                                                label: modelData
                                            }
                                        }
                                        ElegantToneChip {
                                            visible: row.modelData.subjectLabel.length > 0
                                            label: row.modelData.subjectLabel
                                        }
                                    }
                                }
                                ShellIconButton {
                                    id: more
                                    objectName: "playbookMore"
                                    Layout.alignment: Qt.AlignTop
                                    iconName: "moreVertical"
                                    iconSize: 16
                                    tooltip: qsTr("More")
                                    onTapped: rowMenu.show()
                                }
                                ElegantPopup {
                                    id: rowMenu
                                    anchorItem: more
                                    align: PopupAlign.End
                                    items: [
                                        { value: "edit", label: qsTr("Edit") },
                                        { value: "delete", label: qsTr("Remove this playbook"), destructive: true }
                                    ]
                                    onSelected: value => {
                                        if (value === "edit") root.controller.startEditing(row.modelData.noteId)
                                        else {
                                            root.pendingRemoval = row.modelData.noteId
                                            removeDialog.open()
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

    ElegantConfirmDialog {
        id: removeDialog
        objectName: "playbookRemoveDialog"
        title: qsTr("Remove this playbook?")
        body: qsTr("I won't honor this anymore. You can teach me again later.")
        confirmLabel: qsTr("Remove")
        destructive: true
        onFinished: result => {
            if (result === true) root.controller.deleteConfirmed(root.pendingRemoval)
            root.pendingRemoval = ""
        }
    }
}
