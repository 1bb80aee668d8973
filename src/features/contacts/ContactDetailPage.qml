// The top bar's controls are components that the scaffold's bar instantiates; Qt 6.4 cannot do
// that for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Contacts

// "/contacts/:id": one contact, every section its record fills, and its lists. Every decision is
// the controller's.
RoutedPage {
    id: root
    required property ContactDetailController controller
    background: Rectangle { color: AppTheme.bg }

    Connections {
        target: root.controller
        function onConfirmRequested(title, body, confirmLabel, destructive) {
            confirmDialog.title = title
            confirmDialog.body = body
            confirmDialog.confirmLabel = confirmLabel
            confirmDialog.destructive = destructive
            confirmDialog.open()
        }
        function onPickerChanged() {
            if (root.controller.pickerOpen && !pickerSheet.opened) pickerSheet.open()
            else if (!root.controller.pickerOpen && pickerSheet.opened) pickerSheet.close()
        }
    }

    AppScaffold {
        anchors.fill: parent
        title: qsTr("Contact")
        showBackButton: true
        actions: root.controller.loading ? [ringAction] : (root.controller.hasContact ? [editAction, addAction, deleteAction] : [])

        Item {
            anchors.fill: parent

            Column {
                objectName: "contactSkeleton"
                visible: root.controller.view === ContactDetailController.Skeleton
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 16
                Rectangle {
                    width: parent.width
                    height: 200
                    radius: 6
                    color: AppTheme.bgCard
                    Column {
                        anchors.centerIn: parent
                        spacing: 12
                        Rectangle { width: 80; height: 80; radius: 40; color: AppTheme.shimmerBg; anchors.horizontalCenter: parent.horizontalCenter }
                        Rectangle { width: 180; height: 24; radius: 4; color: AppTheme.shimmerBg; anchors.horizontalCenter: parent.horizontalCenter }
                        Rectangle { width: 120; height: 16; radius: 4; color: AppTheme.shimmerBg; anchors.horizontalCenter: parent.horizontalCenter }
                    }
                }
                Rectangle {
                    width: parent.width
                    height: 4 * 56 + 16
                    radius: 6
                    color: AppTheme.bgCard
                    Column {
                        x: 16
                        y: 8
                        width: parent.width - 32
                        Repeater {
                            model: 4
                            delegate: Row {
                                height: 56
                                spacing: 12
                                Rectangle { width: 40; height: 40; radius: 8; color: AppTheme.shimmerBg; anchors.verticalCenter: parent.verticalCenter }
                                Column {
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 6
                                    Rectangle { width: 60; height: 12; radius: 4; color: AppTheme.shimmerBg }
                                    Rectangle { width: 320; height: 16; radius: 4; color: AppTheme.shimmerBg }
                                }
                            }
                        }
                    }
                }
            }

            ColumnLayout {
                objectName: "contactError"
                visible: root.controller.view === ContactDetailController.Error
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                spacing: 12
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    width: 64; height: 64; radius: 32
                    color: AppTheme.withOpacity(AppTheme.criticalRed, 0.1)
                    Icon { anchors.centerIn: parent; name: "circleAlert"; size: 28; color: AppTheme.criticalRed }
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("Failed to load contact")
                    textFormat: Text.PlainText
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(18, 600)
                }
                Text {
                    objectName: "contactErrorText"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: root.controller.errorText
                    textFormat: Text.PlainText
                    color: AppTheme.txtSecondary
                    font: AppTheme.font(14, 400)
                }
                PrimaryButton {
                    objectName: "contactRetry"
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("Retry")
                    iconName: "refresh"
                    onClicked: root.controller.reload()
                }
            }

            Flickable {
                id: details
                objectName: "contactDetails"
                visible: root.controller.view === ContactDetailController.Details
                anchors.fill: parent
                contentHeight: sections.implicitHeight + 48
                clip: true
                boundsBehavior: Flickable.DragOverBounds
                onDragEnded: if (details.contentY < -64) root.controller.reload()
                ScrollBar.vertical: ThinScrollBar {}

                ColumnLayout {
                    id: sections
                    x: 16
                    y: 16
                    width: details.width - 32
                    spacing: 16

                    ContactsSectionCard {
                        objectName: "contactHeader"
                        Layout.fillWidth: true
                        ColumnLayout {
                            width: parent.width
                            spacing: 8
                            Rectangle {
                                Layout.alignment: Qt.AlignHCenter
                                width: 88; height: 88; radius: 44
                                gradient: Gradient {
                                    orientation: Gradient.Horizontal
                                    GradientStop { position: 0; color: AppTheme.schemePrimary }
                                    GradientStop { position: 1; color: AppTheme.schemeSecondary }
                                }
                                Text {
                                    anchors.centerIn: parent
                                    text: root.controller.initials
                                    textFormat: Text.PlainText
                                    color: AppTheme.white
                                    font: AppTheme.font(30, 700)
                                }
                            }
                            Text {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: root.controller.name
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: AppTheme.txtPrimary
                                font: AppTheme.font(22, 700)
                            }
                            Text {
                                width: parent.width
                                visible: root.controller.displayTitle.length > 0
                                horizontalAlignment: Text.AlignHCenter
                                text: root.controller.displayTitle
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: AppTheme.txtSecondary
                                font: AppTheme.font(15, 400)
                            }
                            Rectangle {
                                Layout.alignment: Qt.AlignHCenter
                                height: 26
                                width: typeRow.implicitWidth + 20
                                radius: 13
                                color: root.controller.isPrivate ? AppTheme.bgSecondary : AppTheme.withOpacity(AppTheme.infoBlue, 0.1)
                                Row {
                                    id: typeRow
                                    anchors.centerIn: parent
                                    spacing: 6
                                    Icon {
                                        name: root.controller.isPrivate ? "lock" : "globe"
                                        size: 14
                                        color: root.controller.isPrivate ? AppTheme.txtSecondary : AppTheme.infoBlue
                                    }
                                    Text {
                                        text: root.controller.isPrivate ? qsTr("Private") : qsTr("Public")
                                        textFormat: Text.PlainText
                                        color: root.controller.isPrivate ? AppTheme.txtSecondary : AppTheme.infoBlue
                                        font: AppTheme.font(12, 600)
                                    }
                                }
                            }
                        }
                    }

                    ContactsSectionCard {
                        objectName: "contactAbout"
                        visible: root.controller.description.length > 0
                        Layout.fillWidth: true
                        heading: qsTr("About")
                        Text {
                            width: parent.width
                            text: root.controller.description
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppTheme.txtPrimary
                            font: AppTheme.font(15, 400)
                        }
                    }

                    ContactsSectionCard {
                        objectName: "contactInfo"
                        visible: root.controller.infoRows.count > 0
                        Layout.fillWidth: true
                        heading: qsTr("CONTACT INFO")
                        Repeater {
                            model: root.controller.infoRows
                            delegate: ContactDetailRow {
                                required icon
                                required label
                                required value
                                required accent
                                width: parent.width
                            }
                        }
                    }

                    ContactsSectionCard {
                        objectName: "contactAddresses"
                        visible: root.controller.addresses.count > 0
                        Layout.fillWidth: true
                        heading: qsTr("Addresses")
                        Repeater {
                            model: root.controller.addresses
                            delegate: ContactDetailRow {
                                required icon
                                required label
                                required value
                                width: parent.width
                                accent: AppTheme.schemePrimary
                            }
                        }
                    }

                    ContactsSectionCard {
                        objectName: "contactWeb"
                        visible: root.controller.webRows.count > 0
                        Layout.fillWidth: true
                        heading: qsTr("Web & Social")
                        Repeater {
                            model: root.controller.webRows
                            delegate: ContactDetailRow {
                                required icon
                                required asset
                                required label
                                required value
                                required accent
                                required secondaryAccent
                                width: parent.width
                                valueInAccent: true
                            }
                        }
                    }

                    ContactsSectionCard {
                        objectName: "contactDays"
                        visible: root.controller.specialDays.count > 0
                        Layout.fillWidth: true
                        heading: qsTr("Special Days")
                        Repeater {
                            model: root.controller.specialDays
                            delegate: ContactDetailRow {
                                required icon
                                required label
                                required value
                                required accent
                                required badge
                                required badgeSoon
                                width: parent.width
                                tileSize: 44
                                boldLabel: true
                            }
                        }
                    }

                    ContactsSectionCard {
                        objectName: "contactTags"
                        visible: root.controller.tags.length > 0
                        Layout.fillWidth: true
                        heading: qsTr("TAGS")
                        Flow {
                            width: parent.width
                            spacing: 8
                            Repeater {
                                model: root.controller.tags
                                delegate: Rectangle {
                                    required property string modelData
                                    height: 26
                                    width: tagText.implicitWidth + 20
                                    radius: 13
                                    color: AppTheme.bgSecondary
                                    border.width: 1
                                    border.color: AppTheme.bdrLight
                                    Text {
                                        id: tagText
                                        anchors.centerIn: parent
                                        text: parent.modelData
                                        textFormat: Text.PlainText
                                        color: AppTheme.txtSecondary
                                        font: AppTheme.font(12, 500)
                                    }
                                }
                            }
                        }
                    }

                    ContactsSectionCard {
                        objectName: "contactLists"
                        Layout.fillWidth: true
                        RowLayout {
                            width: parent.width
                            Text {
                                Layout.fillWidth: true
                                text: qsTr("LISTS")
                                textFormat: Text.PlainText
                                color: AppTheme.txtTertiary
                                font: AppTheme.font(12, 600, 0.6)
                            }
                            TextActionButton {
                                objectName: "contactAddToListInline"
                                text: qsTr("Add")
                                iconName: "plus"
                                onClicked: root.controller.openAddToList()
                            }
                        }
                        Flow {
                            width: parent.width
                            visible: root.controller.lists.count > 0
                            spacing: 8
                            Repeater {
                                model: root.controller.lists
                                delegate: Rectangle {
                                    id: chip
                                    required property string rowKey
                                    required property string label
                                    required property int index
                                    objectName: "listChip_" + index
                                    height: 30
                                    width: chipRow.implicitWidth + 20
                                    radius: 15
                                    color: AppTheme.withOpacity(AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark), 0.08)
                                    border.width: 0.5
                                    border.color: AppTheme.withOpacity(AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark), 0.2)
                                    Row {
                                        id: chipRow
                                        anchors.centerIn: parent
                                        spacing: 6
                                        Icon { name: "list"; size: 14; color: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark); anchors.verticalCenter: parent.verticalCenter }
                                        Text {
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: chip.label
                                            textFormat: Text.PlainText
                                            color: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark)
                                            font: AppTheme.font(13, 500)
                                        }
                                        Icon {
                                            objectName: "listChipRemove"
                                            name: "close"
                                            size: 14
                                            color: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark)
                                            anchors.verticalCenter: parent.verticalCenter
                                            MouseArea {
                                                anchors.fill: parent
                                                anchors.margins: -6
                                                cursorShape: Qt.PointingHandCursor
                                                onClicked: root.controller.askRemove(chip.rowKey, chip.label)
                                            }
                                        }
                                    }
                                }
                            }
                        }
                        Rectangle {
                            objectName: "contactNoLists"
                            visible: root.controller.lists.count === 0
                            width: parent.width
                            height: 44
                            radius: 8
                            color: AppTheme.subtleOverlay(0.04, AppTheme.isDark)
                            Row {
                                anchors.centerIn: parent
                                spacing: 8
                                Icon { name: "list"; size: 16; color: AppTheme.txtTertiary; anchors.verticalCenter: parent.verticalCenter }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: qsTr("Not in any lists yet")
                                    textFormat: Text.PlainText
                                    color: AppTheme.txtTertiary
                                    font: AppTheme.font(13, 400)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    ElegantRawSheet {
        id: pickerSheet
        objectName: "contactListPicker"
        backgroundColor: AppTheme.bg
        topRadius: 20
        maxWidth: 560
        onClosed: root.controller.dismissPick()
        ColumnLayout {
            width: parent.width
            height: Math.max(implicitHeight, (pickerSheet.windowHeight || 600) * 0.85)
            spacing: 8
            Text {
                Layout.leftMargin: 20
                Layout.topMargin: 16
                text: qsTr("Add to Lists")
                textFormat: Text.PlainText
                color: AppTheme.txtPrimary
                font: AppTheme.font(18, 600)
            }
            ListView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: root.controller.picker
                delegate: Item {
                    id: pick
                    required property int index
                    required property string label
                    required property string value
                    required property bool checked
                    objectName: "pickRow_" + index
                    width: ListView.view.width
                    height: 56
                    Row {
                        x: 20
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 12
                        Rectangle {
                            width: 20; height: 20; radius: 4
                            anchors.verticalCenter: parent.verticalCenter
                            color: pick.checked ? AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark) : AppTheme.transparent
                            border.width: pick.checked ? 0 : 1.5
                            border.color: AppTheme.bdrStrong
                            Icon { anchors.centerIn: parent; visible: pick.checked; name: "check"; size: 14; color: AppTheme.white }
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            Text { text: pick.label; textFormat: Text.PlainText; color: AppTheme.txtPrimary; font: AppTheme.font(15, 600) }
                            Text { text: pick.value; textFormat: Text.PlainText; color: AppTheme.txtSecondary; font: AppTheme.font(13, 400) }
                        }
                    }
                    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.controller.togglePick(pick.index) }
                }
            }
            PrimaryButton {
                objectName: "pickConfirm"
                Layout.fillWidth: true
                Layout.margins: 16
                text: root.controller.pickerButtonText
                onClicked: root.controller.confirmPick()
            }
        }
    }

    ElegantConfirmDialog {
        id: confirmDialog
        objectName: "contactConfirm"
        onFinished: result => root.controller.answerConfirm(result === true)
    }

    ContactsBusyDialog {
        objectName: "contactBusy"
        message: root.controller.busyMessage
    }

    Component {
        id: ringAction
        Item {
            implicitWidth: 40
            implicitHeight: 40
            CircularLoader { anchors.centerIn: parent; size: 20; strokeWidth: 2; color: AppTheme.txtPrimary }
        }
    }
    Component {
        id: editAction
        ShellIconButton {
            objectName: "contactEdit"
            width: 40; height: 40
            iconName: "pencil"; iconSize: 20; iconColor: AppTheme.txtPrimary
            tooltip: qsTr("Edit")
            onTapped: root.controller.edit()
        }
    }
    Component {
        id: addAction
        ShellIconButton {
            objectName: "contactAddToList"
            width: 40; height: 40
            iconName: "list"; iconSize: 20; iconColor: AppTheme.txtPrimary
            tooltip: qsTr("Add to list")
            onTapped: root.controller.openAddToList()
        }
    }
    Component {
        id: deleteAction
        ShellIconButton {
            objectName: "contactDelete"
            width: 40; height: 40
            iconName: "trash"; iconSize: 20; iconColor: AppTheme.warningClr
            tooltip: qsTr("Delete")
            onTapped: root.controller.askDelete()
        }
    }
}
