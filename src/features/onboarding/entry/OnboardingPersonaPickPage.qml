pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// Whom the assistant works for: the account type, then a role of the catalogue (with a search
// and the catch-all "Something else"), its preview with the optional fields, and "Continue".
RoutedPage {
    id: root

    required property OnboardingPersonaPickController controller

    OnboardingChromeShell {
        id: frame
        skip: root.controller.skipOptions
        anchors.fill: parent
        showBack: true
        showSkip: true
        backAction: () => root.controller.back()

        Flickable {
            id: scroller
            objectName: "personaPickScroll"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: column.implicitHeight + 48
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThinScrollBar {}

            Column {
                id: column
                y: 24
                width: root.controller.contentWidthFor(scroller.width)
                x: (scroller.width - width) / 2

                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Are you setting this up for yourself or a business?"
                    textFormat: Text.PlainText
                    font: AppTheme.font(28, 700, 0)
                    color: AppTheme.txtPrimary
                }
                Item { width: 1; height: 12 }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Your answer shapes the Goals I will suggest and the way I speak to you. You can change this later."
                    textFormat: Text.PlainText
                    font: AppTheme.bodyLarge
                    color: AppTheme.txtSecondary
                }
                Item { width: 1; height: 32 }

                Grid {
                    id: gate
                    objectName: "accountTypeGate"
                    width: parent.width
                    columns: width >= 620 ? 2 : 1
                    columnSpacing: 16
                    rowSpacing: 12
                    Repeater {
                        model: [
                            { type: OnboardingPersonaPickController.Self, key: "self", icon: "user", title: "For myself",
                              text: "Personal brand, my own audience, my own automations. Founder, leader, creator, public figure." },
                            { type: OnboardingPersonaPickController.Business, key: "business", icon: "store", title: "For a business",
                              text: "A business, farm, restaurant, or store I run, even if it's just me running it." }
                        ]
                        delegate: ElegantCard {
                            id: typeTile
                            required property var modelData
                            readonly property bool chosen: root.controller.accountType === typeTile.modelData.type
                            objectName: "accountType_" + typeTile.modelData.key
                            width: (gate.width - (gate.columns - 1) * gate.columnSpacing) / gate.columns
                            padding: 16
                            tappable: true
                            accent: typeTile.chosen ? AppTheme.accent : AppTheme.transparent
                            color: typeTile.chosen ? AppTheme.withOpacity(AppTheme.accent, 0.08) : AppTheme.bgCard
                            onTapped: root.controller.chooseAccountType(typeTile.modelData.type)
                            Row {
                                Layout.fillWidth: true
                                spacing: 12
                                Rectangle {
                                    width: 44
                                    height: 44
                                    radius: 22
                                    color: AppTheme.withOpacity(AppTheme.accent, 0.1)
                                    Icon { anchors.centerIn: parent; name: typeTile.modelData.icon; size: 20; color: AppTheme.accentDeep }
                                }
                                Column {
                                    width: parent.width - 44 - 12 - 32
                                    spacing: 4
                                    Text {
                                        text: typeTile.modelData.title
                                        textFormat: Text.PlainText
                                        font: AppTheme.font(16, 600, 0)
                                        color: AppTheme.txtPrimary
                                    }
                                    Text {
                                        width: parent.width
                                        wrapMode: Text.Wrap
                                        text: typeTile.modelData.text
                                        textFormat: Text.PlainText
                                        font: AppTheme.bodySmall
                                        color: AppTheme.txtSecondary
                                    }
                                }
                                Icon {
                                    visible: typeTile.chosen
                                    name: "check"
                                    size: 20
                                    color: AppTheme.accentDeep
                                }
                            }
                        }
                    }
                }

                Item { width: 1; height: root.controller.accountType === OnboardingPersonaPickController.None ? 12 : 32 }

                Column {
                    objectName: "roleSection"
                    visible: root.controller.accountType !== OnboardingPersonaPickController.None
                    width: parent.width

                    PageSearchField {
                        objectName: "roleSearch"
                        width: parent.width
                        hintText: "Search, or pick one below"
                        // The field is made again with each account type and shows the kept query.
                        Component.onCompleted: text = root.controller.query
                        onTextChanged: root.controller.query = text
                    }
                    Item { width: 1; height: 16 }
                    Text {
                        objectName: "noMatch"
                        visible: root.controller.noMatch
                        width: parent.width
                        wrapMode: Text.Wrap
                        topPadding: 16
                        bottomPadding: 16
                        text: "Nothing matches that. Clear the search, or use the option below to describe your work in your own words."
                        textFormat: Text.PlainText
                        font: AppTheme.bodyMedium
                        color: AppTheme.txtSecondary
                    }
                    Grid {
                        id: roleGrid
                        objectName: "roleGrid"
                        width: parent.width
                        columns: root.controller.columnsFor(width, root.controller.roles.length)
                        columnSpacing: 20
                        rowSpacing: 20
                        Repeater {
                            model: root.controller.roles
                            delegate: ElegantCard {
                                id: roleTile
                                required property var modelData
                                objectName: "role_" + roleTile.modelData.id
                                width: root.controller.tileWidthFor(roleGrid.width, roleGrid.columns)
                                height: 140
                                padding: 16
                                tappable: true
                                scale: roleTile.modelData.picked ? 1.02 : 1
                                opacity: root.controller.hasPick && !roleTile.modelData.picked ? 0.42 : 1
                                Behavior on opacity { NumberAnimation { duration: 220 } }
                                color: roleTile.modelData.picked ? AppTheme.accent : AppTheme.bgCard
                                onTapped: root.controller.pickRole(roleTile.modelData.id)
                                Item {
                                    Layout.fillWidth: true
                                    implicitHeight: 108
                                    Text {
                                        text: roleTile.modelData.glyph
                                        textFormat: Text.PlainText
                                        font.family: AppTheme.iconFontFamily
                                        font.pixelSize: 30
                                        color: roleTile.modelData.picked ? AppTheme.onAccent : AppTheme.accentDeep
                                    }
                                    Text {
                                        anchors.bottom: parent.bottom
                                        width: parent.width
                                        maximumLineCount: 2
                                        elide: Text.ElideRight
                                        wrapMode: Text.Wrap
                                        text: roleTile.modelData.label
                                        textFormat: Text.PlainText
                                        font: AppTheme.font(15, roleTile.modelData.picked ? 600 : 500, 0)
                                        color: roleTile.modelData.picked ? AppTheme.onAccent : AppTheme.txtPrimary
                                    }
                                }
                            }
                        }
                    }
                    Item { width: 1; height: 20 }
                    ElegantCard {
                        objectName: "freestyleTile"
                        width: parent.width
                        padding: 16
                        tappable: true
                        opacity: root.controller.hasPick && !root.controller.freestylePicked ? 0.42 : 1
                        Behavior on opacity { NumberAnimation { duration: 220 } }
                        accent: root.controller.freestylePicked ? AppTheme.accent : AppTheme.transparent
                        onTapped: root.controller.pickRole("freestyle")
                        Row {
                            Layout.fillWidth: true
                            spacing: 12
                            Rectangle {
                                width: 44
                                height: 44
                                radius: 22
                                color: AppTheme.withOpacity(AppTheme.accent, 0.1)
                                Text {
                                    anchors.centerIn: parent
                                    text: root.controller.freestyleGlyph
                                    textFormat: Text.PlainText
                                    font.family: AppTheme.iconFontFamily
                                    font.pixelSize: 20
                                    color: AppTheme.accentDeep
                                }
                            }
                            Column {
                                width: parent.width - 44 - 12 - 32
                                spacing: 4
                                Text {
                                    text: "Something else"
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(16, 600, 0)
                                    color: AppTheme.txtPrimary
                                }
                                Text {
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                    text: "None of these quite fit? Tell me what you do and I'll research your world, then shape your workspace around it."
                                    textFormat: Text.PlainText
                                    font: AppTheme.bodySmall
                                    color: AppTheme.txtSecondary
                                }
                            }
                            Icon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: root.controller.freestylePicked ? "check" : "arrowRight"
                                size: 20
                                color: AppTheme.accentDeep
                            }
                        }
                    }
                }

                Item { width: 1; height: 28 }
                Item { width: 1; height: root.controller.hasPick ? 24 : 20 }

                ElegantCard {
                    id: preview
                    objectName: "previewCard"
                    visible: root.controller.hasPick
                    width: parent.width
                    padding: 24
                    radius: 16
                    accent: AppTheme.withOpacity(AppTheme.accent, 0.4)
                    readonly property bool wide: width - 48 >= 620
                    // The card lays its content out in a column layout: fill its width.
                    Item {
                        Layout.fillWidth: true
                        implicitHeight: preview.wide ? Math.max(previewContent.implicitHeight, continueButton.height + 4)
                                                     : previewContent.implicitHeight + 20 + continueButton.height
                        Column {
                            id: previewContent
                            width: preview.wide ? parent.width - continueButton.width - 24 : parent.width
                            Text {
                                objectName: "previewHeading"
                                width: parent.width
                                wrapMode: Text.Wrap
                                text: root.controller.previewHeading
                                textFormat: Text.PlainText
                                font: AppTheme.font(20, 700, 0)
                                color: AppTheme.txtPrimary
                            }
                            Item { width: 1; height: 16 }
                            Column {
                                width: parent.width
                                spacing: 8
                                Repeater {
                                    model: root.controller.previewBullets
                                    delegate: ElegantBulletRow {
                                        required property string modelData
                                        width: parent.width
                                        text: modelData
                                    }
                                }
                            }
                            Item { width: 1; height: 20 }
                            Text {
                                text: root.controller.accountType === OnboardingPersonaPickController.Business
                                      ? "Tell us a bit about the business (optional)"
                                      : "Have a website or a page about you? (optional)"
                                textFormat: Text.PlainText
                                font: AppTheme.font(14, 600, 0)
                                color: AppTheme.txtPrimary
                            }
                            Text {
                                visible: root.controller.accountType === OnboardingPersonaPickController.Self
                                text: "I will read it to get to know you faster."
                                textFormat: Text.PlainText
                                font: AppTheme.bodySmall
                                color: AppTheme.txtSecondary
                            }
                            Item { width: 1; height: 8 }
                            ElegantTextField {
                                objectName: "businessNameField"
                                visible: root.controller.accountType === OnboardingPersonaPickController.Business
                                width: parent.width
                                hint: "Business name"
                                text: root.controller.businessName
                                onTextEdited: text => root.controller.businessName = text
                                onFieldSubmitted: websiteField.editor.forceActiveFocus()
                            }
                            Item { width: 1; height: 8 }
                            ElegantTextField {
                                id: websiteField
                                objectName: "websiteField"
                                width: parent.width
                                inputMethodHints: Qt.ImhUrlCharactersOnly
                                hint: root.controller.accountType === OnboardingPersonaPickController.Business
                                                 ? "Website (optional, e.g. yourbusiness.com)"
                                                 : "Your website or social page (optional)"
                                text: root.controller.website
                                onTextEdited: text => root.controller.website = text
                            }
                            Text {
                                objectName: "pickError"
                                visible: root.controller.pickError.length > 0
                                topPadding: 12
                                width: parent.width
                                wrapMode: Text.Wrap
                                text: root.controller.pickError
                                textFormat: Text.PlainText
                                font: AppTheme.bodySmall
                                color: AppTheme.schemeError
                            }
                        }
                        PrimaryButton {
                            id: continueButton
                            objectName: "personaContinue"
                            x: preview.wide ? parent.width - width : 0
                            y: preview.wide ? 4 : previewContent.implicitHeight + 20
                            width: preview.wide ? implicitWidth : parent.width
                            height: 44
                            borderRadius: 8
                            text: root.controller.saving ? "Saving…" : "Continue"
                            enabled: !root.controller.saving
                            onClicked: root.controller.commit()
                        }
                    }
                }
                Item { width: 1; height: 24 }
            }
        }
    }
}
