// The top bar's controls are components that the scaffold's bar instantiates; Qt 6.4 cannot do
// that for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Contacts

// "/contact-lists/:id": one list, its members paged and searched, selection mode, the people
// picker and the list's deletion. Every decision is the controller's.
RoutedPage {
    id: root
    required property ContactListDetailController controller
    background: Rectangle { color: AppTheme.bg }
    readonly property real shareUnit: (table.width - 32 - 56) / 11

    Connections {
        target: root.controller
        function onConfirmRequested(title, body, confirmLabel) {
            confirmDialog.title = title
            confirmDialog.body = body
            confirmDialog.confirmLabel = confirmLabel
            confirmDialog.open()
        }
        function onPickerChanged() {
            if (root.controller.picker && !pickerSheet.opened) pickerSheet.open()
            else if (!root.controller.picker && pickerSheet.opened) pickerSheet.close()
        }
    }

    AppScaffold {
        anchors.fill: parent
        title: root.controller.title
        showBackButton: true
        fullWidth: true
        actions: root.controller.selectionMode ? (root.controller.removing ? [ringAction] : [selectAllAction, clearAction, removeAction])
                                               : [refreshAction, deleteAction]

        Item {
            anchors.fill: parent

            CircularLoader {
                visible: root.controller.view === ContactListDetailController.Loading
                anchors.centerIn: parent
                size: 32; strokeWidth: 3; color: AppTheme.txtPrimary
            }

            ColumnLayout {
                objectName: "listError"
                visible: root.controller.view === ContactListDetailController.Error
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                spacing: 10
                Icon { Layout.alignment: Qt.AlignHCenter; name: "circleAlert"; size: 32; color: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark) }
                Text { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; text: qsTr("Failed to load list"); textFormat: Text.PlainText; color: AppTheme.txtPrimary; font: AppTheme.font(18, 600) }
                Text { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: root.controller.errorText; textFormat: Text.PlainText; color: AppTheme.txtSecondary; font: AppTheme.font(14, 400) }
            }

            ColumnLayout {
                visible: root.controller.view === ContactListDetailController.Shown
                anchors.fill: parent
                anchors.topMargin: 12
                spacing: 8

                PageSearchField {
                    id: search
                    objectName: "membersSearch"
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    hintText: qsTr("Search members\u2026")
                    onTextChanged: root.controller.setSearchText(text)
                    onCleared: root.controller.clearSearch()
                }

                ListView {
                    id: table
                    objectName: "membersTable"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    model: root.controller.membersLoading ? null : root.controller.members
                    boundsBehavior: Flickable.DragOverBounds
                    onDragEnded: if (table.contentY < table.originY - 64) root.controller.refreshMembers()
                    ScrollBar.vertical: ThinScrollBar {}
                    header: Column {
                        width: table.width
                        Item {
                            width: parent.width
                            height: headerColumn.implicitHeight + 24
                            Column {
                                id: headerColumn
                                x: 16
                                y: 8
                                width: parent.width - 32
                                spacing: 8
                                Row {
                                    width: parent.width
                                    spacing: 12
                                    Rectangle {
                                        width: 48; height: 48; radius: 24
                                        color: AppTheme.withOpacity(AppTheme.schemePrimary, 0.1)
                                        Icon { anchors.centerIn: parent; name: "list"; size: 22; color: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark) }
                                    }
                                    Column {
                                        width: parent.width - 48 - 12 - 32
                                        anchors.verticalCenter: parent.verticalCenter
                                        Text { objectName: "listName"; width: parent.width; elide: Text.ElideRight; text: root.controller.listName; textFormat: Text.PlainText; color: AppTheme.txtPrimary; font: AppTheme.font(22, 700) }
                                        Text { objectName: "listCount"; text: root.controller.memberCountText; textFormat: Text.PlainText; color: AppTheme.txtSecondary; font: AppTheme.font(14, 400) }
                                    }
                                    Icon { anchors.verticalCenter: parent.verticalCenter; name: root.controller.listPrivate ? "lock" : "globe"; size: 18; color: AppTheme.txtTertiary }
                                }
                                Text { visible: root.controller.listDescription.length > 0; width: parent.width; wrapMode: Text.Wrap; text: root.controller.listDescription; textFormat: Text.PlainText; color: AppTheme.txtPrimary; font: AppTheme.font(14, 400) }
                                Flow {
                                    width: parent.width
                                    spacing: 6
                                    Repeater {
                                        model: root.controller.listTags
                                        delegate: Rectangle {
                                            required property string modelData
                                            height: 24; width: tagLabel.implicitWidth + 16; radius: 12
                                            color: AppTheme.bgCard; border.width: 1; border.color: AppTheme.bdrLight
                                            Text { id: tagLabel; anchors.centerIn: parent; text: parent.modelData; textFormat: Text.PlainText; color: AppTheme.txtSecondary; font: AppTheme.font(12, 500) }
                                        }
                                    }
                                }
                            }
                        }
                        Item {
                            width: parent.width
                            height: 40
                            Row {
                                x: 16
                                anchors.verticalCenter: parent.verticalCenter
                                Repeater {
                                    model: [[qsTr("Name"), 3], [qsTr("Title / Organization"), 3], [qsTr("Email"), 3], [qsTr("Phone"), 2]]
                                    delegate: Text {
                                        required property var modelData
                                        width: root.shareUnit * modelData[1]
                                        text: modelData[0]
                                        textFormat: Text.PlainText
                                        color: AppTheme.txtSecondary
                                        font: AppTheme.font(14, 600)
                                    }
                                }
                            }
                            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.bdrMedium }
                        }
                        Item {
                            width: parent.width
                            height: root.controller.membersLoading ? 64 : (root.controller.members.count === 0 ? 80 : 0)
                            visible: height > 0
                            CircularLoader { anchors.centerIn: parent; visible: root.controller.membersLoading; size: 24; strokeWidth: 2; color: AppTheme.txtPrimary }
                            Text {
                                objectName: "membersEmpty"
                                anchors.centerIn: parent
                                visible: !root.controller.membersLoading
                                text: root.controller.emptyText
                                textFormat: Text.PlainText
                                color: AppTheme.txtSecondary
                                font: AppTheme.font(15, 400)
                            }
                        }
                    }
                    delegate: Rectangle {
                        id: row
                        required property int index
                        required property string name
                        required property string initial
                        required property string firstCell
                        required property string secondCell
                        required property string thirdCell
                        required property bool striped
                        required property bool last
                        required property bool selected
                        objectName: "memberRow_" + index
                        width: table.width
                        height: 52
                        color: row.striped ? AppTheme.subtleOverlay(0.04, AppTheme.isDark) : AppTheme.transparent
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.controller.tapRow(row.index)
                            onPressAndHold: root.controller.longPressRow(row.index)
                        }
                        Row {
                            x: 16
                            height: parent.height
                            Item {
                                width: root.shareUnit * 3
                                height: parent.height
                                Rectangle {
                                    id: lead
                                    width: 28; height: 28; radius: 14
                                    anchors.verticalCenter: parent.verticalCenter
                                    color: root.controller.selectionMode ? AppTheme.transparent : AppTheme.withOpacity(AppTheme.schemePrimary, 0.1)
                                    Text { anchors.centerIn: parent; visible: !root.controller.selectionMode; text: row.initial; textFormat: Text.PlainText; color: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark); font: AppTheme.font(12, 600) }
                                    Icon {
                                        objectName: "memberCheck"
                                        anchors.centerIn: parent
                                        visible: root.controller.selectionMode
                                        name: row.selected ? "squareCheck" : "square"
                                        size: 24
                                        color: row.selected ? AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark) : AppTheme.txtSecondary
                                    }
                                }
                                Text {
                                    anchors.left: lead.right; anchors.leftMargin: 10; anchors.right: parent.right; anchors.rightMargin: 8
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: row.name; textFormat: Text.PlainText; elide: Text.ElideRight
                                    color: AppTheme.txtPrimary; font: AppTheme.font(14, 500)
                                }
                            }
                            ContactsMutedCell { width: root.shareUnit * 3 - 8; anchors.verticalCenter: parent.verticalCenter; text: row.firstCell }
                            Item { width: 8; height: 1 }
                            ContactsMutedCell { width: root.shareUnit * 3 - 8; anchors.verticalCenter: parent.verticalCenter; text: row.secondCell }
                            Item { width: 8; height: 1 }
                            ContactsMutedCell { width: root.shareUnit * 2 - 8; anchors.verticalCenter: parent.verticalCenter; text: row.thirdCell }
                            Item { width: 8; height: 1 }
                            Item {
                                width: 56
                                height: parent.height
                                Icon { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; visible: root.controller.selectionMode; name: "chevronRight"; size: 18; color: AppTheme.txtTertiary }
                                ShellIconButton {
                                    objectName: "memberRemove"
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: !root.controller.selectionMode
                                    width: 36; height: 36
                                    iconName: "userMinus"; iconSize: 18; iconColor: AppTheme.criticalRed
                                    tooltip: qsTr("Remove from list")
                                    onTapped: root.controller.removeMember(row.index)
                                }
                            }
                        }
                        Rectangle { visible: !row.last; anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.bdrMedium }
                    }
                }

                PaginationFooter {
                    objectName: "membersFooter"
                    Layout.fillWidth: true
                    visible: root.controller.pageCount > 1
                    currentPage: root.controller.currentPage
                    totalPages: root.controller.pageCount
                    onPageRequested: page => root.controller.goToPage(page)
                }
            }

            Rectangle {
                objectName: "addMembersButton"
                visible: !root.controller.selectionMode && root.controller.view === ContactListDetailController.Shown
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 24
                width: 56; height: 56; radius: 28
                color: AppTheme.schemePrimary
                Icon { anchors.centerIn: parent; name: "plus"; size: 24; color: AppTheme.white }
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.controller.openPicker() }
            }
        }
    }

    ElegantRawSheet {
        id: pickerSheet
        objectName: "peoplePicker"
        backgroundColor: AppTheme.bg
        topRadius: 20
        maxWidth: 560
        onClosed: root.controller.closePicker(pickerSheet.result === true)
        onAboutToShow: pickerSheet.result = undefined
        ContactPickerView {
            width: parent.width
            height: (pickerSheet.windowHeight || 700) * 0.85
            picker: root.controller.picker
            onCancel: pickerSheet.finish(false)
            onAdd: pickerSheet.finish(true)
        }
    }

    ElegantConfirmDialog {
        id: confirmDialog
        objectName: "listConfirm"
        destructive: true
        onFinished: result => root.controller.answerConfirm(result === true)
    }

    Component { id: ringAction; Item { implicitWidth: 40; implicitHeight: 40; CircularLoader { anchors.centerIn: parent; size: 20; strokeWidth: 2; color: AppTheme.txtPrimary } } }
    Component { id: refreshAction; ShellIconButton { objectName: "listRefresh"; enabled: !root.controller.loading; width: 40; height: 40; iconName: "refresh"; iconSize: 20; iconColor: AppTheme.txtPrimary; onTapped: root.controller.reload() } }
    Component { id: deleteAction; ShellIconButton { objectName: "listDelete"; enabled: !root.controller.loading; width: 40; height: 40; iconName: "trash"; iconSize: 20; iconColor: AppTheme.warningClr; onTapped: root.controller.askDelete() } }
    Component { id: selectAllAction; ShellIconButton { objectName: "listSelectAll"; width: 40; height: 40; iconName: "squareCheck"; iconSize: 20; iconColor: AppTheme.txtPrimary; tooltip: qsTr("Select all"); onTapped: root.controller.selectAllOnPage() } }
    Component { id: clearAction; ShellIconButton { objectName: "listClearSelection"; width: 40; height: 40; iconName: "close"; iconSize: 20; iconColor: AppTheme.txtPrimary; tooltip: qsTr("Clear selection"); onTapped: root.controller.exitSelection() } }
    Component { id: removeAction; ShellIconButton { objectName: "listRemoveSelected"; width: 40; height: 40; iconName: "userMinus"; iconSize: 20; iconColor: AppTheme.criticalRed; tooltip: qsTr("Remove selected"); onTapped: root.controller.askRemoveSelected() } }
}
