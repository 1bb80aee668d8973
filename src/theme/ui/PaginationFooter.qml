pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// Numbered page buttons for lists that page by number. Shows nothing for one page or fewer;
// asks for a page through `pageRequested` and keeps no page of its own.
Item {
    id: root
    property int currentPage: 1
    property int totalPages: 1
    readonly property var entries: ListKit.windowedPages(root.currentPage, root.totalPages)
    signal pageRequested(int page)

    visible: root.totalPages > 1
    implicitHeight: root.totalPages > 1 ? flow.implicitHeight + 24 : 0

    component PageButton: Rectangle {
        id: button
        property string label
        property bool active: false
        property bool buttonEnabled: true
        signal tapped()
        implicitWidth: buttonText.implicitWidth + 24
        implicitHeight: buttonText.implicitHeight + 12
        radius: 4
        color: button.active ? AppTheme.withOpacity("#FF3D4A94", 0.10) : AppTheme.transparent
        Behavior on color { ColorAnimation { duration: 200 } }
        InkRipple { id: ripple; radius: 4 }
        Text {
            id: buttonText
            anchors.centerIn: parent
            text: button.label
            textFormat: Text.PlainText
            font: AppTheme.font(14, button.active ? 600 : 500)
            color: button.active ? "#FF3D4A94"
                 : button.buttonEnabled ? AppTheme.txtPrimary : AppTheme.withOpacity(AppTheme.txtTertiary, 0.4)
        }
        MouseArea {
            anchors.fill: parent
            enabled: button.buttonEnabled && !button.active
            onPressed: mouse => ripple.start(mouse.x, mouse.y)
            onClicked: button.tapped()
        }
    }

    // Centred; on a narrow width the buttons wrap onto further lines.
    Flow {
        id: flow
        objectName: "footerButtons"
        readonly property real available: Math.max(0, root.width - 48)
        x: 24 + Math.max(0, (flow.available - flow.childrenRect.width) / 2)
        y: 12
        width: flow.available
        spacing: 4
        PageButton {
            objectName: "footerPrev"
            label: "Prev"
            buttonEnabled: root.currentPage > 1
            onTapped: root.pageRequested(root.currentPage - 1)
        }
        Repeater {
            model: root.entries
            delegate: Item {
                id: entry
                required property int modelData
                implicitWidth: entry.modelData === 0 ? gap.implicitWidth + 12 : pageButton.implicitWidth
                implicitHeight: pageButton.implicitHeight
                width: implicitWidth
                height: implicitHeight
                Text {
                    id: gap
                    objectName: "footerGap"
                    visible: entry.modelData === 0
                    anchors.centerIn: parent
                    text: "\u2026"
                    textFormat: Text.PlainText
                    font: AppTheme.font(14, 400)
                    color: AppTheme.txtTertiary
                }
                PageButton {
                    id: pageButton
                    objectName: "footerPage_" + entry.modelData
                    visible: entry.modelData !== 0
                    label: String(entry.modelData)
                    active: entry.modelData === root.currentPage
                    onTapped: root.pageRequested(entry.modelData)
                }
            }
        }
        PageButton {
            objectName: "footerNext"
            label: "Next"
            buttonEnabled: root.currentPage < root.totalPages
            onTapped: root.pageRequested(root.currentPage + 1)
        }
    }
}
