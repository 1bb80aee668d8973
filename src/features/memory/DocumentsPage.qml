// The top bar's controls are components that the scaffold's bar instantiates; Qt 6.4 cannot do
// that for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Memory

// "/documents": the library of what the user uploaded and what the assistant wrote, searched,
// filtered by format and status, a document opened in the panel. Every decision is the
// controller's.
RoutedPage {
    id: root
    objectName: "documentsPage"
    background: Rectangle { color: AppTheme.bg }
    required property DocumentsPageController controller

    function dismissKeyboard() {
        search.field.focus = false
        root.forceActiveFocus()
    }
    function badgeColor(status) {
        if (status === DocumentsPageController.Ready) return AppTheme.successClr
        if (status === DocumentsPageController.Processing) return AppTheme.infoClr
        if (status === DocumentsPageController.Failed) return AppTheme.schemeError
        return AppTheme.warningClr
    }
    function badgeBackground(status) {
        if (status === DocumentsPageController.Ready) return AppTheme.successBg
        if (status === DocumentsPageController.Processing) return AppTheme.infoBg
        if (status === DocumentsPageController.Failed) return AppTheme.errorBg
        return AppTheme.warningBg
    }
    function badgeIcon(status) {
        if (status === DocumentsPageController.Ready) return "check"
        if (status === DocumentsPageController.Processing) return "refresh"
        if (status === DocumentsPageController.Failed) return "circleAlert"
        return "pause"
    }

    AppScaffold {
        id: scaffold
        anchors.fill: parent
        title: root.controller.title
        showBackButton: true
        fullWidth: true
        actions: [hideKeyboardAction]

        MouseArea {
            anchors.fill: parent
            onClicked: root.dismissKeyboard()
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.topMargin: 12
            spacing: 12

            CenteredOnDesktop {
                Layout.fillWidth: true
                maxWidth: 1280
                margin: 96
                PageIntroCard {
                    width: parent.width
                    pageKey: "documents"
                    eyebrow: qsTr("What are your")
                    title: qsTr("Documents")
                    description: qsTr("Files you've uploaded or I've drafted for you. Search the contents from here.")
                    example: qsTr("the party manifesto draft, last quarter's P&L spreadsheet, the candidate's CV.")
                }
            }

            CenteredOnDesktop {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                maxWidth: 1280
                margin: 96
                ElegantFilterBar {
                    width: parent.width
                    RowLayout {
                        width: parent.width
                        spacing: 8
                        PageSearchField {
                            id: search
                            objectName: "documentsSearch"
                            Layout.fillWidth: true
                            hintText: qsTr("Search documents...")
                            onTextChanged: root.controller.setSearchText(text)
                        }
                        ElegantDropdownButton {
                            id: formatButton
                            objectName: "documentsFormatButton"
                            label: root.controller.formatLabel
                            onTapped: formatMenu.show()
                        }
                        ElegantDropdownButton {
                            id: statusButton
                            objectName: "documentsStatusButton"
                            label: root.controller.statusLabel
                            onTapped: statusMenu.show()
                        }
                    }
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                Column {
                    objectName: "documentsPlaceholders"
                    visible: root.controller.view === PageView.Loading
                    width: Math.min(parent.width - 32, 1280)
                    x: (parent.width - width) / 2
                    spacing: 12
                    Repeater {
                        model: 6
                        delegate: ShimmerListItem {
                            width: parent.width
                            lineCount: 3
                        }
                    }
                }

                ElegantEmptyState {
                    objectName: "documentsEmpty"
                    visible: root.controller.view === PageView.Empty
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 32, 420)
                    iconName: "fileText"
                    title: root.controller.emptyHeading
                    message: root.controller.emptyLine
                }

                ListView {
                    id: list
                    objectName: "documentsList"
                    visible: root.controller.view === PageView.Ready
                    width: Math.min(parent.width - 32, 1280)
                    x: (parent.width - width) / 2
                    height: parent.height
                    clip: true
                    spacing: 12
                    boundsBehavior: Flickable.DragOverBounds
                    model: root.controller.cards
                    onDragEnded: if (contentY < -64) root.controller.refresh()
                    header: Item {
                        width: list.width
                        height: list.contentY < 0 ? 0 : 0
                        PullRefreshIndicator {
                            anchors.horizontalCenter: parent.horizontalCenter
                            y: -list.contentY - height
                            pulled: -list.contentY
                            threshold: 64
                            visible: list.contentY < 0
                        }
                    }
                    delegate: ElegantCard {
                        id: card
                        required property var modelData
                        required property int index
                        objectName: "documentCard_" + card.modelData.documentId
                        width: list.width
                        padding: 16
                        tappable: true
                        onTapped: root.controller.openDocument(card.index)

                        ColumnLayout {
                            width: parent.width
                            spacing: 8
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 8
                                Text {
                                    Layout.fillWidth: true
                                    text: card.modelData.fileName
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font: AppTheme.font(15, 600)
                                    color: AppTheme.txtPrimary
                                }
                                ShellIconButton {
                                    objectName: "documentOpenIcon"
                                    visible: card.modelData.openable
                                    iconName: "externalLink"
                                    iconSize: 16
                                    tooltip: qsTr("Open document")
                                    onTapped: root.controller.openDocument(card.index)
                                }
                                Rectangle {
                                    id: badge
                                    objectName: "documentBadge"
                                    readonly property color tone: root.badgeColor(card.modelData.status)
                                    implicitWidth: badgeRow.implicitWidth + 12
                                    implicitHeight: 22
                                    radius: 4
                                    color: root.badgeBackground(card.modelData.status)
                                    border.width: 1
                                    border.color: AppTheme.withOpacity(tone, 0.25)
                                    Row {
                                        id: badgeRow
                                        anchors.centerIn: parent
                                        spacing: 4
                                        Icon {
                                            anchors.verticalCenter: parent.verticalCenter
                                            name: root.badgeIcon(card.modelData.status)
                                            size: 12
                                            color: badge.tone
                                        }
                                        Text {
                                            objectName: "documentBadgeText"
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: card.modelData.badgeText
                                            textFormat: Text.PlainText
                                            font: AppTheme.font(11, 600)
                                            color: badge.tone
                                        }
                                    }
                                }
                            }
                            Text {
                                objectName: "documentDescription"
                                visible: card.modelData.hasDescription
                                Layout.fillWidth: true
                                text: card.modelData.description
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                elide: Text.ElideRight
                                maximumLineCount: 2
                                font: AppTheme.font(13)
                                color: AppTheme.txtSecondary
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 6
                                // A row in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                                // their next pass, and a resize before it would reach the deleted ones. Its items keep
                                // the whole sizes, rounded up, that the layout gave them.
                                Row {
                                    id: tagsRow
                                    visible: tagsRepeater.count > 0
                                    spacing: 6
                                    Repeater {
                                        id: tagsRepeater
                                        model: card.modelData.tags
                                        delegate: Rectangle {
                                            anchors.verticalCenter: parent.verticalCenter
                                            width: Math.ceil(implicitWidth)
                                            height: Math.ceil(implicitHeight)
                                            id: tag
                                            required property string modelData
                                            objectName: "documentTag"
                                            implicitWidth: tagText.implicitWidth + 12
                                            implicitHeight: 20
                                            radius: 10
                                            color: AppTheme.subtleOverlay(0.05, AppTheme.isDark)
                                            Text {
                                                id: tagText
                                                anchors.centerIn: parent
                                                text: tag.modelData
                                                textFormat: Text.PlainText
                                                font: AppTheme.font(11)
                                                color: AppTheme.txtSecondary
                                            }
                                        }
                                    }
                                }
                                Item { Layout.fillWidth: true }
                                Column {
                                    Text {
                                        anchors.right: parent.right
                                        visible: card.modelData.sizeText.length > 0
                                        text: card.modelData.sizeText
                                        textFormat: Text.PlainText
                                        font: AppTheme.font(11)
                                        color: AppTheme.txtTertiary
                                    }
                                    Text {
                                        anchors.right: parent.right
                                        text: card.modelData.ageText
                                        textFormat: Text.PlainText
                                        font: AppTheme.font(11)
                                        color: AppTheme.txtTertiary
                                    }
                                }
                            }
                            Rectangle {
                                objectName: "documentErrorBox"
                                visible: card.modelData.errorText.length > 0
                                Layout.fillWidth: true
                                implicitHeight: errorRow.implicitHeight + 16
                                radius: 6
                                color: AppTheme.errorBg
                                RowLayout {
                                    id: errorRow
                                    x: 8
                                    y: 8
                                    width: parent.width - 16
                                    spacing: 6
                                    Icon {
                                        name: "circleAlert"
                                        size: 14
                                        color: AppTheme.schemeError
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        text: card.modelData.errorText
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        elide: Text.ElideRight
                                        maximumLineCount: 2
                                        font: AppTheme.font(12)
                                        color: AppTheme.schemeError
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    ElegantPopup {
        id: formatMenu
        objectName: "documentsFormatMenu"
        anchorItem: formatButton
        align: PopupAlign.End
        menuWidth: 200
        multiSelect: true
        dismissOnSelect: false
        items: root.controller.formatItems
        onSelected: value => root.controller.toggleFormat(String(value))
    }
    ElegantPopup {
        id: statusMenu
        objectName: "documentsStatusMenu"
        anchorItem: statusButton
        align: PopupAlign.End
        menuWidth: 200
        items: root.controller.statusItems
        onSelected: value => root.controller.pickStatus(String(value))
    }

    Component {
        id: hideKeyboardAction
        ShellIconButton {
            objectName: "documentsHideKeyboard"
            visible: search.field.activeFocus
            width: visible ? 40 : 0
            height: 40
            iconName: "keyboardOff"
            iconSize: 20
            iconColor: AppTheme.txtPrimary
            tooltip: qsTr("Hide keyboard")
            onTapped: root.dismissKeyboard()
        }
    }
}
