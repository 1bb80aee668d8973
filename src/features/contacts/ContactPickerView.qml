pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Contacts

// The people picker of a list page: its header, its own search, the check rows with the loading
// row at the end, and "Add". Every decision is the picker controller's.
Item {
    id: root
    property ContactPickerController picker
    signal cancel()
    signal add()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 10
        RowLayout {
            Layout.fillWidth: true
            Text { Layout.fillWidth: true; text: qsTr("Add members"); textFormat: Text.PlainText; color: AppTheme.txtPrimary; font: AppTheme.font(18, 600) }
            TextActionButton { objectName: "pickerCancel"; text: qsTr("Cancel"); onClicked: root.cancel() }
        }
        PageSearchField {
            objectName: "pickerSearch"
            Layout.fillWidth: true
            hintText: qsTr("Search people\u2026")
            onTextChanged: if (root.picker) root.picker.setSearchText(text)
            onCleared: if (root.picker) root.picker.clearSearch()
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            CircularLoader { anchors.centerIn: parent; visible: root.picker && root.picker.loading; size: 28; strokeWidth: 2; color: AppTheme.txtPrimary }
            Text {
                anchors.centerIn: parent
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                visible: root.picker !== null && !root.picker.loading && (root.picker.errorText.length > 0 || root.picker.rows.count === 0)
                text: root.picker ? (root.picker.errorText.length > 0 ? root.picker.errorText : root.picker.emptyText) : ""
                textFormat: Text.PlainText
                color: AppTheme.txtSecondary
                font: AppTheme.font(14, 400)
            }
            ListView {
                id: list
                objectName: "pickerList"
                anchors.fill: parent
                clip: true
                visible: root.picker !== null && !root.picker.loading && root.picker.errorText.length === 0
                model: root.picker ? root.picker.rows : null
                onContentYChanged: if (root.picker) root.picker.onScroll(list.contentY - list.originY, Math.max(0, list.contentHeight - list.height))
                footer: Item {
                    width: list.width
                    height: root.picker && root.picker.loadingMore ? 48 : 0
                    CircularLoader { objectName: "pickerLoadingMore"; anchors.centerIn: parent; visible: parent.height > 0; size: 20; strokeWidth: 2; color: AppTheme.txtPrimary }
                }
                delegate: Item {
                    id: pick
                    required property int index
                    required property string label
                    required property string value
                    required property bool checked
                    objectName: "pickerRow_" + index
                    width: list.width
                    height: 56
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 12
                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: pick.checked ? "squareCheck" : "square"
                            size: 22
                            color: pick.checked ? AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark) : AppTheme.txtSecondary
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            Text { text: pick.label; textFormat: Text.PlainText; color: AppTheme.txtPrimary; font: AppTheme.font(15, 600) }
                            Text { visible: pick.value.length > 0; text: pick.value; textFormat: Text.PlainText; color: AppTheme.txtSecondary; font: AppTheme.font(13, 400) }
                        }
                    }
                    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.picker.toggle(pick.index) }
                }
            }
        }
        PrimaryButton {
            objectName: "pickerAdd"
            Layout.fillWidth: true
            enabled: root.picker !== null && root.picker.canAdd
            text: root.picker ? root.picker.buttonText : qsTr("Add")
            onClicked: root.add()
        }
    }
}
