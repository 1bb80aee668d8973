// The header row is a component that the list and the placeholder column instantiate; Qt 6.4
// cannot do that for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Contacts

// One table of the contacts page: the header, the rows of the model (people or lists), eight
// placeholder rows while loading, and the page footer. Columns take their shares of the width,
// with an end column of 56 for the type icon and the chevron.
Item {
    id: root
    property ContactRowsModel rows
    property bool listKind: false
    property bool loading: false
    property int currentPage: 1
    property int pageCount: 1
    signal rowTapped(int row)
    signal pageRequested(int page)
    signal refreshRequested()

    readonly property var headers: root.listKind ? [qsTr("Name"), qsTr("Description"), qsTr("Members")]
                                                 : [qsTr("Name"), qsTr("Title / Organization"), qsTr("Email"), qsTr("Phone")]
    readonly property var shares: root.listKind ? [3, 5, 2] : [3, 3, 3, 2]
    readonly property real shareUnit: (root.width - 32 - 56) / (root.listKind ? 10 : 11)

    function columnWidth(i) { return root.shareUnit * root.shares[i] }

    Component {
        id: headerRow
        Item {
            width: ListView.view ? ListView.view.width : root.width
            height: 44
            Row {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                Repeater {
                    model: root.headers
                    delegate: Text {
                        required property string modelData
                        required property int index
                        width: root.columnWidth(index)
                        text: modelData
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(14, 600)
                    }
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: AppTheme.bdrMedium
            }
        }
    }

    ListView {
        id: table
        objectName: root.listKind ? "contactListsTable" : "contactsTable"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: footer.top
        clip: true
        visible: !root.loading
        model: root.rows
        header: headerRow
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: if (table.contentY < table.originY - 64) root.refreshRequested()
        ScrollBar.vertical: ThinScrollBar {}
        delegate: Rectangle {
            id: row
            required property int index
            required property string rowId
            required property string name
            required property string initial
            required property string firstCell
            required property string secondCell
            required property string thirdCell
            required property bool isPrivate
            required property bool striped
            required property bool last
            objectName: (root.listKind ? "contactListRow_" : "contactRow_") + index
            width: table.width
            height: 52
            color: row.striped ? AppTheme.subtleOverlay(0.04, AppTheme.isDark) : AppTheme.transparent

            Row {
                x: 16
                height: parent.height
                Item {
                    width: root.columnWidth(0)
                    height: parent.height
                    Rectangle {
                        id: avatar
                        width: 28
                        height: 28
                        radius: 14
                        anchors.verticalCenter: parent.verticalCenter
                        color: AppTheme.withOpacity(AppTheme.schemePrimary, 0.1)
                        Text {
                            anchors.centerIn: parent
                            visible: !root.listKind
                            text: row.initial
                            textFormat: Text.PlainText
                            color: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark)
                            font: AppTheme.font(12, 600)
                        }
                        Icon {
                            anchors.centerIn: parent
                            visible: root.listKind
                            name: "users"
                            size: 14
                            color: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark)
                        }
                    }
                    Text {
                        id: nameText
                        objectName: "rowName"
                        anchors.left: avatar.right
                        anchors.leftMargin: 10
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: AppTheme.txtPrimary
                        font: AppTheme.font(14, 500)
                        HoverHandler { id: nameHover }
                        ToolTip.visible: nameHover.hovered && nameText.truncated
                        ToolTip.delay: 500
                        ToolTip.text: row.name
                    }
                }
                ContactsMutedCell {
                    objectName: "firstCell"
                    width: root.columnWidth(1) - 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.firstCell
                }
                Item { width: 8; height: 1 }
                ContactsMutedCell {
                    objectName: "secondCell"
                    width: root.columnWidth(2) - 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.secondCell
                }
                Item { width: 8; height: 1 }
                ContactsMutedCell {
                    objectName: "thirdCell"
                    visible: !root.listKind
                    width: root.listKind ? 0 : root.columnWidth(3) - 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.thirdCell
                }
                Item { width: root.listKind ? 0 : 8; height: 1 }
                Row {
                    width: 56
                    anchors.verticalCenter: parent.verticalCenter
                    layoutDirection: Qt.RightToLeft
                    spacing: 4
                    Icon {
                        name: "chevronRight"
                        size: 18
                        color: AppTheme.txtTertiary
                    }
                    Icon {
                        name: row.isPrivate ? "lock" : "globe"
                        size: 16
                        color: AppTheme.txtTertiary
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
            Rectangle {
                visible: !row.last
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: AppTheme.bdrMedium
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.rowTapped(row.index)
            }
        }
    }

    Column {
        objectName: root.listKind ? "contactListsPlaceholders" : "contactsPlaceholders"
        visible: root.loading
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        Loader { width: parent.width; sourceComponent: headerRow }
        Repeater {
            model: 8
            delegate: Rectangle {
                id: placeholder
                required property int index
                width: parent.width
                height: 52
                color: placeholder.index % 2 === 1 ? AppTheme.subtleOverlay(0.04, AppTheme.isDark) : AppTheme.transparent
                Row {
                    x: 16
                    height: parent.height
                    Item {
                        width: root.columnWidth(0)
                        height: parent.height
                        Rectangle {
                            id: dot
                            width: 28; height: 28; radius: 14
                            anchors.verticalCenter: parent.verticalCenter
                            color: AppTheme.subtleOverlay(0.06, AppTheme.isDark)
                        }
                        Rectangle {
                            anchors.left: dot.right
                            anchors.leftMargin: 10
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(120, parent.width - 40); height: 12; radius: 4
                            color: AppTheme.subtleOverlay(0.06, AppTheme.isDark)
                        }
                    }
                    Repeater {
                        model: root.listKind ? [140, 160] : [140, 160, 90]
                        delegate: Item {
                            id: cell
                            required property int modelData
                            required property int index
                            width: root.columnWidth(cell.index + 1)
                            height: 52
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.min(cell.modelData, parent.width - 8); height: 10; radius: 4
                                color: AppTheme.subtleOverlay(0.06, AppTheme.isDark)
                            }
                        }
                    }
                }
            }
        }
    }

    PaginationFooter {
        id: footer
        objectName: root.listKind ? "contactListsFooter" : "contactsFooter"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: !root.loading && root.pageCount > 1
        height: visible ? implicitHeight : 0
        currentPage: root.currentPage
        totalPages: root.pageCount
        onPageRequested: page => root.pageRequested(page)
    }
}
