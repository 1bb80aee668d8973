pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Settings

// How the assistant reaches the user: per category the channels and the relevance, quiet hours,
// the e-mail digest and call notes. Every change shows at once and is saved in the background.
RoutedPage {
    id: root
    objectName: "notificationsSettingsPage"
    required property NotificationsSettingsController controller
    background: Rectangle { color: AppTheme.bg }

    Connections {
        target: root.controller
        function onMessageShown(text) { snack.show(text) }
    }

    AppScaffold {
        anchors.fill: parent
        title: "Notifications"
        showBackButton: true
        fullWidth: true

        Flickable {
            id: flick
            objectName: "notificationsFlick"
            anchors.fill: parent
            contentHeight: column.implicitHeight + 48
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            CenteredOnDesktop {
                width: flick.width
                height: column.implicitHeight + 48
                ColumnLayout {
                    id: column
                    width: parent.width
                    y: 16
                    spacing: 16

                    PageIntroCard {
                        Layout.fillWidth: true
                        pageKey: "settings.notifications"
                        eyebrow: "How loud should"
                        title: "I be?"
                        description: "Tell me how to reach you — by category, by channel, by hour. Quiet hours respected for everything except approvals and business alerts."
                        example: "turn off push for raw feed posts but keep developments at high relevance scoring 8+."
                    }

                    // Loading: a bar for the heading and four placeholder cards.
                    ColumnLayout {
                        objectName: "notificationsSkeleton"
                        Layout.fillWidth: true
                        visible: root.controller.view === PageView.Loading
                        spacing: 12
                        Rectangle {
                            Layout.preferredWidth: 220
                            Layout.preferredHeight: 18
                            radius: 4
                            color: AppTheme.withOpacity(AppTheme.bdrNeutral, 0.3)
                        }
                        Repeater {
                            model: 4
                            delegate: ElegantCard {
                                required property int index
                                Layout.fillWidth: true
                                implicitHeight: 150
                                padding: 16
                                ColumnLayout {
                                    width: parent.width
                                    spacing: 10
                                    Repeater {
                                        model: 5
                                        delegate: Rectangle {
                                            required property int index
                                            Layout.preferredWidth: index < 2 ? 180 - index * 60 : 260
                                            Layout.preferredHeight: 12
                                            radius: 4
                                            color: AppTheme.withOpacity(AppTheme.bdrNeutral, 0.3)
                                        }
                                    }
                                }
                            }
                        }
                    }

                    ElegantCard {
                        objectName: "notificationsError"
                        Layout.fillWidth: true
                        visible: root.controller.view === PageView.Error
                        accent: AppTheme.accent
                        padding: 16
                        ColumnLayout {
                            width: parent.width
                            spacing: 8
                            ElegantSectionLabel {
                                text: "I had trouble loading your notification settings"
                            }
                            Text {
                                objectName: "notificationsErrorText"
                                Layout.fillWidth: true
                                text: root.controller.errorText.length > 0 ? root.controller.errorText : "Something went sideways."
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: AppTheme.font(14, 400)
                                color: AppTheme.txtSecondary
                            }
                            TextActionButton {
                                objectName: "notificationsRetry"
                                text: "Try again"
                                iconName: "refresh"
                                onClicked: root.controller.reload()
                            }
                        }
                    }

                    ColumnLayout {
                        objectName: "notificationsContent"
                        Layout.fillWidth: true
                        visible: root.controller.view === PageView.Ready
                        spacing: 12

                        RowLayout {
                            Layout.fillWidth: true
                            ElegantSectionLabel {
                                Layout.fillWidth: true
                                text: "How would you like to hear from me?"
                            }
                            CircularLoader {
                                visible: root.controller.saving
                                size: 14
                            }
                            Text {
                                objectName: "notificationsSaving"
                                visible: root.controller.saving
                                text: "Saving…"
                                textFormat: Text.PlainText
                                font: AppTheme.font(12, 400)
                                color: AppTheme.txtSecondary
                            }
                        }

                        // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
                        // until their next pass, and a resize before it would reach the deleted ones.
                        Column {
                            id: categoriesColumn
                            Layout.fillWidth: true
                            visible: categoriesRepeater.count > 0
                            spacing: 12
                            Repeater {
                                id: categoriesRepeater
                                model: root.controller.categories
                                delegate: ElegantCard {
                                    id: card
                                    required property int index
                                    required property string label
                                    required property string description
                                    required property bool push
                                    required property bool email
                                    required property bool inApp
                                    required property bool breaches
                                    required property bool sliderShown
                                    required property int score
                                    required property int sliderValue
                                    objectName: "categoryCard" + card.index
                                    width: categoriesColumn.width
                                    padding: 16
                                    ColumnLayout {
                                        width: parent.width
                                        spacing: 8
                                        Text {
                                            text: card.label
                                            textFormat: Text.PlainText
                                            font: AppTheme.font(15, 600)
                                            color: AppTheme.txtPrimary
                                        }
                                        Text {
                                            Layout.fillWidth: true
                                            visible: card.description.length > 0
                                            text: card.description
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            maximumLineCount: 2
                                            elide: Text.ElideRight
                                            font: AppTheme.font(13, 400)
                                            color: AppTheme.txtSecondary
                                        }
                                        SettingsSwitchRow {
                                            objectName: "categoryPush" + card.index
                                            Layout.fillWidth: true
                                            label: "Send to phone"
                                            value: card.push
                                            onToggled: v => root.controller.setChannel(card.index, NotificationsSettingsController.Push, v)
                                        }
                                        SettingsSwitchRow {
                                            objectName: "categoryEmail" + card.index
                                            Layout.fillWidth: true
                                            label: "Email me"
                                            value: card.email
                                            onToggled: v => root.controller.setChannel(card.index, NotificationsSettingsController.Email, v)
                                        }
                                        SettingsSwitchRow {
                                            objectName: "categoryInApp" + card.index
                                            Layout.fillWidth: true
                                            label: "Show in my inbox"
                                            value: card.inApp
                                            onToggled: v => root.controller.setChannel(card.index, NotificationsSettingsController.InApp, v)
                                        }
                                        BreachCaption {
                                            objectName: "categoryBreach" + card.index
                                            Layout.fillWidth: true
                                            visible: card.breaches
                                        }
                                        ColumnLayout {
                                            objectName: "categorySlider" + card.index
                                            Layout.fillWidth: true
                                            visible: card.sliderShown
                                            spacing: 4
                                            Text {
                                                objectName: "categoryScoreText" + card.index
                                                text: "Only tell me about ones scoring " + card.score + " or higher"
                                                textFormat: Text.PlainText
                                                font: AppTheme.font(13, 400)
                                                color: AppTheme.txtSecondary
                                            }
                                            RowLayout {
                                                Layout.fillWidth: true
                                                Slider {
                                                    objectName: "categoryScoreSlider" + card.index
                                                    Layout.fillWidth: true
                                                    from: 5
                                                    to: 10
                                                    stepSize: 1
                                                    snapMode: Slider.SnapAlways
                                                    value: card.sliderValue
                                                    onMoved: root.controller.setScore(card.index, value)
                                                }
                                                Text {
                                                    text: String(card.score)
                                                    textFormat: Text.PlainText
                                                    font: AppTheme.font(13, 600)
                                                    color: AppTheme.txtPrimary
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }

                        ElegantSectionLabel { text: "Quiet hours" }
                        ElegantCard {
                            objectName: "quietHoursCard"
                            Layout.fillWidth: true
                            padding: 16
                            ColumnLayout {
                                width: parent.width
                                spacing: 10
                                SettingsSwitchRow {
                                    objectName: "quietEnabled"
                                    Layout.fillWidth: true
                                    label: "Quiet hours"
                                    value: root.controller.quietEnabled
                                    onToggled: v => root.controller.setQuietEnabled(v)
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: "I'll hold non-urgent notifications during this window."
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: AppTheme.font(13, 400)
                                    color: AppTheme.txtSecondary
                                }
                                ColumnLayout {
                                    objectName: "quietWindow"
                                    Layout.fillWidth: true
                                    visible: root.controller.quietEnabled
                                    spacing: 10
                                    RowLayout {
                                        Layout.fillWidth: true
                                        spacing: 12
                                        TimeField {
                                            objectName: "quietFrom"
                                            Layout.fillWidth: true
                                            label: "From"
                                            minutes: root.controller.quietStartMinutes
                                            timeText: root.controller.quietStartText
                                            onPicked: (h, m) => root.controller.setQuietStart(h, m)
                                        }
                                        TimeField {
                                            objectName: "quietUntil"
                                            Layout.fillWidth: true
                                            label: "Until"
                                            minutes: root.controller.quietEndMinutes
                                            timeText: root.controller.quietEndText
                                            onPicked: (h, m) => root.controller.setQuietEnd(h, m)
                                        }
                                    }
                                    Text {
                                        text: "What stays silent during the window"
                                        textFormat: Text.PlainText
                                        font: AppTheme.font(12, 500)
                                        color: AppTheme.txtSecondary
                                    }
                                    Row {
                                        spacing: 8
                                        ChannelChip {
                                            objectName: "chipPush"
                                            label: "Phone push"
                                            selected: root.controller.pushSuppressed
                                            onTapped: root.controller.toggleSuppressed("push")
                                        }
                                        ChannelChip {
                                            objectName: "chipEmail"
                                            label: "Email"
                                            selected: root.controller.emailSuppressed
                                            onTapped: root.controller.toggleSuppressed("email")
                                        }
                                    }
                                }
                                BreachCaption {
                                    objectName: "quietBreach"
                                    Layout.fillWidth: true
                                }
                            }
                        }

                        ElegantSectionLabel { text: "Daily digest" }
                        ElegantCard {
                            objectName: "digestCard"
                            Layout.fillWidth: true
                            padding: 16
                            ColumnLayout {
                                width: parent.width
                                spacing: 10
                                SettingsSwitchRow {
                                    objectName: "digestEnabled"
                                    Layout.fillWidth: true
                                    label: "Email digest"
                                    value: root.controller.digestEnabled
                                    onToggled: v => root.controller.setDigestEnabled(v)
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: "A summary of what I've been watching, delivered at the times that work for you."
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: AppTheme.font(13, 400)
                                    color: AppTheme.txtSecondary
                                }
                                RowLayout {
                                    Layout.fillWidth: true
                                    visible: root.controller.digestEnabled
                                    spacing: 12
                                    TimeField {
                                        objectName: "digestMorning"
                                        Layout.fillWidth: true
                                        label: "Morning"
                                        minutes: root.controller.morningHour * 60
                                        timeText: root.controller.hourText(root.controller.morningHour)
                                        onPicked: (h, m) => root.controller.setDigestTime(NotificationsSettingsController.Morning, h, m)
                                    }
                                    TimeField {
                                        objectName: "digestMidday"
                                        Layout.fillWidth: true
                                        label: "Midday"
                                        minutes: root.controller.middayHour * 60
                                        timeText: root.controller.hourText(root.controller.middayHour)
                                        onPicked: (h, m) => root.controller.setDigestTime(NotificationsSettingsController.Midday, h, m)
                                    }
                                    TimeField {
                                        objectName: "digestEvening"
                                        Layout.fillWidth: true
                                        label: "Evening"
                                        minutes: root.controller.eveningHour * 60
                                        timeText: root.controller.hourText(root.controller.eveningHour)
                                        onPicked: (h, m) => root.controller.setDigestTime(NotificationsSettingsController.Evening, h, m)
                                    }
                                }
                            }
                        }

                        ElegantSectionLabel { text: "Calls" }
                        ElegantCard {
                            objectName: "callsCard"
                            Layout.fillWidth: true
                            padding: 16
                            RowLayout {
                                width: parent.width
                                spacing: 12
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 4
                                    Text {
                                        text: "Mention call notes"
                                        textFormat: Text.PlainText
                                        font: AppTheme.font(15, 600)
                                        color: AppTheme.txtPrimary
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        text: "Tell the other person the call is noted for your records."
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        font: AppTheme.font(13, 400)
                                        color: AppTheme.txtSecondary
                                    }
                                }
                                CircularLoader {
                                    visible: root.controller.transcriptSaving
                                    size: 16
                                }
                                ElegantSwitch {
                                    objectName: "transcriptSwitch"
                                    visible: !root.controller.transcriptSaving
                                    value: root.controller.transcriptDisclosure
                                    onToggled: v => root.controller.setTranscriptDisclosure(v)
                                }
                            }
                        }

                        ElegantCard {
                            objectName: "automaticRepliesSignpost"
                            Layout.fillWidth: true
                            padding: 16
                            RowLayout {
                                width: parent.width
                                spacing: 12
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 4
                                    Text {
                                        text: "Automatic replies"
                                        textFormat: Text.PlainText
                                        font: AppTheme.font(15, 600)
                                        color: AppTheme.txtPrimary
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        text: "How much I send on my own now lives with your rules."
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        font: AppTheme.font(13, 400)
                                        color: AppTheme.txtSecondary
                                    }
                                }
                                TextActionButton {
                                    objectName: "automaticRepliesOpen"
                                    text: "Open"
                                    onClicked: root.controller.openAutomaticReplies()
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    SnackBar {
        id: snack
        objectName: "notificationsSnack"
    }
}
