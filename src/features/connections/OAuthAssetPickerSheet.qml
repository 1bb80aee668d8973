import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Connections

// qmllint disable unqualified
// The page picker for one OAuthAssetPickerModel: the user ticks the pages to bring in, then adds
// them or skips. A tap outside or the back key dismisses it, except while pages are being added.
ElegantSheet {
    id: root
    objectName: "oauthAssetPickerSheet"
    property OAuthAssetPickerModel request: null

    scrollable: true
    dragToClose: root.request ? root.request.dismissible : true
    closePolicy: root.request && !root.request.dismissible ? Popup.NoAutoClose
                                                          : (Popup.CloseOnEscape | Popup.CloseOnPressOutside)

    onFinished: {
        if (root.request && !root.request.closed) root.request.dismiss()
    }

    Connections {
        target: root.request
        function onChanged() {
            if (root.request && root.request.closed && root.opened) root.close()
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0

        // Header: the provider tile, the title and what the pages are for.
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Rectangle {
                objectName: "oauthAssetPickerTile"
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                Layout.alignment: Qt.AlignTop
                radius: 6
                color: root.request ? root.request.brandColor : AppTheme.transparent
                Icon {
                    anchors.centerIn: parent
                    name: root.request ? root.request.iconName : "link"
                    size: 20
                    color: AppTheme.white
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    objectName: "oauthAssetPickerTitle"
                    Layout.fillWidth: true
                    text: root.request ? root.request.title : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font: AppTheme.font(20, 600)
                    color: AppTheme.txtPrimary
                }
                Text {
                    objectName: "oauthAssetPickerSubtitle"
                    Layout.fillWidth: true
                    text: root.request ? root.request.subtitle : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font: AppTheme.font(14)
                    color: AppTheme.txtSecondary
                }
            }
        }

        Item { Layout.preferredHeight: 16 }

        // Loading: three skeleton rows.
        ColumnLayout {
            objectName: "oauthAssetPickerLoading"
            Layout.fillWidth: true
            visible: root.request !== null && root.request.body === OAuthAssetPickerModel.Loading
            spacing: 12
            Repeater {
                model: 3
                delegate: RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    ShimmerLoader {
                        Layout.preferredWidth: 22
                        Layout.preferredHeight: 22
                        blockWidth: 22
                        blockHeight: 22
                    }
                    ShimmerLoader {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 16
                        blockHeight: 16
                        borderRadius: 4
                    }
                }
            }
        }

        // The load failed.
        ColumnLayout {
            Layout.fillWidth: true
            visible: root.request !== null && root.request.body === OAuthAssetPickerModel.LoadError
            spacing: 12
            Text {
                objectName: "oauthAssetPickerLoadError"
                Layout.fillWidth: true
                text: root.request ? root.request.loadError : ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font: AppTheme.font(16)
                color: AppTheme.txtSecondary
            }
            CleanButton {
                objectName: "oauthAssetPickerRetry"
                Layout.alignment: Qt.AlignLeft
                variant: CleanButtonVariant.Outline
                text: "Retry"
                onClicked: root.request.load()
            }
        }

        // No pages on the account.
        Text {
            objectName: "oauthAssetPickerEmpty"
            Layout.fillWidth: true
            visible: root.request !== null && root.request.body === OAuthAssetPickerModel.Empty
            text: root.request ? root.request.emptyText : ""
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: AppTheme.font(16)
            color: AppTheme.txtSecondary
        }

        // The pages.
        Rectangle {
            objectName: "oauthAssetPickerList"
            Layout.fillWidth: true
            Layout.preferredHeight: rowsColumn.implicitHeight
            visible: root.request !== null && root.request.body === OAuthAssetPickerModel.List
            radius: 8
            clip: true
            color: AppTheme.transparent
            // A column, not a layout: Qt 6.4's layouts keep the items they laid out until their
            // next pass, and a resize before it would reach the deleted ones. Its items keep the
            // whole sizes, rounded up, that the layout gave them.
            Column {
                id: rowsColumn
                width: parent.width
                spacing: 0
                Repeater {
                    model: root.request ? root.request.rows : []
                    delegate: Rectangle {
                        id: row
                        required property var modelData
                        required property int index
                        readonly property bool checked: row.modelData.checked
                        readonly property bool attached: row.modelData.attached
                        objectName: "oauth-asset-row-" + row.modelData.id
                        width: rowsColumn.width
                        height: Math.ceil(rowContent.implicitHeight + 24)
                        color: row.checked && !row.attached
                               ? AppTheme.withOpacity(root.request.accentColor, 0.06)
                               : (row.index % 2 === 1 ? AppTheme.bgSecondary : AppTheme.bgCard)
                        Behavior on color { ColorAnimation { duration: 200 } }

                        RowLayout {
                            id: rowContent
                            anchors.fill: parent
                            anchors.leftMargin: 16
                            anchors.rightMargin: 16
                            spacing: 12
                            Rectangle {
                                objectName: "oauthAssetCheckbox"
                                Layout.preferredWidth: 22
                                Layout.preferredHeight: 22
                                radius: 4
                                border.width: row.checked ? 1.5 : 2
                                border.color: row.attached ? AppTheme.warmBorderSubtleClr
                                                           : (row.checked ? root.request.accentColor : AppTheme.txtTertiary)
                                color: !row.checked ? AppTheme.transparent
                                                    : (row.attached ? AppTheme.txtTertiary : root.request.accentColor)
                                Behavior on color { ColorAnimation { duration: 140 } }
                                Behavior on border.color { ColorAnimation { duration: 140 } }
                                Icon {
                                    anchors.centerIn: parent
                                    visible: row.checked
                                    name: "check"
                                    size: 16
                                    color: root.request.checkMarkColor
                                }
                            }
                            Text {
                                Layout.fillWidth: true
                                text: row.modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font: AppTheme.font(16, row.checked && !row.attached ? 600 : 400)
                                color: row.attached ? AppTheme.txtTertiary : AppTheme.txtPrimary
                            }
                            Text {
                                visible: row.attached
                                Layout.leftMargin: 8 - rowContent.spacing
                                text: "Already added"
                                textFormat: Text.PlainText
                                font: AppTheme.font(12, 600)
                                color: AppTheme.txtTertiary
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: row.attached ? Qt.ArrowCursor : Qt.PointingHandCursor
                            onClicked: root.request.toggle(row.modelData.id)
                        }
                    }
                }
            }
        }

        // The attach failed; the selection stays.
        Text {
            objectName: "oauthAssetPickerAttachError"
            Layout.fillWidth: true
            Layout.topMargin: 8
            visible: root.request !== null && root.request.attachError !== ""
            text: root.request ? root.request.attachError : ""
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: AppTheme.font(14)
            color: root.request ? root.request.errorColor : AppTheme.transparent
        }

        Item { Layout.preferredHeight: 20 }

        // Footer.
        RowLayout {
            Layout.fillWidth: true
            readonly property bool empty: root.request !== null && root.request.body === OAuthAssetPickerModel.Empty
            TextActionButton {
                objectName: "oauthAssetPickerSkip"
                visible: !parent.empty
                enabled: root.request !== null && root.request.canSkip
                text: "Skip for now"
                onClicked: root.request.skip()
            }
            Item { Layout.fillWidth: true }
            PrimaryButton {
                objectName: "oauthAssetPickerDone"
                visible: parent.empty
                Layout.preferredHeight: 44
                borderRadius: 8
                text: "Done"
                onClicked: root.request.skip()
            }
            PrimaryButton {
                objectName: "oauthAssetPickerAdd"
                visible: !parent.empty
                Layout.preferredHeight: 44
                borderRadius: 8
                enabled: root.request !== null && root.request.canAttach
                text: root.request ? root.request.attachText : ""
                onClicked: root.request.attach()
            }
        }

        Item { Layout.preferredHeight: 8 }
    }
}
