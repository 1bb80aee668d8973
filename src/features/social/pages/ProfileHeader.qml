pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// The account's profile: avatar, name, bio and its figures spread evenly.
CleanContainer {
    id: root
    property string pictureUrl
    property string name
    property string letter
    property string bio
    property var stats: []
    padding: 24

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 16
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Rectangle {
                objectName: "profileAvatar"
                Layout.preferredWidth: 56
                Layout.preferredHeight: 56
                radius: 28
                color: Qt.alpha(AppTheme.accent, 0.15)
                clip: true
                Text {
                    objectName: "profileLetter"
                    anchors.centerIn: parent
                    visible: picture.status !== Image.Ready
                    text: root.letter
                    textFormat: Text.PlainText
                    font: AppTheme.font(20, 700)
                    color: AppTheme.accent
                }
                Image {
                    id: picture
                    anchors.fill: parent
                    visible: status === Image.Ready
                    source: root.pictureUrl
                    asynchronous: true
                    fillMode: Image.PreserveAspectCrop
                    sourceSize.width: 112
                    sourceSize.height: 112
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    objectName: "profileName"
                    Layout.fillWidth: true
                    text: root.name
                    textFormat: Text.PlainText
                    font: AppTheme.font(17, 700)
                    color: AppTheme.txtPrimary
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "profileBio"
                    Layout.fillWidth: true
                    visible: root.bio.length > 0
                    text: root.bio
                    textFormat: Text.PlainText
                    font: AppTheme.font(13)
                    color: AppTheme.txtSecondary
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            visible: root.stats.length > 0
            Repeater {
                model: root.stats
                delegate: ColumnLayout {
                    id: stat
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        objectName: "statValue" + stat.index
                        Layout.alignment: Qt.AlignHCenter
                        text: stat.modelData.value
                        textFormat: Text.PlainText
                        font: AppTheme.font(16, 700)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: stat.modelData.label
                        textFormat: Text.PlainText
                        font: AppTheme.font(11)
                        color: AppTheme.txtSecondary
                    }
                }
            }
        }
    }
}
