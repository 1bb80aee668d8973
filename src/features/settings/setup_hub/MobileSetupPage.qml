pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Settings

// "/setup-hub": the phone's setup hub. Who is signed in, then the setup menu's sections with
// their count chips; a row opens its page over the hub. Every decision is the controller's.
RoutedPage {
    id: root
    objectName: "setupHubPage"
    required property SetupHubController controller
    background: Rectangle { color: AppTheme.bg }

    Component.onCompleted: root.controller.start()

    AppScaffold {
        anchors.fill: parent
        title: "Setup"
        showBackButton: true
        ElegantCard {
            id: identityCard
            objectName: "setupHubIdentity"
            x: list.x
            y: 16
            visible: root.controller.hasIdentity
            width: list.width
            padding: 16
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Rectangle {
                    implicitWidth: 44
                    implicitHeight: 44
                    radius: 22
                    gradient: Gradient {
                        GradientStop { position: 0; color: AppTheme.accent }
                        GradientStop { position: 1; color: AppTheme.accentDeep }
                    }
                    Image {
                        anchors.fill: parent
                        visible: root.controller.avatarUrl.length > 0 && status === Image.Ready
                        source: root.controller.avatarUrl
                        fillMode: Image.PreserveAspectCrop
                    }
                    Text {
                        objectName: "setupHubInitial"
                        anchors.centerIn: parent
                        visible: root.controller.avatarUrl.length === 0
                        text: root.controller.initial
                        font: AppTheme.font(18, 600)
                        color: AppTheme.onAccent
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        objectName: "setupHubName"
                        Layout.fillWidth: true
                        text: root.controller.displayName
                        elide: Text.ElideRight
                        font: AppTheme.font(16, 600)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        objectName: "setupHubEmail"
                        visible: root.controller.subtitle.length > 0
                        Layout.fillWidth: true
                        text: root.controller.subtitle
                        elide: Text.ElideRight
                        font: AppTheme.bodySmall
                        color: AppTheme.txtSecondary
                    }
                }
            }
        }
        ListView {
            id: list
            objectName: "setupHubList"
            x: (parent.width - width) / 2
            y: identityCard.visible ? identityCard.height + 24 : 0
            width: Math.min(parent.width - 32, 600)
            height: parent.height - y
            topMargin: 16
            bottomMargin: 24
            clip: true
            model: root.controller.rows
            delegate: Item {
                id: entry
                required property int index
                required property int kind
                required property string label
                required property string icon
                required property int chip
                objectName: entry.kind === MenuColumnModel.Heading ? "setupHubHeader" : "setupHubRow-" + entry.label
                width: ListView.view.width
                height: entry.kind === MenuColumnModel.Heading ? 40 : 48
                Text {
                    visible: entry.kind === MenuColumnModel.Heading
                    x: 4
                    y: 16
                    text: entry.label
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    font.letterSpacing: 1.0
                    color: AppTheme.txtTertiary
                }
                Rectangle {
                    visible: entry.kind === MenuColumnModel.Entry
                    anchors.fill: parent
                    anchors.topMargin: 2
                    anchors.bottomMargin: 2
                    radius: 8
                    color: AppTheme.bgCard
                    Text {
                        id: glyph
                        x: 14
                        anchors.verticalCenter: parent.verticalCenter
                        text: ShellNav.glyphFor(entry.icon)
                        font.family: AppTheme.iconFontFamily
                        font.pixelSize: 18
                        color: AppTheme.txtSecondary
                    }
                    Text {
                        anchors.left: glyph.right
                        anchors.leftMargin: 12
                        anchors.right: chipBox.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.label
                        elide: Text.ElideRight
                        font.pixelSize: 15
                        color: AppTheme.txtPrimary
                    }
                    Rectangle {
                        id: chipBox
                        objectName: "setupHubChip-" + entry.label
                        visible: entry.chip >= 0
                        anchors.right: parent.right
                        anchors.rightMargin: 14
                        anchors.verticalCenter: parent.verticalCenter
                        width: visible ? chipText.implicitWidth + 14 : 0
                        height: chipText.implicitHeight + 4
                        radius: 9
                        color: AppTheme.withOpacity(AppTheme.accent, 0.12)
                        Text {
                            id: chipText
                            anchors.centerIn: parent
                            text: entry.chip
                            font.pixelSize: 12
                            font.weight: Font.Medium
                            color: AppTheme.accent
                        }
                    }
                    TapHandler { onTapped: root.controller.open(entry.index) }
                }
            }
        }
    }
}
