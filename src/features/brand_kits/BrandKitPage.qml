// The list frame instantiates the rows' component outside this file's creation context, which
// Qt 6.4 cannot do for a bound component, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.BrandKits

// "/profile/brand-kit": the user's brand kits as cards that open into their editors, the new-kit
// form, the kit menu (edit, set as default, remove) and the questions before closing or leaving
// with unsaved edits. Every decision is the controller's.
RoutedPage {
    id: root
    objectName: "brandKitPage"
    background: Rectangle { color: AppTheme.bg }

    required property BrandKitPageController controller

    Component.onCompleted: root.controller.start()
    Connections {
        target: root.controller
        function onCollapseQuestionRequested() { collapseDialog.open() }
        function onLeaveQuestionRequested() { leaveDialog.open() }
        function onDeleteQuestionRequested(title, body) {
            deleteDialog.title = title
            deleteDialog.body = body
            deleteDialog.open()
        }
    }

    readonly property var cards: root.controller.cards
    // The rows of the list: the kit cards, the new-kit card, the add button; or the empty card.
    readonly property int rowCount: root.controller.showsEmpty ? 1
                                    : root.cards.length + (root.controller.newFormOpen ? 1 : 0) + (root.controller.showsAddButton ? 1 : 0)

    SetupListPage {
        id: frame
        anchors.fill: parent
        title: qsTr("Brand Kit")
        introPageKey: "brand-kit"
        introEyebrow: qsTr("What is a")
        introTitle: qsTr("Brand Kit")
        introDescription: qsTr("Your logo, colors, and templates, so everything Trevik creates looks like you. Add a kit for each brand or product line you run, and mark one as your default.")
        introExample: qsTr("Your letterhead for proposals, your deck template for pitches.")
        isLoading: root.controller.loading
        errorText: root.controller.errorText.length > 0 ? root.controller.errorText : undefined
        itemCount: root.rowCount
        onRefreshRequested: root.controller.refresh()
        onBackRequested: root.controller.back()
        rowDelegate: Item {
            id: row
            required property int index
            width: ListView.view ? ListView.view.width : 0
            height: rowLoader.item ? (rowLoader.item as Item).implicitHeight + 12 : 0
            readonly property string kind: root.controller.showsEmpty ? "empty"
                                           : row.index < root.cards.length ? "kit"
                                           : (row.index === root.cards.length && root.controller.newFormOpen) ? "new" : "add"
            Loader {
                id: rowLoader
                width: row.width
                sourceComponent: row.kind === "kit" ? kitCard : row.kind === "new" ? newCard : row.kind === "add" ? addButton : emptyCard
                onLoaded: if (row.kind === "kit") item.card = Qt.binding(() => root.cards[row.index])
            }
        }
    }

    Component {
        id: kitCard
        ElegantCard {
            id: card
            property var card: ({})
            objectName: "brandKitCard-" + (card.card.id || "")
            width: parent ? parent.width : 0
            padding: 16
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 12
                Item {
                    Layout.fillWidth: true
                    implicitHeight: header.implicitHeight
                // A tap anywhere on the header opens or closes the card; the menu button above it
                // takes its own taps.
                MouseArea {
                    objectName: "brandKitHeader"
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.controller.toggleExpand(card.card.id)
                }
                RowLayout {
                    id: header
                    anchors.fill: parent
                    spacing: 8
                    Text {
                        id: kitName
                        objectName: "brandKitName"
                        Layout.fillWidth: true
                        text: card.card.name || ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: AppTheme.font(16, 600)
                        color: AppTheme.txtPrimary
                        HoverHandler { id: nameHover }
                        ToolTip.visible: nameHover.hovered && kitName.truncated
                        ToolTip.delay: 500
                        ToolTip.text: kitName.text
                    }
                    ElegantToneChip {
                        objectName: "brandKitDefaultChip-" + (card.card.id || "")
                        visible: card.card.isDefault === true
                        label: qsTr("Default")
                        tone: ElegantTone.Neutral
                    }
                    ShellIconButton {
                        id: moreButton
                        objectName: "brandKitMore-" + (card.card.id || "")
                        visible: root.controller.canManage
                        width: 36
                        height: 36
                        iconName: "moreVertical"
                        iconSize: 18
                        iconColor: AppTheme.txtSecondary
                        tooltip: qsTr("More")
                        onTapped: kitMenu.show()
                    }
                    Icon {
                        objectName: "brandKitChevron"
                        name: card.card.expanded ? "chevronUp" : "chevronDown"
                        size: 18
                        color: AppTheme.txtSecondary
                    }
                    ElegantPopup {
                        id: kitMenu
                        objectName: "brandKitMenu"
                        anchorItem: moreButton
                        align: PopupAlign.End
                        rowHeight: 44
                        items: card.card.isDefault
                               ? [{ "value": "edit", "label": qsTr("Edit"), "icon": "pencil" },
                                  { "value": "delete", "label": qsTr("Remove"), "icon": "trash", "destructive": true }]
                               : [{ "value": "edit", "label": qsTr("Edit"), "icon": "pencil" },
                                  { "value": "setDefault", "label": qsTr("Set as default"), "icon": "star" },
                                  { "value": "delete", "label": qsTr("Remove"), "icon": "trash", "destructive": true }]
                        onSelected: value => {
                            if (value === "edit") root.controller.edit(card.card.id)
                            else if (value === "setDefault") root.controller.setDefault(card.card.id)
                            else if (value === "delete") root.controller.deleteKit(card.card.id)
                        }
                    }
                }
                }
                Rectangle {
                    visible: card.card.expanded === true
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: AppTheme.bdrNeutral
                }
                BrandKitEditorForm {
                    objectName: "editor-" + (card.card.id || "")
                    visible: card.card.expanded === true && card.card.editor !== null
                    Layout.fillWidth: true
                    editor: card.card.editor
                    onSaveRequested: root.controller.save(card.card.id)
                    onCancelRequested: root.controller.cancelEdit(card.card.id)
                }
            }
        }
    }

    Component {
        id: newCard
        ElegantCard {
            objectName: "brandKitNewCard"
            width: parent ? parent.width : 0
            padding: 16
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 12
                Text {
                    text: qsTr("New brand kit")
                    font: AppTheme.font(16, 600)
                    color: AppTheme.accent
                }
                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTheme.bdrNeutral }
                BrandKitEditorForm {
                    objectName: "editor-_new"
                    Layout.fillWidth: true
                    editor: root.controller.newEditor
                    onSaveRequested: root.controller.save("_new")
                    onCancelRequested: root.controller.closeNewForm()
                }
            }
        }
    }

    Component {
        id: addButton
        Item {
            implicitHeight: add.implicitHeight
            width: parent ? parent.width : 0
            PrimaryButton {
                id: add
                objectName: "brandKitAdd"
                text: qsTr("Add brand kit")
                iconName: "plus"
                onClicked: root.controller.openNewForm()
            }
        }
    }

    Component {
        id: emptyCard
        ElegantCard {
            objectName: "brandKitEmpty"
            width: parent ? parent.width : 0
            padding: 20
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                Text {
                    text: qsTr("No brand kits yet")
                    font: AppTheme.font(16, 600)
                    color: AppTheme.txtPrimary
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Add your first kit and Trevik will use it whenever it creates something on your behalf.")
                    wrapMode: Text.Wrap
                    font: AppTheme.bodyMedium
                    color: AppTheme.txtSecondary
                }
                PrimaryButton {
                    objectName: "brandKitEmptyAdd"
                    visible: root.controller.canManage
                    Layout.topMargin: 8
                    text: qsTr("Add brand kit")
                    iconName: "plus"
                    onClicked: root.controller.openNewForm()
                }
            }
        }
    }

    ElegantUnsavedChangesDialog {
        id: collapseDialog
        objectName: "brandKitCollapseDialog"
        title: qsTr("Unsaved changes")
        body: qsTr("Save your changes to this brand kit before closing it?")
        onFinished: choice => root.controller.answerCollapse(choice === undefined ? -1 : choice)
    }
    ElegantUnsavedChangesDialog {
        id: leaveDialog
        objectName: "brandKitLeaveDialog"
        title: qsTr("Unsaved changes")
        body: qsTr("Save your brand kit changes before leaving?")
        onFinished: choice => root.controller.answerLeave(choice === undefined ? -1 : choice)
    }
    ElegantConfirmDialog {
        id: deleteDialog
        objectName: "brandKitDeleteDialog"
        confirmLabel: qsTr("Remove")
        cancelLabel: qsTr("Cancel")
        destructive: true
        onFinished: result => root.controller.answerDelete(result === true)
    }
}
