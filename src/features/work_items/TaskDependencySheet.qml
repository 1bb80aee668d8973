// The list's delegate reads the sheet from outside its own context, which Qt 6.4 refuses for a
// bound component made in another file, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.WorkItems

// "Wait on which task?": three quarters of the window, a search field that has the focus at
// once, and the candidates that match it (the model filters); a tap closes the sheet with the
// row's index in the shown list.
ElegantRawSheet {
    id: root
    property TaskDependencyListModel candidates

    objectName: "taskDependencySheet"
    backgroundColor: AppTheme.bgCard
    topRadius: 16
    sheetHeight: root.windowHeight * 0.75
    onAboutToShow: search.text = ""
    onOpened: search.forceActiveFocus()

    Item {
        width: parent.width
        height: root.sheetHeight

        Column {
            id: header
            x: 16
            y: 12
            width: parent.width - 32
            spacing: 12
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 32
                height: 4
                radius: 2
                color: AppTheme.bdrMedium
            }
            Text {
                objectName: "dependencyTitle"
                width: parent.width
                topPadding: 4
                text: "Wait on which task?"
                textFormat: Text.PlainText
                font: AppTheme.font(17, 600)
                color: AppTheme.txtPrimary
            }
            TextField {
                id: search
                objectName: "dependencySearch"
                width: parent.width
                height: 40
                leftPadding: 36
                rightPadding: 12
                placeholderText: "Search by title or description"
                placeholderTextColor: AppTheme.txtTertiary
                font: AppTheme.font(14, 400)
                color: AppTheme.txtPrimary
                selectByMouse: true
                background: Rectangle {
                    radius: 6
                    color: AppTheme.bgSecondary
                }
                onTextChanged: if (root.candidates) root.candidates.setQuery(search.text)
                Icon {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    name: "search"
                    size: 16
                    color: AppTheme.txtTertiary
                }
            }
        }

        ListView {
            id: list
            objectName: "dependencyList"
            anchors.top: header.bottom
            anchors.topMargin: 12
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            x: 16
            width: parent.width - 32
            clip: true
            spacing: 4
            model: root.candidates
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThinScrollBar {}
            delegate: Item {
                id: row
                required property int index
                required property string taskId
                required property string title
                required property string status
                required property string dueLabel
                objectName: "dependencyRow_" + taskId
                width: ListView.view ? ListView.view.width : 0
                height: 40
                Rectangle {
                    anchors.fill: parent
                    radius: 6
                    color: rowPress.pressed ? AppTheme.withOpacity(AppTheme.txtPrimary, 0.06) : AppTheme.transparent
                }
                TaskStatusPill {
                    id: pill
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    status: row.status
                }
                Text {
                    objectName: "dependencyRowTitle"
                    anchors.left: pill.right
                    anchors.leftMargin: 12
                    anchors.right: due.visible ? due.left : parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: AppTheme.font(14, 400)
                    color: AppTheme.txtPrimary
                }
                Text {
                    id: due
                    objectName: "dependencyRowDue"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.dueLabel.length > 0
                    text: row.dueLabel
                    textFormat: Text.PlainText
                    font: AppTheme.font(12, 300, 0.6)
                    color: AppTheme.txtTertiary
                }
                MouseArea {
                    id: rowPress
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.finish(row.index)
                }
            }
        }

        Text {
            objectName: "dependencyNoMatches"
            anchors.centerIn: list
            visible: !!root.candidates && root.candidates.count === 0
            text: "No matches."
            textFormat: Text.PlainText
            font: AppTheme.font(14, 400)
            color: AppTheme.txtTertiary
        }
    }
}
