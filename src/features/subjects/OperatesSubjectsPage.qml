// The top bar's reload control and the dialogs' fields are made outside this file's creation
// context (the scaffold's bar, popups), so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Subjects

// "/profile/operates-subjects" ("What you run"): the subjects grouped by category, renamed in
// place, removed after a confirmation, and added through the name dialog or the catalogue
// picker. Everything it decides lives in the controller and the two dialog models.
RoutedPage {
    id: root
    objectName: "operatesSubjectsPage"
    required property OperatesSubjectsController controller
    background: Rectangle { color: AppTheme.bg }

    // One subject: its name, or the inline rename field while editing.
    component SubjectRow: Rectangle {
        id: row
        required property string subjectId
        required property string subjectName
        property bool editing: false
        objectName: row.subjectId.length > 0 ? "subjectRow-" + row.subjectId : ""
        implicitHeight: 56
        radius: 8
        color: AppTheme.bgCard
        border.color: AppTheme.dividerClr
        // A renamed subject shows its new name unless the user is typing in the row.
        onSubjectNameChanged: if (!row.editing) field.text = row.subjectName
        function save() {
            row.editing = false
            root.controller.rename(row.subjectId, field.text)
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 8
            spacing: 4
            Label {
                objectName: "subjectName"
                visible: !row.editing
                Layout.fillWidth: true
                text: row.subjectName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: AppTheme.font(15, 500)
                color: AppTheme.txtPrimary
            }
            TextField {
                id: field
                objectName: "renameField"
                visible: row.editing
                Layout.fillWidth: true
                text: row.subjectName
                // In the name's own place and type, underlined while it is edited.
                leftPadding: 0
                rightPadding: 0
                font: AppTheme.font(15, 500)
                color: AppTheme.txtPrimary
                selectByMouse: true
                selectionColor: AppTheme.withOpacity(AppTheme.accent, 0.3)
                background: Rectangle {
                    y: parent.height - 2
                    width: parent.width
                    height: 1.5
                    color: AppTheme.accent
                }
                onAccepted: row.save()
            }
            ShellIconButton {
                objectName: row.editing ? "saveRename" : "startRename"
                implicitWidth: 36
                implicitHeight: 36
                iconName: row.editing ? "check" : "pencil"
                iconSize: 18
                tooltip: row.editing ? qsTr("Save") : qsTr("Rename")
                onTapped: {
                    if (row.editing) {
                        row.save()
                    } else {
                        row.editing = true
                        field.forceActiveFocus()
                    }
                }
            }
            ShellIconButton {
                objectName: row.editing ? "cancelRename" : "removeSubject"
                implicitWidth: 36
                implicitHeight: 36
                iconName: row.editing ? "close" : "trash"
                iconSize: 18
                tooltip: row.editing ? qsTr("Cancel") : qsTr("Remove")
                onTapped: {
                    if (row.editing) {
                        row.editing = false
                        field.text = row.subjectName
                    } else {
                        removeDialog.pendingId = row.subjectId
                        removeDialog.title = root.controller.removeTitle(row.subjectName)
                        removeDialog.open()
                    }
                }
            }
        }
    }

    ElegantConfirmDialog {
        id: removeDialog
        objectName: "removeSubjectDialog"
        property string pendingId
        body: qsTr("I'll stop watching this for you. You can add it back any time.")
        confirmLabel: qsTr("Remove")
        cancelLabel: qsTr("Keep it")
        destructive: true
        onFinished: result => { if (result === true) root.controller.remove(removeDialog.pendingId) }
    }

    // The name dialog of every category but constituencies.
    Popup {
        id: nameDialog
        objectName: "nameDialog"
        readonly property DiscoveredAddDialogModel model: root.controller.nameDialog
        visible: model !== null
        modal: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        anchors.centerIn: Overlay.overlay
        padding: 24
        Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.35) }
        background: Rectangle { color: AppTheme.bgCard; radius: 12 }
        onClosed: if (nameDialog.model !== null) root.controller.closeDialog()
        onOpened: nameField.editor.forceActiveFocus()
        contentItem: ColumnLayout {
            spacing: 16
            Label {
                objectName: "nameDialogTitle"
                text: nameDialog.model ? nameDialog.model.title : ""
                font: AppTheme.font(18, 600)
                color: AppTheme.txtPrimary
            }
            ElegantTextField {
                id: nameField
                objectName: "nameDialogField"
                Layout.preferredWidth: 360
                hint: nameDialog.model ? nameDialog.model.hint : ""
                autofocus: true
                onFieldSubmitted: value => nameDialog.model.submit(value)
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 8
                TextActionButton {
                    objectName: "nameDialogCancel"
                    text: qsTr("Cancel")
                    enabled: nameDialog.model !== null && !nameDialog.model.adding
                    onClicked: root.controller.closeDialog()
                }
                PrimaryButton {
                    objectName: "nameDialogAdd"
                    text: nameDialog.model && nameDialog.model.adding ? qsTr("Adding\u2026") : qsTr("Add")
                    enabled: nameDialog.model !== null && !nameDialog.model.adding
                    onClicked: nameDialog.model.submit(nameField.text)
                }
            }
        }
    }

    // The constituency picker: the catalogue search, or the custom entry.
    Popup {
        id: picker
        objectName: "pickerDialog"
        readonly property CanonicalPickerModel model: root.controller.picker
        visible: model !== null
        modal: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        anchors.centerIn: Overlay.overlay
        padding: 24
        Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.35) }
        background: Rectangle { color: AppTheme.bgCard; radius: 12 }
        onClosed: if (picker.model !== null) root.controller.closeDialog()
        contentItem: ColumnLayout {
            spacing: 12
            Label {
                objectName: "pickerTitle"
                text: picker.model ? picker.model.title : ""
                font: AppTheme.font(18, 600)
                color: AppTheme.txtPrimary
            }
            Item {
                Layout.preferredWidth: 480
                Layout.preferredHeight: 480
                ColumnLayout {
                    anchors.fill: parent
                    visible: picker.model !== null && !picker.model.customMode
                    spacing: 12
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        ElegantDropdownButton {
                            id: countryButton
                            objectName: "pickerCountry"
                            readonly property bool us: picker.model !== null && picker.model.country === "US"
                            Layout.preferredWidth: 120
                            Layout.alignment: Qt.AlignTop
                            implicitHeight: 49
                            radius: 8
                            label: countryButton.us ? qsTr("USA") : qsTr("India")
                            onTapped: countryMenu.open()
                            Popup {
                                id: countryMenu
                                objectName: "pickerCountryMenu"
                                y: countryButton.height + 4
                                padding: 0
                                modal: true
                                background: null
                                ElegantPopupMenu {
                                    menuWidth: 160
                                    items: [{ value: "IN", label: qsTr("India"), selected: !countryButton.us },
                                            { value: "US", label: qsTr("USA"), selected: countryButton.us }]
                                    onRowTapped: value => {
                                        countryMenu.close()
                                        picker.model.setCountry(value)
                                    }
                                }
                            }
                        }
                        ElegantTextField {
                            id: stateField
                            objectName: "pickerState"
                            Layout.fillWidth: true
                            hint: qsTr("State (optional)")
                            onFieldSubmitted: value => picker.model.submitState(value)
                        }
                        ElegantTextField {
                            id: levelField
                            objectName: "pickerLevel"
                            Layout.fillWidth: true
                            hint: qsTr("Level (optional)")
                            onFieldSubmitted: value => picker.model.submitLevel(value)
                        }
                    }
                    // A country chosen clears both filters; the fields follow.
                    Connections {
                        target: picker.model
                        function onChanged() {
                            if (picker.model.stateFilter === "" && stateField.text.trim() !== "" && !stateField.editor.activeFocus) stateField.text = ""
                            if (picker.model.levelFilter === "" && levelField.text.trim() !== "" && !levelField.editor.activeFocus) levelField.text = ""
                        }
                    }
                    ElegantTextField {
                        objectName: "pickerSearch"
                        Layout.fillWidth: true
                        hint: qsTr("Search by name")
                        suffix: Icon { name: "search"; size: 18; color: AppTheme.txtTertiary }
                        onTextEdited: value => picker.model.setSearchText(value)
                    }
                    BusyIndicator {
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: 24
                        implicitHeight: 24
                        visible: picker.model !== null && picker.model.searching
                        running: visible
                    }
                    Label {
                        objectName: "pickerNoMatch"
                        visible: picker.model !== null && !picker.model.searching && picker.model.results.length === 0
                        text: qsTr("No matches yet \u2014 try a different state or term.")
                        color: AppTheme.txtSecondary
                    }
                    ListView {
                        objectName: "pickerResults"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        clip: true
                        model: picker.model ? picker.model.results : []
                        delegate: ItemDelegate {
                            id: result
                            required property var modelData
                            objectName: "pickerResult-" + result.modelData.id
                            width: ListView.view.width
                            contentItem: ColumnLayout {
                                spacing: 2
                                Label { text: result.modelData.name; textFormat: Text.PlainText; font: AppTheme.font(15, 500); color: AppTheme.txtPrimary }
                                Label {
                                    visible: result.modelData.subtitle.length > 0
                                    text: result.modelData.subtitle
                                    textFormat: Text.PlainText
                                    color: AppTheme.txtTertiary
                                    font: AppTheme.font(12, 400)
                                }
                            }
                            onClicked: picker.model.pick(result.modelData.id)
                        }
                    }
                }
                ColumnLayout {
                    anchors.fill: parent
                    visible: picker.model !== null && picker.model.customMode
                    spacing: 12
                    Label {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: qsTr("I'll watch this as a custom constituency. You can rename it any time.")
                        color: AppTheme.txtSecondary
                    }
                    ElegantTextField {
                        id: customField
                        objectName: "pickerCustomName"
                        Layout.fillWidth: true
                        label: qsTr("Constituency name")
                        text: picker.model ? picker.model.customName : ""
                        onTextEdited: value => { picker.model.customName = value }
                        onFieldSubmitted: picker.model.submitCustom()
                        onVisibleChanged: if (visible) customField.editor.forceActiveFocus()
                    }
                    TextActionButton {
                        objectName: "pickerBackToSearch"
                        text: qsTr("Back to search")
                        onClicked: picker.model.customMode = false
                    }
                    Item { Layout.fillHeight: true }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                TextActionButton {
                    objectName: "pickerAddCustom"
                    visible: picker.model !== null && !picker.model.customMode
                    text: qsTr("Don't see it? Add custom")
                    textColor: AppTheme.accent
                    onClicked: picker.model.customMode = true
                }
                Item { Layout.fillWidth: true }
                TextActionButton {
                    objectName: "pickerCancel"
                    text: qsTr("Cancel")
                    enabled: picker.model !== null && !picker.model.adding
                    onClicked: root.controller.closeDialog()
                }
                PrimaryButton {
                    objectName: "pickerCustomAdd"
                    visible: picker.model !== null && picker.model.customMode
                    text: picker.model && picker.model.adding ? qsTr("Adding\u2026") : qsTr("Add")
                    enabled: picker.model !== null && !picker.model.adding
                    onClicked: picker.model.submitCustom()
                }
            }
        }
    }

    Component {
        id: reloadAction
        ShellIconButton {
            objectName: "operatesReload"
            implicitWidth: 40
            implicitHeight: 40
            enabled: !root.controller.loading
            iconName: "refresh"
            iconSize: 20
            iconColor: enabled ? AppTheme.txtPrimary : AppTheme.txtTertiary
            tooltip: qsTr("Reload")
            onTapped: root.controller.reload()
        }
    }

    AppScaffold {
        anchors.fill: parent
        title: qsTr("What you run")
        showBackButton: true
        actions: [reloadAction]

        Flickable {
            anchors.fill: parent
            contentHeight: body.implicitHeight + 48
            clip: true
            ColumnLayout {
                id: body
                x: 24
                y: 24
                width: parent.width - 48
                spacing: 0
                PageIntroCard {
                    Layout.fillWidth: true
                    Layout.bottomMargin: 16
                    pageKey: "profile.operates-subjects"
                    title: qsTr("What you run")
                    description: qsTr("The things you actually run \u2014 your business, your campaign, your branches, your farms. I narrow everything I do to whichever one you tell me to focus on.")
                    example: qsTr("a clothing shop in T. Nagar + an online store, OR a poultry farm in Rajahmundry + a contract-farming network.")
                }
                ColumnLayout {
                    objectName: "operatesPlaceholders"
                    visible: root.controller.loading
                    Layout.fillWidth: true
                    spacing: 12
                    Repeater {
                        model: 3
                        delegate: Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: 64
                            radius: 6
                            color: AppTheme.bgSecondary
                        }
                    }
                }
                ColumnLayout {
                    objectName: "operatesEmpty"
                    visible: !root.controller.loading && root.controller.empty
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: 480
                    Layout.topMargin: 32
                    spacing: 16
                    Label {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: qsTr("Tell me what you run and I'll watch each one for you.")
                        color: AppTheme.txtSecondary
                    }
                    PrimaryButton {
                        objectName: "operatesEmptyAdd"
                        Layout.alignment: Qt.AlignHCenter
                        text: qsTr("Add")
                        onClicked: root.controller.openAdd("")
                    }
                }
                // A column, not a layout: Qt 6.4's layouts keep the items they laid out until their
                // next pass, and a resize before it would reach the deleted ones. Its items keep the
                // whole sizes, rounded up, that the layout gave them.
                Column {
                    id: operatesRows
                    objectName: "operatesList"
                    visible: !root.controller.loading
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: root.controller.rows
                        delegate: Item {
                            id: entry
                            required property int kind
                            required property string subjectId
                            required property string text
                            required property string category
                            required property bool lastInGroup
                            width: operatesRows.width
                            // The last row of a group keeps twelve pixels under it.
                            height: implicitHeight + (entry.lastInGroup ? 12 : 0)
                            implicitHeight: entry.kind === WhatYouRunRowsModel.Heading ? heading.implicitHeight
                                          : entry.kind === WhatYouRunRowsModel.Subject ? subjectRow.implicitHeight
                                          : addAnother.implicitHeight
                            Label {
                                id: heading
                                objectName: entry.kind === WhatYouRunRowsModel.Heading ? "groupLabel-" + entry.category : ""
                                visible: entry.kind === WhatYouRunRowsModel.Heading
                                text: entry.text
                                font: AppTheme.font(12, 600, 1.0)
                                color: AppTheme.txtSecondary
                            }
                            SubjectRow {
                                id: subjectRow
                                visible: entry.kind === WhatYouRunRowsModel.Subject
                                width: entry.width
                                subjectId: entry.subjectId
                                subjectName: entry.text
                            }
                            TextActionButton {
                                id: addAnother
                                objectName: entry.kind === WhatYouRunRowsModel.AddAnother ? "addAnother-" + entry.category : ""
                                visible: entry.kind === WhatYouRunRowsModel.AddAnother
                                iconName: "plus"
                                text: entry.text
                                textColor: AppTheme.accent
                                onClicked: root.controller.openAdd(entry.category)
                            }
                        }
                    }
                }
            }
        }
    }
}
