pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// Every kit component on one page, for review by eye. The gallery test renders it in both
// modes (kit_gallery_light.png, kit_gallery_dark.png in the build folder).
Window {
    id: window
    width: 1440
    height: 1500
    visible: true
    color: AppTheme.bg

    component Section: ColumnLayout {
        property alias title: label.text
        spacing: 10
        ElegantSectionLabel {
            id: label
            color: AppTheme.txtSecondary
        }
    }

    GridLayout {
        x: 32
        y: 32
        width: window.width - 64
        columns: 3
        columnSpacing: 32
        rowSpacing: 28

        Section {
            title: "BUTTONS"
            Layout.alignment: Qt.AlignTop
            RowLayout {
                spacing: 12
                PrimaryButton { text: "Continue" }
                PrimaryButton { text: "Save"; enabled: false }
                PrimaryButton { text: "New"; topBar: true; iconName: "plus" }
            }
            RowLayout {
                spacing: 8
                TextActionButton { text: "Cancel" }
                TextActionButton { text: "Discard"; destructive: true; textColor: AppTheme.warningClr }
                TextActionButton { text: "Later"; enabled: false }
            }
            RowLayout {
                spacing: 8
                CleanButton { text: "Primary"; variant: CleanButtonVariant.Primary; horizontalPadding: 16; verticalPadding: 10 }
                CleanButton { text: "Secondary"; variant: CleanButtonVariant.Secondary; horizontalPadding: 16; verticalPadding: 10 }
                CleanButton { text: "Outline"; variant: CleanButtonVariant.Outline; horizontalPadding: 16; verticalPadding: 10 }
                CleanButton { text: "Ghost"; variant: CleanButtonVariant.Ghost; horizontalPadding: 16; verticalPadding: 10 }
                CleanButton { text: "Busy"; isLoading: true; horizontalPadding: 16; verticalPadding: 10 }
            }
        }

        Section {
            title: "TONES AND STATS"
            Layout.alignment: Qt.AlignTop
            RowLayout {
                spacing: 6
                ElegantToneChip { label: "CRITICAL"; tone: ElegantTone.Critical }
                ElegantToneChip { label: "WARNING"; tone: ElegantTone.Warning }
                ElegantToneChip { label: "SUCCESS"; tone: ElegantTone.Success }
                ElegantToneChip { label: "INFO"; tone: ElegantTone.Info }
                ElegantToneChip { label: "NEUTRAL"; tone: ElegantTone.Neutral; solid: true }
            }
            RowLayout {
                spacing: 12
                ElegantStatTile { Layout.preferredWidth: 140; value: "1,284"; label: "Supporters" }
                ElegantStatTile { Layout.preferredWidth: 140; value: "37%"; label: "Reply rate" }
            }
        }

        Section {
            title: "PROGRESS AND PANEL CHROME"
            Layout.alignment: Qt.AlignTop
            RowLayout {
                spacing: 16
                CircularLoader { }
                CircularLoader { size: 32; strokeWidth: 3 }
                PanelBusyIndicator { }
                PanelChromeDivider { }
                PanelBusySpinner { }
            }
            BrandFooter { version: "v1.0.0 (100)" }
        }

        Section {
            title: "CARDS"
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 420
            ElegantCard {
                Layout.fillWidth: true
                padding: 16
                spacing: 6
                Text { text: "Weekly briefing"; font: AppTheme.headlineSmall; color: AppTheme.txtPrimary; textFormat: Text.PlainText }
                Text { Layout.fillWidth: true; wrapMode: Text.Wrap; text: "Three mentions need a reply and one goal moved."
                       font: AppTheme.bodyMedium; color: AppTheme.txtSecondary; textFormat: Text.PlainText }
            }
            ElegantCard {
                Layout.fillWidth: true
                padding: 16
                accent: AppTheme.accent
                tappable: true
                Text { text: "Accented, tappable card"; font: AppTheme.bodyMedium; color: AppTheme.txtPrimary; textFormat: Text.PlainText }
            }
            ElegantAdvisoryCard { Layout.fillWidth: true; label: "Note"; body: "I'll draft replies once you connect your inbox."; tone: ElegantTone.Info }
            ElegantAdvisoryCard { Layout.fillWidth: true; label: "Error"; body: "I couldn't reach the calendar."; tone: ElegantTone.Critical }
            ElegantBulletRow { Layout.fillWidth: true; text: "Follow up with the venue before Friday." }
            ElegantDivider { Layout.fillWidth: true; topMargin: 4; bottomMargin: 4 }
            ElegantEmptyState { Layout.fillWidth: true; iconName: "inbox"; title: "Nothing here yet"; message: "New items will show up as they arrive." }
        }

        Section {
            title: "SURFACES"
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 420
            CleanContainer {
                Layout.fillWidth: true
                padding: 16
                Text { text: "Clean container"; font: AppTheme.bodyMedium; color: AppTheme.txtPrimary; textFormat: Text.PlainText }
            }
            FormCard {
                Layout.fillWidth: true
                ElegantSectionLabel { text: "CONTACT" }
                Rectangle { Layout.fillWidth: true; height: 40; radius: 6; color: AppTheme.current.values.textFieldFill
                            border.color: AppTheme.current.values.textFieldBorder; border.width: 1 }
            }
            MorvaneCard {
                Layout.fillWidth: true
                title: "Dana Reyes"
                subtitle: "Volunteer lead · Austin"
                description: "Joined in March, hosts the monthly meet-ups and answers most questions in the group chat."
                maxVisibleActions: 3
                leading: Rectangle { width: 40; height: 40; radius: 20; color: AppTheme.avatarBg
                    Text { anchors.centerIn: parent; text: "DR"; color: AppTheme.avatarFg; font: AppTheme.font(14, 600); textFormat: Text.PlainText } }
                actions: [ { text: "Message", iconName: "user" }, { text: "Copy", iconName: "copy" },
                           { text: "Star" }, { text: "Remove" } ]
            }
        }

        Section {
            title: "POPUP MENU"
            Layout.alignment: Qt.AlignTop
            ElegantPopupMenu {
                menuWidth: 240
                items: [ { value: 1, label: "Edit", icon: "settings", trailing: "E" },
                         { value: 2, label: "Duplicate", icon: "copy", selected: true },
                         { value: 3, label: "Archive", icon: "folder", enabled: false },
                         { value: 4, label: "Delete", icon: "trash", destructive: true, dividerBefore: true } ]
            }
            RightTooltip { message: "Home"; Rectangle { width: 32; height: 32; radius: 6; color: AppTheme.bgTertiary
                Icon { anchors.centerIn: parent; name: "star"; color: AppTheme.txtSecondary } } }
        }

        Section {
            title: "SHEET"
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 420
            ElegantSheetChrome {
                Layout.fillWidth: true
                title: "WHERE DOES THIS RULE APPLY?"
                Text { Layout.fillWidth: true; wrapMode: Text.Wrap; text: "Pick the accounts this rule watches."
                       font: AppTheme.bodyMedium; color: AppTheme.txtSecondary; textFormat: Text.PlainText }
                PrimaryButton { Layout.alignment: Qt.AlignRight; text: "Apply" }
            }
        }

        Section {
            title: "DIALOGS"
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 420
            ElegantCard {
                Layout.fillWidth: true
                padding: 20
                elevation: ElegantElevation.Lifted
                ElegantDialogTitle { text: "Remove this playbook?" }
                ElegantDialogBody { Layout.topMargin: 12; text: "Its routines stop and the history stays." }
                RowLayout {
                    Layout.topMargin: 16
                    spacing: 12
                    Item { Layout.fillWidth: true }
                    TextActionButton { text: "Cancel" }
                    PrimaryButton { text: "Remove" }
                }
            }
            ElegantCard {
                Layout.preferredWidth: 320
                padding: 20
                elevation: ElegantElevation.Lifted
                RowLayout {
                    spacing: 16
                    CircularLoader { }
                    Text { text: "Restarting onboarding..."; font: AppTheme.font(16); color: AppTheme.txtPrimary; textFormat: Text.PlainText }
                }
            }
        }

        Section {
            title: "TOASTS"
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 380
            ToastCard { Layout.preferredWidth: 340; title: "Saved"; message: "Your template is live."; variant: 0 }
            ToastCard { Layout.preferredWidth: 340; title: "I couldn't load your pipeline"; message: "Check your connection and try again."; variant: 1; actionLabels: ["Retry"] }
            ToastCard { Layout.preferredWidth: 340; title: "Heads up"; variant: 2 }
            ToastCard { Layout.preferredWidth: 340; title: "Session expired"; message: "Please log in again."; variant: 3 }
        }

        Section {
            title: "DECORATIONS"
            Layout.alignment: Qt.AlignTop
            RowLayout {
                spacing: 16
                DecoratedBox { Layout.preferredWidth: 96; Layout.preferredHeight: 64 }
                DecoratedBox { Layout.preferredWidth: 96; Layout.preferredHeight: 64
                               decoration: AppTheme.cleanCardDecorationThemed({ borderRadius: 12, shadow: AppTheme.shadowThemedMd }, AppTheme.isDark) }
                DecoratedBox { Layout.preferredWidth: 96; Layout.preferredHeight: 64; decoration: AppTheme.cleanCardDecoration }
                DecoratedBox { Layout.preferredWidth: 72; Layout.preferredHeight: 32; decoration: AppTheme.chipDecoration }
                DecoratedBox { Layout.preferredWidth: 96; Layout.preferredHeight: 64; decoration: AppTheme.bottomSheetDecorationThemed }
            }
        }
    }
}
