pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Memory

// The library picker in its modal dialog: 32 from the window's sides and 64 from its top and
// bottom, the picker at most 520 x 560 inside, over a 25 % black barrier; counted as an open
// overlay. The model decides what it lists; a pick closes the dialog, and `dismissed` (after
// any close) lets the host hand the pick over and let the picker go.
Popup {
    id: root
    objectName: "documentPickerSheet"
    // The picker; the dialog opens once it is given one.
    property DocumentPickerModel model: null
    readonly property int pickerState: root.model ? root.model.state : DocumentPickerModel.Loading
    signal dismissed()

    readonly property real windowWidth: Overlay.overlay ? Overlay.overlay.width : 0
    readonly property real windowHeight: Overlay.overlay ? Overlay.overlay.height : 0

    parent: Overlay.overlay
    modal: true
    dim: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    x: 32
    y: 64
    width: Math.max(0, root.windowWidth - 64)
    height: Math.max(0, root.windowHeight - 128)
    background: null
    Overlay.modal: Rectangle { color: AppTheme.subtleOverlay(0.25, false) }
    onClosed: root.dismissed()
    Component.onCompleted: if (root.model) root.open()

    ModalPresenceGuard { active: root.visible }
    Connections {
        target: root.model
        function onCloseRequested() { root.close() }
    }

    contentItem: Item {
        // A tap beside the card closes the dialog, as one outside it does.
        MouseArea {
            anchors.fill: parent
            onClicked: root.close()
        }
        Rectangle {
            id: card
            objectName: "documentPicker"
            anchors.centerIn: parent
            width: Math.min(520, parent.width)
            height: Math.min(560, parent.height)
            radius: 12
            color: AppTheme.bgCard
            border.width: 1
            border.color: AppTheme.bdrLight
            MouseArea { anchors.fill: parent }

            Column {
                id: head
                x: 16
                y: 12
                width: card.width - 32
                spacing: 10
                Item {
                    width: parent.width
                    height: 32
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 40
                        text: "Bring a document into this conversation"
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: AppTheme.font(16, 600)
                        color: AppTheme.txtPrimary
                    }
                    ShellIconButton {
                        objectName: "documentPickerClose"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        iconName: "close"
                        iconSize: 16
                        tooltip: "Close"
                        onTapped: root.close()
                    }
                }
                PageSearchField {
                    objectName: "documentPickerSearch"
                    width: parent.width
                    hintText: "Search documents"
                    text: root.model ? root.model.searchText : ""
                    onTextChanged: if (root.model) root.model.searchText = text
                }
                Row {
                    spacing: 8
                    Repeater {
                        model: root.model ? root.model.kindKeys() : []
                        delegate: Rectangle {
                            id: chip
                            required property string modelData
                            readonly property bool chosen: root.model !== null && root.model.chosenKinds.length >= 0 && root.model.isChosen(chip.modelData)
                            objectName: "documentPickerKind_" + chip.modelData
                            width: chipLabel.implicitWidth + 24
                            height: 28
                            radius: 14
                            color: chip.chosen ? AppTheme.accentBgTint(AppTheme.accent, AppTheme.isDark) : AppTheme.transparent
                            border.width: 1
                            border.color: chip.chosen ? AppTheme.accent : AppTheme.bdrLight
                            Text {
                                id: chipLabel
                                anchors.centerIn: parent
                                text: root.model ? root.model.kindLabel(chip.modelData) : ""
                                textFormat: Text.PlainText
                                font: AppTheme.font(13, 500)
                                color: chip.chosen ? AppTheme.accent : AppTheme.txtSecondary
                            }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.model.toggleKind(chip.modelData)
                            }
                        }
                    }
                }
            }

            Item {
                id: listArea
                anchors.top: head.bottom
                anchors.topMargin: 12
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 12
                x: 8
                width: card.width - 16

                CircularLoader {
                    objectName: "documentPickerLoading"
                    anchors.centerIn: parent
                    visible: root.pickerState === DocumentPickerModel.Loading
                    size: 20
                }
                Text {
                    objectName: "documentPickerMessage"
                    anchors.centerIn: parent
                    width: parent.width - 32
                    visible: root.pickerState === DocumentPickerModel.Error || root.pickerState === DocumentPickerModel.Empty
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: root.pickerState === DocumentPickerModel.Error ? "Could not load documents.\n" + root.model.errorText
                                                                        : root.model ? root.model.emptyText : ""
                    textFormat: Text.PlainText
                    font: AppTheme.font(13)
                    color: root.pickerState === DocumentPickerModel.Error ? AppTheme.warningClr : AppTheme.txtSecondary
                }
                ListView {
                    objectName: "documentPickerList"
                    anchors.fill: parent
                    clip: true
                    visible: root.pickerState === DocumentPickerModel.Entries
                    spacing: 4
                    model: root.model ? root.model : null
                    delegate: DocumentPickerRow {
                        id: row
                        required property int index
                        required property var model
                        objectName: "documentPickerRow_" + String(row.model.documentId)
                        width: ListView.view.width
                        fileName: String(row.model.fileName)
                        summary: String(row.model.summary)
                        kind: String(row.model.kind)
                        ageText: String(row.model.ageText)
                        onTapped: root.model.pick(row.index)
                    }
                }
            }
        }
    }
}
