pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// A first-generation strategy draft as a plan to ratify: what is tracked, how often it is
// checked, what will be done and why, with "Tweak something" and "Lock it in" at the bottom.
// `view` is StrategyDraftCardState.ratification; the answers belong to the message card.
ElegantCard {
    id: root
    objectName: "strategyRatificationCard"
    property var view: ({})
    property bool busy: false
    property var expanded: []
    signal lockInRequested()
    signal tweakRequested()
    signal bulletToggled(int index)

    readonly property var accounts: root.view.accounts || []
    readonly property var topics: root.view.topics || []
    readonly property var bullets: root.view.bullets || []

    padding: 20
    radius: 16
    spacing: 0
    elevation: ElegantElevation.Standard

    component Divider: Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: 16
        Layout.bottomMargin: 16
        implicitHeight: 1
        color: AppTheme.withOpacity(AppTheme.txtTertiary, 0.18)
    }
    component SectionLabel: RowLayout {
        id: section
        property string title
        property string icon
        Layout.fillWidth: true
        Layout.bottomMargin: 10
        spacing: 8
        Rectangle {
            implicitWidth: 24
            implicitHeight: 24
            radius: 6
            color: AppTheme.withOpacity(AppTheme.accent, 0.1)
            Icon { anchors.centerIn: parent; name: section.icon; size: 14; color: AppTheme.accentDeep }
        }
        Text {
            Layout.fillWidth: true
            text: section.title
            textFormat: Text.PlainText
            font: AppTheme.font(15, 700)
            color: AppTheme.txtPrimary
        }
    }
    component SubLabel: Text {
        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 6
        textFormat: Text.PlainText
        font: AppTheme.sectionLabel
        color: AppTheme.txtTertiary
    }
    component WhyInline: Text {
        Layout.fillWidth: true
        Layout.topMargin: 8
        visible: text.length > 0
        // Built by the card's state: fixed label markup around the escaped reasoning.
        textFormat: Text.StyledText
        wrapMode: Text.Wrap
        font: AppTheme.font(13)
        color: AppTheme.txtSecondary
    }

    // Ribbon
    RowLayout {
        objectName: "ratificationRibbon"
        Layout.fillWidth: true
        spacing: 10
        Rectangle {
            implicitWidth: 28
            implicitHeight: 28
            radius: 14
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: AppTheme.withOpacity(AppTheme.accent, 0.22) }
                GradientStop { position: 1; color: AppTheme.withOpacity(AppTheme.accentDeep, 0.12) }
            }
            Icon { anchors.centerIn: parent; name: "sparkles"; size: 14; color: AppTheme.accent }
        }
        ColumnLayout {
            spacing: 0
            Text {
                text: "Drafted for you"
                textFormat: Text.PlainText
                font: AppTheme.font(12, 600)
                color: AppTheme.txtTertiary
            }
            Text {
                objectName: "ratificationByline"
                text: String(root.view.byline || "")
                textFormat: Text.PlainText
                font: AppTheme.font(11)
                color: AppTheme.txtTertiary
            }
        }
    }
    Text {
        objectName: "ratificationTitle"
        Layout.fillWidth: true
        Layout.topMargin: 14
        text: String(root.view.heroTitle || "")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        font: AppTheme.font(22, 700)
        color: AppTheme.txtPrimary
    }
    Text {
        Layout.fillWidth: true
        Layout.topMargin: 6
        text: "Here's what I'd put in motion for you. Tap anything to change, or lock it in below."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.font(14)
        color: AppTheme.txtSecondary
    }
    Divider {}

    // What is tracked
    ColumnLayout {
        objectName: "trackingSection"
        visible: root.view.showsTracking === true
        Layout.fillWidth: true
        spacing: 0
        SectionLabel { title: "What I will track for you"; icon: "search" }
        SubLabel { visible: root.accounts.length > 0; text: "Accounts" }
        Flow {
            visible: root.accounts.length > 0
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: root.accounts
                delegate: Rectangle {
                    id: chip
                    required property var modelData
                    required property int index
                    objectName: "accountChip_" + index
                    readonly property color base: chip.modelData.brandColor ? chip.modelData.brandColor : AppTheme.txtSecondary
                    // Dark brand colours (X's near-black) read as the primary text on the dark surface.
                    readonly property color brand: !AppTheme.isDark ? chip.base
                                                 : chip.base.hslLightness < 0.3 ? AppTheme.txtPrimary : AppTheme.accentAdapted(chip.base, true)
                    readonly property string asset: PageLayout.providerIconAsset(chip.modelData.platform, "assets/icons/website.svg")
                    implicitWidth: chipRow.implicitWidth + 20
                    implicitHeight: 30
                    radius: 15
                    color: AppTheme.withOpacity(chip.brand, 0.08)
                    border.width: 1
                    border.color: AppTheme.withOpacity(chip.brand, 0.3)
                    Row {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: 6
                        Image {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: RowLabels.assetExists(chip.asset)
                            source: visible ? "qrc:/" + chip.asset : ""
                            sourceSize.width: 14
                            sourceSize.height: 14
                            width: 14
                            height: 14
                        }
                        Text {
                            objectName: "accountChipText"
                            anchors.verticalCenter: parent.verticalCenter
                            text: String(chip.modelData.display)
                            textFormat: Text.PlainText
                            font: AppTheme.font(13, 700)
                            color: chip.brand
                        }
                    }
                }
            }
        }
        WhyInline { objectName: "accountsWhy"; text: String(root.view.accountsWhy || "") }
        Item { visible: root.accounts.length > 0 && root.topics.length > 0; Layout.preferredHeight: 14 }
        SubLabel { visible: root.topics.length > 0; text: "Topics" }
        Flow {
            visible: root.topics.length > 0
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: root.topics
                delegate: Rectangle {
                    id: topic
                    required property var modelData
                    objectName: "topicChip"
                    implicitWidth: topicText.implicitWidth + 20
                    implicitHeight: 30
                    radius: 15
                    color: AppTheme.withOpacity(AppTheme.accent, 0.08)
                    border.width: 1
                    border.color: AppTheme.withOpacity(AppTheme.accent, 0.3)
                    Text {
                        id: topicText
                        anchors.centerIn: parent
                        text: String(topic.modelData)
                        textFormat: Text.PlainText
                        font: AppTheme.font(13, 700)
                        color: AppTheme.accentDeep
                    }
                }
            }
        }
        WhyInline { objectName: "topicsWhy"; text: String(root.view.topicsWhy || "") }
        Divider {}
    }

    // How often
    ColumnLayout {
        objectName: "cadenceSection"
        visible: root.view.showsCadence === true
        Layout.fillWidth: true
        spacing: 0
        SectionLabel { title: "How often I will check"; icon: "clock" }
        Text {
            objectName: "cadenceSentence"
            Layout.fillWidth: true
            // Fixed words only, chosen by the card's state.
            text: String(root.view.cadenceSentence || "")
            textFormat: Text.StyledText
            wrapMode: Text.Wrap
            font: AppTheme.font(14)
            color: AppTheme.txtSecondary
        }
        Divider {}
    }

    // What will be done
    ColumnLayout {
        objectName: "actionsSection"
        visible: root.view.showsActions === true
        Layout.fillWidth: true
        spacing: 2
        SectionLabel { title: "What I will do"; icon: "workflow" }
        // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
        // their next pass, and a resize before it would reach the deleted ones. Its items keep
        // the whole sizes, rounded up, that the layout gave them.
        Column {
            id: bulletsColumn
            Layout.fillWidth: true
            visible: bulletsRepeater.count > 0
            spacing: 2
            Repeater {
                id: bulletsRepeater
                model: root.bullets
                delegate: Item {
                    id: bullet
                    required property var modelData
                    readonly property int bulletIndex: Number(bullet.modelData.index)
                    readonly property bool open: root.expanded.indexOf(bullet.bulletIndex) >= 0
                    objectName: "bullet_" + bulletIndex
                    width: bulletsColumn.width
                    height: Math.ceil(implicitHeight)
                    implicitHeight: bulletRow.implicitHeight + 8
                    InkRipple { id: bulletRipple; radius: 6 }
                    MouseArea {
                        anchors.fill: parent
                        enabled: bullet.modelData.expandable === true
                        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                        onPressed: mouse => bulletRipple.start(mouse.x, mouse.y)
                        onClicked: root.bulletToggled(bullet.bulletIndex)
                    }
                    RowLayout {
                        id: bulletRow
                        y: 4
                        width: bullet.width
                        spacing: 8
                        Icon {
                            Layout.alignment: Qt.AlignTop
                            name: bullet.open ? "chevronDown" : "chevronRight"
                            size: 14
                            color: AppTheme.accent
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                visible: String(bullet.modelData.cadence).length > 0
                                text: String(bullet.modelData.cadence)
                                textFormat: Text.PlainText
                                font: AppTheme.font(11, 700)
                                color: AppTheme.accent
                            }
                            Text {
                                objectName: "bulletText"
                                Layout.fillWidth: true
                                text: bullet.open ? String(bullet.modelData.fullText) : String(bullet.modelData.title)
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: AppTheme.font(14)
                                color: AppTheme.txtPrimary
                            }
                        }
                    }
                }
            }
        }
        Divider {}
    }

    // Why
    ColumnLayout {
        objectName: "narrativeSection"
        visible: String(root.view.narrative || "").length > 0
        Layout.fillWidth: true
        spacing: 0
        SectionLabel { title: "Why I think this will work"; icon: "lightbulb" }
        Text {
            Layout.fillWidth: true
            text: String(root.view.narrative || "")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(14)
            color: AppTheme.txtSecondary
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 20
        spacing: 8
        Item { Layout.fillWidth: true }
        TextActionButton {
            objectName: "tweakButton"
            text: "Tweak something"
            enabled: !root.busy
            onClicked: root.tweakRequested()
        }
        PrimaryButton {
            objectName: "lockInButton"
            text: "Lock it in"
            enabled: !root.busy
            onClicked: root.lockInRequested()
        }
    }
}
