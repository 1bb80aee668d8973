pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Social

// One tracked social profile from its raw record: a list card (avatar, title, subtitle, the
// description, the stat line, "Remove" over the top right corner when removable) or, with
// `header`, the header of the tracked page (bigger avatar, the stats, the expandable
// description). What it shows is worked out in C++ (SocialProfiles.present).
Item {
    id: root
    // The record as the tracking service sent it.
    property var record: ({})
    // A SocialPlatform position: facebook, instagram, twitter, youtube, reddit.
    property int platform: 0
    property bool header: false
    property bool tappable: false
    property bool removable: false
    readonly property var profile: SocialProfiles.present(root.record, root.platform)
    signal tapped()
    signal removeRequested()

    implicitWidth: 360
    implicitHeight: root.header ? headerCard.implicitHeight : listCard.implicitHeight

    MorvaneCard {
        id: listCard
        objectName: "profileListCard"
        visible: !root.header
        width: root.width
        tappable: root.tappable
        title: root.profile.title
        subtitle: root.profile.subtitle
        description: root.profile.expandable ? "" : root.profile.description
        onTapped: root.tapped()
        leading: ProfileAvatar {
            radiusSize: 20
            imageUrl: root.profile.imageUrl
            letter: root.profile.avatarLetter
            iconAsset: root.profile.iconAsset
        }
        ExpandableDescription {
            Layout.fillWidth: true
            visible: root.profile.expandable
            text: root.profile.description
        }
        Text {
            objectName: "profileStatLine"
            Layout.fillWidth: true
            Layout.topMargin: 8
            visible: root.profile.statLine.length > 0
            text: root.profile.statLine
            textFormat: Text.PlainText
            color: AppTheme.txtSecondary
            font: AppTheme.bodySmall
        }
    }
    ShellIconButton {
        objectName: "profileRemove"
        visible: !root.header && root.removable
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 8
        anchors.rightMargin: 8
        width: 28
        height: 28
        iconName: "close"
        tooltip: qsTr("Remove")
        onTapped: root.removeRequested()
    }

    CleanContainer {
        id: headerCard
        objectName: "profileHeader"
        visible: root.header
        width: root.width
        padding: 24
        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            ProfileAvatar {
                radiusSize: 28
                header: true
                imageUrl: root.profile.imageUrl
                letter: root.profile.avatarLetter
                iconAsset: root.profile.iconAsset
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    objectName: "profileTitle"
                    Layout.fillWidth: true
                    text: root.profile.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(18, 700)
                }
                Text {
                    objectName: "profileSubtitle"
                    Layout.fillWidth: true
                    visible: root.profile.headerSubtitle.length > 0
                    text: root.profile.headerSubtitle
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: AppTheme.txtSecondary
                    font: AppTheme.bodySmall
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 16
            visible: root.profile.stats.length > 0
            Repeater {
                model: root.profile.stats
                ColumnLayout {
                    id: stat
                    required property var modelData
                    objectName: "profileStat_" + stat.modelData.caption
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        objectName: "statValue"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: stat.modelData.value
                        textFormat: Text.PlainText
                        color: AppTheme.txtPrimary
                        font: AppTheme.font(18, 700)
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: stat.modelData.caption
                        textFormat: Text.PlainText
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(12)
                    }
                }
            }
        }
        ExpandableDescription {
            Layout.fillWidth: true
            Layout.topMargin: 16
            visible: root.profile.description.length > 0
            header: true
            text: root.profile.description
        }
    }
}
