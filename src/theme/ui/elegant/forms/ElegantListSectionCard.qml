pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// A titled card of tappable menu rows. `rows` are { iconAsset, label, showDot, dotColor,
// trailing (a Component) }; a tap on a row reports its index through `rowTapped`.
Item {
    id: root
    property string title
    property var rows: []
    property color ambientTextColor: AppTheme.txtPrimary
    signal rowTapped(int index)

    implicitWidth: 360
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: root.width
        Text {
            objectName: "sectionTitle"
            x: 4
            text: root.title
            textFormat: Text.PlainText
            font: AppTheme.font(12, 500, 1.0)
            lineHeight: 1.4
            color: root.ambientTextColor
            bottomPadding: 12
        }
        ElegantCard {
            width: parent.width
            Repeater {
                model: root.rows
                delegate: Item {
                    id: row
                    objectName: "sectionRow"
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    implicitHeight: rowLayout.implicitHeight + 32 + (divider.visible ? 1 : 0)
                    InkRipple { id: ripple; radius: 6 }
                    RowLayout {
                        id: rowLayout
                        x: 16
                        y: 16
                        width: parent.width - 32
                        spacing: 0
                        Item {
                            Layout.preferredWidth: 20
                            Layout.preferredHeight: 20
                            opacity: 0.8
                            readonly property bool hasAsset: RowLabels.assetExists(row.modelData.iconAsset || "")
                            Image {
                                anchors.fill: parent
                                visible: parent.hasAsset
                                source: parent.hasAsset ? "qrc:/" + row.modelData.iconAsset : ""
                                sourceSize.width: 20; sourceSize.height: 20
                            }
                            Icon {
                                visible: !parent.hasAsset
                                name: row.modelData.icon || "settings"
                                size: 20
                                color: AppTheme.txtSecondary
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            Layout.leftMargin: 14
                            text: String(row.modelData.label)
                            textFormat: Text.PlainText
                            font: AppTheme.font(16, 500, 0.2)
                            lineHeight: 1.55
                            color: AppTheme.txtPrimary
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                        Rectangle {
                            objectName: "rowDot"
                            visible: !!row.modelData.showDot
                            Layout.preferredWidth: 8
                            Layout.preferredHeight: 8
                            Layout.rightMargin: 10
                            radius: 4
                            color: row.modelData.dotColor !== undefined ? row.modelData.dotColor : AppTheme.accent
                        }
                        Loader {
                            active: !!row.modelData.trailing
                            sourceComponent: row.modelData.trailing ? row.modelData.trailing : null
                            Layout.rightMargin: active ? 8 : 0
                        }
                        Icon { name: "chevronRight"; size: 18; color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.35) }
                    }
                    ElegantDivider {
                        id: divider
                        objectName: "rowDivider"
                        visible: row.index < root.rows.length - 1
                        anchors.bottom: parent.bottom
                        width: parent.width
                        leftMargin: 16
                        rightMargin: 16
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onPressed: mouse => ripple.start(mouse.x, mouse.y)
                        onClicked: root.rowTapped(row.index)
                    }
                }
            }
        }
    }
}
