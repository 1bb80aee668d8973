pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Office

// One event of the selected day: the type's gradient tile and icon, the title, the description,
// the type and time chips, and the "Generate" bar of four actions. The required properties are
// the day model's roles.
ElegantCard {
    id: root
    required property string title
    required property string description
    required property string typeLabel
    required property color typeColor
    required property color gradientFirst
    required property color gradientSecond
    required property string iconName
    required property string timeText
    property var actions: []
    signal generate(string label)

    padding: 0
    RowLayout {
        Layout.fillWidth: true
        Layout.margins: 16
        spacing: 14
        Rectangle {
            Layout.alignment: Qt.AlignTop
            implicitWidth: 48
            implicitHeight: 48
            radius: 10
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: root.gradientFirst }
                GradientStop { position: 1; color: root.gradientSecond }
            }
            Icon { anchors.centerIn: parent; name: root.iconName; size: 22; color: AppTheme.white }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            Text {
                objectName: "eventTitle"
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: AppTheme.font(15, 600)
                color: AppTheme.txtPrimary
            }
            Text {
                Layout.fillWidth: true
                visible: root.description.length > 0
                text: root.description
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: AppTheme.font(13)
                color: AppTheme.txtSecondary
            }
            Row {
                spacing: 8
                Rectangle {
                    objectName: "eventTypeChip"
                    implicitWidth: typeText.implicitWidth + 16
                    implicitHeight: 22
                    radius: 11
                    color: AppTheme.withOpacity(root.typeColor, 0.1)
                    border.width: 1
                    border.color: AppTheme.withOpacity(root.typeColor, 0.3)
                    Text {
                        id: typeText
                        anchors.centerIn: parent
                        text: root.typeLabel
                        textFormat: Text.PlainText
                        font: AppTheme.font(11, 600)
                        color: root.typeColor
                    }
                }
                Rectangle {
                    objectName: "eventTimeChip"
                    implicitWidth: timeRow.implicitWidth + 16
                    implicitHeight: 22
                    radius: 11
                    color: AppTheme.bgSecondary
                    Row {
                        id: timeRow
                        anchors.centerIn: parent
                        spacing: 4
                        Icon { name: "clock"; size: 12; color: AppTheme.txtSecondary; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            objectName: "eventTime"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.timeText
                            textFormat: Text.PlainText
                            font: AppTheme.font(11, 600)
                            color: AppTheme.txtSecondary
                        }
                    }
                }
            }
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: generateRow.implicitHeight + 20
        color: AppTheme.bgSecondary
        Rectangle { width: parent.width; height: 1; color: AppTheme.bdrLight }
        RowLayout {
            id: generateRow
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 8
            Text {
                text: "Generate"
                textFormat: Text.PlainText
                font: AppTheme.font(12, 600)
                color: AppTheme.txtSecondary
            }
            Repeater {
                model: root.actions
                delegate: Item {
                    id: action
                    required property var modelData
                    Layout.fillWidth: true
                    implicitHeight: 34
                    Rectangle {
                        objectName: "generate_" + action.modelData.name
                        anchors.centerIn: parent
                        width: 40
                        height: 30
                        radius: 8
                        color: AppTheme.bgCard
                        border.width: 1
                        border.color: AppTheme.bdrLight
                        Icon {
                            anchors.centerIn: parent
                            name: action.modelData.name === "x" ? "twitter"
                                : action.modelData.name === "content" ? "fileText" : action.modelData.name
                            size: 16
                            color: AppTheme.txtSecondary
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.generate(action.modelData.label)
                        }
                    }
                }
            }
        }
    }
}
