// The add dialog's fields are made inside a popup, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Subjects

// The competitors block of the leader's profile pages: every tracked handle as a row with its
// platform, removed after a confirmation, and a small dialog that adds one handle. Its rows
// are not tappable; the fuller competitors page is "/profile/competitors".
ColumnLayout {
    id: root
    objectName: "competitorsSection"
    required property CompetitorsSectionModel model
    readonly property bool expanded: ShellNav.isExpanded(root.Window.window ? root.Window.window.width : root.width)
    spacing: 12
    Component.onCompleted: root.model.load()

    ElegantConfirmDialog {
        id: removeDialog
        objectName: "removeSectionCompetitorDialog"
        property string pendingId
        title: qsTr("Remove Competitor")
        confirmLabel: qsTr("Remove")
        destructive: true
        onFinished: result => { if (result === true) root.model.remove(removeDialog.pendingId) }
    }

    Popup {
        id: addDialog
        objectName: "sectionAddDialog"
        readonly property SectionCompetitorDialogModel form: root.model.dialog
        visible: form !== null
        modal: true
        anchors.centerIn: Overlay.overlay
        width: Math.min(400, (root.Window.window ? root.Window.window.width : 400) - 32)
        padding: 24
        Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.35) }
        background: Rectangle { color: AppTheme.bgCard; radius: 8 }
        onClosed: root.model.closeAddDialog()
        contentItem: ColumnLayout {
            spacing: 8
            Text { text: qsTr("Add Competitor"); font: AppTheme.font(18, 600); color: AppTheme.txtPrimary }
            Text { text: qsTr("Track a competitor on social media"); font: AppTheme.font(14); color: AppTheme.txtSecondary }
            Text { Layout.topMargin: 8; text: qsTr("Platform"); font: AppTheme.font(13, 600); color: AppTheme.txtPrimary }
            ComboBox {
                objectName: "sectionPlatform"
                Layout.fillWidth: true
                textRole: "label"
                valueRole: "key"
                model: addDialog.form ? addDialog.form.platforms : []
                onActivated: index => addDialog.form.platform = currentValue
                palette.button: AppTheme.bgSecondary
                palette.buttonText: AppTheme.txtPrimary
                palette.window: AppTheme.bgCard
                palette.windowText: AppTheme.txtPrimary
                palette.text: AppTheme.txtPrimary
                palette.base: AppTheme.bgCard
            }
            Text { text: qsTr("Handle"); font: AppTheme.font(13, 600); color: AppTheme.txtPrimary }
            ElegantTextField { id: handleField; objectName: "sectionHandle"; Layout.fillWidth: true; hint: qsTr("e.g. @username") }
            Text { text: qsTr("Label (optional)"); font: AppTheme.font(13, 600); color: AppTheme.txtPrimary }
            ElegantTextField { id: labelField; objectName: "sectionLabel"; Layout.fillWidth: true; hint: qsTr("e.g. Main rival") }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                Layout.topMargin: 8
                spacing: 8
                TextActionButton {
                    objectName: "sectionCancel"
                    text: qsTr("Cancel")
                    onClicked: root.model.closeAddDialog()
                }
                PrimaryButton {
                    objectName: "sectionAdd"
                    text: addDialog.form && addDialog.form.submitting ? "" : qsTr("Add")
                    enabled: addDialog.form !== null && !addDialog.form.submitting
                    onClicked: addDialog.form.submit(handleField.text, labelField.text)
                    BusyIndicator {
                        anchors.centerIn: parent
                        implicitWidth: 16
                        implicitHeight: 16
                        visible: addDialog.form !== null && addDialog.form.submitting
                        running: visible
                    }
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Text {
            Layout.fillWidth: true
            text: qsTr("WHO ARE YOUR COMPETITORS?")
            font: AppTheme.font(12, 500, 1.0)
            color: root.expanded ? AppTheme.txtSecondary : AppTheme.txtPrimary
        }
        Rectangle {
            objectName: "sectionAddPill"
            implicitWidth: pill.implicitWidth + 16
            implicitHeight: pill.implicitHeight + 8
            radius: 8
            color: "transparent"
            border.color: Qt.alpha(AppTheme.accent, 0.4)
            RowLayout {
                id: pill
                anchors.centerIn: parent
                spacing: 4
                Icon { name: "plus"; size: 12; color: AppTheme.accent }
                Text { text: qsTr("Add"); font: AppTheme.font(13, 600); color: AppTheme.accent }
            }
            TapHandler { onTapped: root.model.openAddDialog() }
        }
    }

    // Before the first answer only.
    Rectangle {
        objectName: "sectionSkeleton"
        visible: root.model.loading
        Layout.fillWidth: true
        implicitHeight: 96
        radius: 12
        color: AppTheme.bgCard
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 8
            Rectangle { implicitWidth: 120; implicitHeight: 12; radius: 4; color: AppTheme.bgSecondary }
            Rectangle { Layout.fillWidth: true; implicitHeight: 20; radius: 4; color: AppTheme.bgSecondary }
            Rectangle { implicitWidth: 180; implicitHeight: 12; radius: 4; color: AppTheme.bgSecondary }
        }
    }

    Rectangle {
        objectName: "sectionEmpty"
        visible: !root.model.loading && root.model.rows.length === 0
        Layout.fillWidth: true
        implicitHeight: emptyColumn.implicitHeight + 40
        radius: 12
        color: AppTheme.bgCard
        TapHandler { onTapped: root.model.openAddDialog() }
        ColumnLayout {
            id: emptyColumn
            anchors.centerIn: parent
            spacing: 8
            Icon { Layout.alignment: Qt.AlignHCenter; name: "target"; size: 32; color: AppTheme.txtSecondary; opacity: 0.4 }
            Text { Layout.alignment: Qt.AlignHCenter; text: qsTr("No competitors added yet"); color: AppTheme.txtSecondary }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 4
                Text { text: qsTr("Add Competitor"); font: AppTheme.font(14, 600); color: AppTheme.accent }
                Icon { name: "plus"; size: 14; color: AppTheme.accent }
            }
        }
    }

    Rectangle {
        objectName: "sectionRows"
        visible: !root.model.loading && root.model.rows.length > 0
        Layout.fillWidth: true
        implicitHeight: rowsColumn.implicitHeight
        radius: 12
        color: AppTheme.bgCard
        ColumnLayout {
            id: rowsColumn
            width: parent.width
            spacing: 0
            // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
            // their next pass, and a resize before it would reach the deleted ones. Its items keep
            // the whole sizes, rounded up, that the layout gave them.
            Column {
                id: sectionRows
                Layout.fillWidth: true
                visible: sectionRowsRepeater.count > 0
                spacing: 0
                Repeater {
                    id: sectionRowsRepeater
                    model: root.model.rows
                    delegate: ColumnLayout {
                        id: entry
                        required property var modelData
                        required property int index
                        objectName: "sectionRow-" + entry.modelData.id
                        width: sectionRows.width
                        height: Math.ceil(implicitHeight)
                        spacing: 0
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.margins: 12
                            Layout.leftMargin: 16
                            spacing: 8
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                RowLayout {
                                    spacing: 8
                                    Text {
                                        objectName: "sectionHandleText"
                                        text: entry.modelData.handle
                                        textFormat: Text.PlainText
                                        font: AppTheme.font(15, 600)
                                        color: AppTheme.txtPrimary
                                    }
                                    Rectangle {
                                        implicitWidth: chip.implicitWidth + 10
                                        implicitHeight: chip.implicitHeight + 4
                                        radius: 4
                                        color: AppTheme.bgSecondary
                                        Text { id: chip; anchors.centerIn: parent; text: entry.modelData.chip; font: AppTheme.font(10, 500); color: AppTheme.txtSecondary }
                                    }
                                }
                                Text {
                                    objectName: "sectionNameText"
                                    visible: entry.modelData.subtitle !== ""
                                    text: entry.modelData.subtitle
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(13)
                                    color: AppTheme.txtSecondary
                                }
                            }
                            Item { Layout.fillWidth: true }
                            ShellIconButton {
                                objectName: "sectionRemove"
                                implicitWidth: 32
                                implicitHeight: 32
                                iconName: "trash"
                                iconSize: 16
                                iconColor: AppTheme.txtTertiary
                                tooltip: qsTr("Remove")
                                onTapped: {
                                    removeDialog.pendingId = entry.modelData.id
                                    removeDialog.body = root.model.removeBody(entry.modelData.name)
                                    removeDialog.open()
                                }
                            }
                        }
                        Rectangle {
                            visible: entry.index < root.model.rows.length - 1
                            Layout.fillWidth: true
                            Layout.leftMargin: 16
                            Layout.rightMargin: 16
                            implicitHeight: 1
                            color: Qt.alpha(AppTheme.txtSecondary, 0.12)
                        }
                    }
                }
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTheme.dividerClr }
            Item {
                objectName: "sectionAddLine"
                Layout.fillWidth: true
                implicitHeight: 44
                RowLayout {
                    anchors.centerIn: parent
                    spacing: 4
                    Text { text: qsTr("Add Competitor"); font: AppTheme.font(14, 600); color: AppTheme.accent }
                    Icon { name: "plus"; size: 14; color: AppTheme.accent }
                }
                TapHandler { onTapped: root.model.openAddDialog() }
            }
        }
    }
}
