pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Office

// The sheet in which the tasks page's sort and filters are chosen, on the controller's working
// copy: "Apply" hands it back, any other way of closing drops it.
ElegantRawSheet {
    id: root
    required property TaskFilterSheetController controller

    function tone(value) {
        return OfficeLook.toneColor(value, AppTheme.txtSecondary, AppTheme.txtTertiary, AppTheme.accent)
    }

    objectName: "taskFilterSheet"
    backgroundColor: AppTheme.bgCard
    topRadius: 16
    showDragHandle: true
    sheetHeight: Math.min(root.windowHeight * 0.85, body.implicitHeight + 16)

    Connections {
        target: root.controller
        function onCloseRequested() { root.close() }
    }
    onClosed: search.field.focus = false

    ColumnLayout {
        id: body
        width: parent.width
        height: parent.height
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 8
            Text {
                Layout.fillWidth: true
                text: "Filter & Sort"
                font: AppTheme.font(17, 700)
                color: AppTheme.txtPrimary
            }
            Text {
                objectName: "clearAll"
                visible: root.controller.clearAllShown
                text: "Clear All"
                font: AppTheme.font(14, 500)
                color: root.tone(OfficeTone.Danger)
                TapHandler { onTapped: root.controller.clearAll() }
            }
            Rectangle {
                objectName: "applyFilters"
                Layout.leftMargin: 12
                implicitWidth: applyLabel.implicitWidth + 28
                implicitHeight: 34
                radius: 8
                color: AppTheme.schemePrimary
                Text {
                    id: applyLabel
                    anchors.centerIn: parent
                    text: "Apply"
                    font: AppTheme.font(14, 600)
                    color: AppTheme.schemeOnPrimary
                }
                TapHandler { onTapped: root.controller.apply() }
            }
        }

        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: sections.implicitHeight
            contentHeight: sections.implicitHeight + 24
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            TapHandler { onTapped: search.field.focus = false }

            ColumnLayout {
                id: sections
                x: 20
                width: scroller.width - 40
                spacing: 10

                component Heading: Text {
                    Layout.topMargin: 10
                    textFormat: Text.PlainText
                    font: AppTheme.font(11, 700, 1.0)
                    color: AppTheme.txtSecondary
                }

                Heading { text: "SORT BY" }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: root.controller.sortChips
                        TaskFilterChip {
                            required property var modelData
                            objectName: "sortChip"
                            label: modelData.label
                            chosen: modelData.chosen
                            filled: true
                            tone: AppTheme.schemePrimary
                            trailingIcon: modelData.chosen ? Icons.glyph(modelData.ascending ? "chevronUp" : "chevronDown") : ""
                            onTapped: root.controller.chooseSort(modelData.value)
                        }
                    }
                }
                Heading { text: "STATUS" }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: root.controller.statusChips
                        TaskFilterChip {
                            required property var modelData
                            objectName: "statusChip"
                            label: modelData.label
                            chosen: modelData.chosen
                            tone: root.tone(modelData.tone)
                            trailingIcon: modelData.chosen ? Icons.glyph("check") : ""
                            onTapped: root.controller.toggleStatus(modelData.word)
                        }
                    }
                }
                Heading { text: "PRIORITY" }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: root.controller.priorityChips
                        TaskFilterChip {
                            required property var modelData
                            objectName: "priorityChip"
                            label: modelData.label
                            chosen: modelData.chosen
                            dot: true
                            tone: root.tone(modelData.tone)
                            onTapped: root.controller.togglePriority(modelData.word)
                        }
                    }
                }
                Heading { text: "DUE DATE" }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: root.controller.dueChips
                        TaskFilterChip {
                            required property var modelData
                            objectName: "dueChip"
                            label: modelData.label
                            chosen: modelData.chosen
                            onTapped: root.controller.chooseDue(modelData.value)
                        }
                    }
                }
                Heading {
                    visible: root.controller.showTags
                    text: "TAGS"
                }
                Flow {
                    Layout.fillWidth: true
                    visible: root.controller.showTags
                    spacing: 8
                    Repeater {
                        model: root.controller.tagChips
                        TaskFilterChip {
                            required property var modelData
                            objectName: "tagChip"
                            label: modelData.tag
                            chosen: modelData.chosen
                            onTapped: root.controller.toggleTag(modelData.tag)
                        }
                    }
                }
                Heading {
                    visible: root.controller.showAssignee
                    text: "ASSIGNEE"
                }
                PageSearchField {
                    id: search
                    objectName: "memberSearch"
                    Layout.fillWidth: true
                    visible: root.controller.showAssignee
                    hintText: "Search team members..."
                    fillColor: AppTheme.bgSecondary
                    onTextChanged: root.controller.setSearch(search.text)
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    visible: root.controller.showAssignee
                    spacing: 2

                    component MemberRow: Rectangle {
                        id: memberRow
                        property string initial
                        property string label
                        property bool chosen
                        signal tapped()
                        objectName: "memberRow"
                        Layout.fillWidth: true
                        implicitHeight: 44
                        radius: 8
                        color: memberRow.chosen ? AppTheme.withOpacity(AppTheme.schemePrimary, 0.10) : AppTheme.transparent
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 10
                            anchors.rightMargin: 10
                            spacing: 10
                            Rectangle {
                                implicitWidth: 28
                                implicitHeight: 28
                                radius: 14
                                color: AppTheme.avatarBg
                                visible: memberRow.initial.length > 0
                                Text {
                                    anchors.centerIn: parent
                                    text: memberRow.initial
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(12, 700)
                                    color: AppTheme.avatarFg
                                }
                            }
                            Text {
                                objectName: "memberLabel"
                                Layout.fillWidth: true
                                text: memberRow.label
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: AppTheme.font(14, memberRow.chosen ? 600 : 400)
                                color: AppTheme.txtPrimary
                            }
                            Text {
                                visible: memberRow.chosen
                                text: Icons.glyph("check")
                                font.family: AppTheme.iconFontFamily
                                font.pixelSize: 16
                                color: AppTheme.schemePrimary
                            }
                        }
                        TapHandler { onTapped: memberRow.tapped() }
                    }

                    MemberRow {
                        label: "All Team Members"
                        chosen: root.controller.allMembersChosen
                        onTapped: root.controller.chooseAllMembers()
                    }
                    // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
                    // until their next pass, and a resize before it would reach the deleted ones.
                    Column {
                        id: memberRowsColumn
                        Layout.fillWidth: true
                        visible: memberRowsRepeater.count > 0
                        spacing: 2
                        Repeater {
                            id: memberRowsRepeater
                            model: root.controller.memberRows
                            MemberRow {
                                required property var modelData
                                initial: modelData.initial
                                label: modelData.label
                                chosen: modelData.chosen
                                onTapped: root.controller.chooseMember(modelData.id)
                            }
                        }
                    }
                    Text {
                        objectName: "moreMembers"
                        visible: root.controller.moreMembers.length > 0
                        Layout.leftMargin: 10
                        text: root.controller.moreMembers
                        font: AppTheme.font(12)
                        color: AppTheme.txtTertiary
                    }
                }
            }
        }
    }
}
