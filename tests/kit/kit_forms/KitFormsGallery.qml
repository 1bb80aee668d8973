pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// The form, question, table, skeleton, row and setup-list pieces of the kit on one page, for
// review by eye. The forms gallery test renders it in both modes (kit_forms_light.png,
// kit_forms_dark.png in the build folder).
Window {
    id: window
    width: 1440
    height: 2420
    visible: true
    color: AppTheme.bg

    component Section: ColumnLayout {
        property alias title: label.text
        spacing: 10
        Layout.alignment: Qt.AlignTop
        Layout.fillWidth: true
        ElegantSectionLabel {
            id: label
            color: AppTheme.txtSecondary
        }
    }

    property var sort: ({ columnIndex: 1, direction: ElegantSortDirection.Descending })
    Component {
        id: statusChip
        ElegantToneChip {
            required property var modelData
            label: String(modelData.status).toUpperCase()
            tone: modelData.status === "Active" ? ElegantTone.Success : ElegantTone.Neutral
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
            title: "FORM CONTROLS"
            ElegantSegmentedControl {
                value: "tag"
                options: [ { value: "status", label: "By status" }, { value: "tag", label: "By tag" },
                           { value: "assignee", label: "By assignee" } ]
            }
            ElegantTextField { Layout.fillWidth: true; label: "Company"; text: "Acme Studio"; helperText: "Shown on invoices" }
            ElegantTextField { Layout.fillWidth: true; label: "Email"; text: "ana@"; errorText: "Enter a full address" }
            ElegantTextField { Layout.fillWidth: true; hint: "Disabled field"; text: "Read only"; enabled: false }
            RowLayout {
                spacing: 16
                ElegantSwitch { value: true; label: "Daily digest" }
                ElegantSwitch { value: false; label: "Weekly" }
            }
            RowLayout {
                spacing: 12
                ElegantSelect { Layout.preferredWidth: 160; value: 2; options: [ { value: 1, label: "Daily" }, { value: 2, label: "Weekly" } ] }
                ElegantSelect { Layout.preferredWidth: 160; value: 9; options: [ { value: 1, label: "Daily" } ] }
            }
            ElegantAccordion {
                Layout.fillWidth: true
                initiallyExpanded: true
                leadingIcon: "settings"
                header: Text { text: "Billing"; font: AppTheme.font(16, 600); color: AppTheme.txtPrimary }
                body: Text { text: "Invoices go out on the first of the month."; font: AppTheme.bodyMedium; color: AppTheme.txtSecondary; wrapMode: Text.Wrap }
            }
            ElegantAccordion {
                Layout.fillWidth: true
                header: Text { text: "Notifications"; font: AppTheme.font(16, 600); color: AppTheme.txtPrimary }
                body: Item { implicitHeight: 40 }
            }
            ElegantListSectionCard {
                Layout.fillWidth: true
                title: "ACCOUNT"
                rows: [ { label: "Profile", icon: "user" }, { label: "Notifications", icon: "bell", showDot: true },
                        { label: "Security", icon: "lock" } ]
            }
        }

        Section {
            title: "QUESTION CARDS"
            QuestionCard {
                Layout.fillWidth: true
                kind: QuestionCardKind.MultiSelect
                question: "Which channels matter most?"
                rationale: "I will draft for these first."
                maxSelections: 2
                allowFreeText: true
                options: [ { value: "x", label: "X" }, { value: "li", label: "LinkedIn" }, { value: "mail", label: "Newsletter" },
                           { value: "pod", label: "Podcast" } ]
            }
            QuestionCard {
                Layout.fillWidth: true
                kind: QuestionCardKind.Radio
                question: "How formal should replies be?"
                initialValue: "warm"
                options: [ { value: "formal", label: "Formal" }, { value: "warm", label: "Warm" }, { value: "casual", label: "Casual" } ]
            }
            QuestionCard {
                Layout.fillWidth: true
                kind: QuestionCardKind.Prose
                question: "What do you sell?"
                initialValue: "Hand-made tea blends"
                submitting: true
            }
            QuestionCard {
                Layout.fillWidth: true
                kind: QuestionCardKind.Confirmation
                question: "Post the reply now?"
            }
        }

        Section {
            title: "TABLE"
            ElegantTable {
                Layout.fillWidth: true
                sort: window.sort
                rows: [ { name: "Spring launch", spend: "$1,240", status: "Active" }, { name: "Webinar", spend: "$860", status: "Paused" },
                        { name: "Retargeting", spend: "$410", status: "Active" }, { name: "Brand search", spend: "$95", status: "Active" } ]
                columns: [
                    { label: "Campaign", sortable: true, size: ElegantTableRules.flex(2), text: r => r.name },
                    { label: "Spend", sortable: true, size: ElegantTableRules.fixed(90), align: Qt.AlignRight, text: r => r.spend },
                    { label: "Status", size: ElegantTableRules.content(), align: Qt.AlignHCenter, cell: statusChip }
                ]
                onSortRequested: s => window.sort = s
            }
            ElegantTable {
                Layout.fillWidth: true
                columns: [ { label: "Name", size: ElegantTableRules.flex(1), text: r => "" } ]
            }
        }

        Section {
            title: "ROWS"
            CleanChatListItem { Layout.fillWidth: true; title: "Launch plan for the spring line"; preview: "Here is a first draft of the posts for the week, with times."; updatedAt: new Date(Date.now() - 3 * 3600 * 1000) }
            CleanNotificationListItem { Layout.fillWidth: true; title: "A reply is waiting for approval"; body: "Trevik drafted a reply to Ana."; type: "pending_approval"; time: new Date(Date.now() - 5 * 60 * 1000) }
            CleanNotificationListItem { Layout.fillWidth: true; title: "Digest ready"; body: "Your morning digest is ready."; type: "DIGEST_READY"; isRead: true; time: new Date(Date.now() - 2 * 86400 * 1000) }
            CleanUpdateListItem { Layout.fillWidth: true; title: "Central bank signals a rate cut"; summary: "Markets expect two cuts before the summer; retailers welcome the move."; source: "news"; dateText: "Mar 5, 2025"; authorLabel: "Daily Ledger"; relatedCount: 3; score: 9.2; reason: "Mentions your sector" }
            CleanUpdateListItem { Layout.fillWidth: true; title: "A video review of your shop"; summary: ""; thumbnailUrl: "qrc:/assets/icons/whatsapp.svg"; isVideo: true; source: "youtube"; dateText: "Mar 4, 2025"; score: 7.25 }
        }

        Section {
            title: "SKELETONS"
            ShimmerListItem { Layout.fillWidth: true; lineCount: 2 }
            TrackerItemSkeleton { Layout.fillWidth: true }
            RowLayout {
                spacing: 12
                ShimmerLoader { circle: true; blockHeight: 40 }
                ShimmerLoader { blockWidth: 180; blockHeight: 14; availableWidth: 180 }
            }
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 300
                clip: true
                AdDetailSkeleton { width: parent.width }
            }
        }

        Section {
            title: "VIEWS AND PLACEHOLDERS"
            DocumentPickerRow { Layout.fillWidth: true; fileName: "pipeline.csv"; kind: "csv"; summary: "Leads from March"; ageText: "2d ago" }
            DocumentPickerRow { Layout.fillWidth: true; fileName: "brand-voice.md"; kind: "markdown"; ageText: "Just now" }
            CameraZonesCard { Layout.fillWidth: true; zones: [ { name: "Lobby", people: 3 }, { name: "Workshop", people: 5 }, { name: "Dock", people: 0 } ] }
            ScopeSubjectRow { Layout.fillWidth: true; name: "Acme Studio"; selected: true }
            ScopeSubjectRow { Layout.fillWidth: true; name: "Birch & Co" }
            ScheduleDateField { Layout.fillWidth: true; label: "Starts"; date: new Date(2025, 2, 5); clearable: true }
            ScheduleDateField { Layout.fillWidth: true; label: "Ends" }
            MentionsEmptyCard { Layout.fillWidth: true }
            RowLayout {
                ProposalEditToggle { editing: false }
                ProposalEditToggle { editing: true }
            }
            ProposalTextField { Layout.fillWidth: true; hint: "Describe the change" }
        }

        Section {
            title: "SETUP LIST PAGE"
            Layout.columnSpan: 3
            RowLayout {
                spacing: 24
                Rectangle {
                    Layout.preferredWidth: 880
                    Layout.preferredHeight: 420
                    color: AppTheme.bg
                    border.width: 1
                    border.color: AppTheme.bdrLight
                    clip: true
                    SetupListPage {
                        anchors.fill: parent
                        anchors.margins: 1
                        title: "Email Templates"
                        introPageKey: "email-templates"
                        introEyebrow: "What are"
                        introTitle: "Email Templates"
                        introDescription: "Reusable emails that Trevik fills in for each contact."
                        introExample: "For example: a thank-you after a first meeting."
                        itemCount: 2
                        showControls: true
                        listControls: Rectangle { width: parent ? parent.width : 0; implicitHeight: 40; radius: 6; color: AppTheme.bgSecondary }
                        rowDelegate: ElegantCard {
                            required property int index
                            width: ListView.view.width
                            padding: 16
                            Text { text: "Template"; font: AppTheme.font(15, 600); color: AppTheme.txtPrimary }
                        }
                    }
                }
                Rectangle {
                    Layout.preferredWidth: 460
                    Layout.preferredHeight: 420
                    color: AppTheme.bg
                    border.width: 1
                    border.color: AppTheme.bdrLight
                    clip: true
                    SetupListPage {
                        anchors.fill: parent
                        anchors.margins: 1
                        title: "Brand Kit"
                        introPageKey: "brand-kit"
                        introTitle: "Brand Kit"
                        introDescription: "Your colours, fonts and logos."
                        isLoading: true
                        skeletonCount: 3
                    }
                }
            }
        }
    }
}
