// The top bar's controls are components that the scaffold's bar instantiates; Qt 6.4 cannot do
// that for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.WatchFeed

// "/reviews": the reviews and their drafted replies, filtered by state, provider and rating.
RoutedPage {
    id: root
    objectName: "reviewsPage"
    required property ReviewsPageController controller
    background: Rectangle { color: AppTheme.bg }
    Component.onCompleted: root.controller.start()

    function checkScroll() {
        root.controller.onScroll(list.contentY - list.originY, Math.max(0, list.contentHeight - list.height))
    }

    component FilterChip: Item {
        id: chip
        property string label
        property bool filled: false
        signal tapped()
        implicitWidth: tone.implicitWidth
        implicitHeight: tone.implicitHeight
        ElegantToneChip {
            id: tone
            label: chip.label + "  ▾"
            tone: ElegantTone.Neutral
            solid: chip.filled
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: chip.tapped()
        }
    }

    AppScaffold {
        anchors.fill: parent
        title: qsTr("Reviews")
        showBackButton: true
        fullWidth: true
        actions: [reloadAction]

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 12

            PageIntroCard {
                Layout.fillWidth: true
                pageKey: "reviews"
                eyebrow: qsTr("What are people")
                title: qsTr("Saying")
                description: qsTr("Every review that landed on your Google listing, App Store page, or Play Store page — and the replies I have drafted for you.")
                example: qsTr("a 2-star review on your Whitefield Branch mentioning slow service this Sunday.")
            }

            Flickable {
                Layout.fillWidth: true
                Layout.preferredHeight: filterRow.implicitHeight
                contentWidth: filterRow.implicitWidth
                clip: true
                Row {
                    id: filterRow
                    spacing: 8
                    FilterChip {
                        id: stateChip
                        objectName: "reviewsStateChip"
                        label: root.controller.stateLabel
                        filled: true
                        onTapped: stateMenu.show()
                    }
                    FilterChip {
                        id: providerChip
                        objectName: "reviewsProviderChip"
                        label: root.controller.providerLabel
                        filled: root.controller.providerFilled
                        onTapped: providerMenu.show()
                    }
                    FilterChip {
                        id: ratingChip
                        objectName: "reviewsRatingChip"
                        label: root.controller.ratingLabel
                        filled: root.controller.ratingFilled
                        onTapped: ratingMenu.show()
                    }
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                Column {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    visible: root.controller.view === PageView.Loading
                    spacing: 8
                    Repeater {
                        model: 3
                        delegate: ShimmerListItem { width: parent.width }
                    }
                }

                ElegantEmptyState {
                    objectName: "reviewsEmpty"
                    anchors.centerIn: parent
                    visible: root.controller.view === PageView.Empty
                    iconName: "star"
                    title: root.controller.emptyTitle
                    message: root.controller.emptyMessage
                }

                ListView {
                    id: list
                    objectName: "reviewsList"
                    anchors.fill: parent
                    visible: root.controller.view === PageView.Ready
                    clip: true
                    spacing: 8
                    model: root.controller.rows
                    delegate: ElegantCard {
                        id: row
                        required property int index
                        required property string reviewId
                        required property string starText
                        required property int starTone
                        required property string title
                        required property string excerpt
                        required property string byline
                        required property string logo
                        required property string statusChip
                        required property int statusTone
                        objectName: "reviewRow_" + row.reviewId
                        width: ListView.view.width
                        padding: 12
                        tappable: true
                        onTapped: root.controller.openRow(row.index)
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 12
                            Rectangle {
                                Layout.preferredWidth: 36
                                Layout.preferredHeight: 36
                                radius: 8
                                color: AppTheme.withOpacity(AppTheme.toneColor(row.starTone), 0.12)
                                Text {
                                    anchors.centerIn: parent
                                    text: row.starText
                                    textFormat: Text.PlainText
                                    color: AppTheme.toneColor(row.starTone)
                                    font: AppTheme.font(13, 700)
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text {
                                    Layout.fillWidth: true
                                    text: row.title
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: AppTheme.txtPrimary
                                    font: AppTheme.font(15, 600)
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: row.excerpt
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: AppTheme.txtSecondary
                                    font: AppTheme.font(14, 400)
                                }
                                Text {
                                    Layout.fillWidth: true
                                    visible: row.byline.length > 0
                                    text: row.byline
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: AppTheme.txtTertiary
                                    font: AppTheme.font(12, 400)
                                }
                            }
                            ColumnLayout {
                                spacing: 6
                                Item {
                                    Layout.alignment: Qt.AlignRight
                                    Layout.preferredWidth: 18
                                    Layout.preferredHeight: 18
                                    TintedImage {
                                        id: logoImage
                                        anchors.fill: parent
                                        visible: row.logo.length > 0
                                        source: row.logo.length > 0 ? "qrc:/" + row.logo : ""
                                        color: AppTheme.txtSecondary
                                    }
                                    Icon {
                                        anchors.centerIn: parent
                                        // The generic review icon, also where the provider's picture is missing.
                                        visible: row.logo.length === 0 || !logoImage.ready
                                        name: "star"
                                        size: 16
                                        color: AppTheme.txtSecondary
                                    }
                                }
                                ElegantToneChip {
                                    Layout.alignment: Qt.AlignRight
                                    visible: row.statusChip.length > 0
                                    label: row.statusChip
                                    tone: row.statusTone
                                }
                            }
                        }
                    }
                    footer: Item {
                        width: list.width
                        height: root.controller.loadingMore ? 128 : 0
                        ShimmerListItem {
                            width: parent.width
                            visible: root.controller.loadingMore
                        }
                    }
                    onContentYChanged: root.checkScroll()
                    onContentHeightChanged: root.checkScroll()
                }
            }
        }
    }

    ElegantPopup {
        id: stateMenu
        objectName: "reviewsStateMenu"
        anchorItem: stateChip
        menuWidth: 200
        items: root.controller.stateItems
        onSelected: value => root.controller.chooseState(value)
    }
    ElegantPopup {
        id: providerMenu
        objectName: "reviewsProviderMenu"
        anchorItem: providerChip
        menuWidth: 260
        items: root.controller.providerItems
        onSelected: value => root.controller.chooseProvider(value)
    }
    ElegantPopup {
        id: ratingMenu
        objectName: "reviewsRatingMenu"
        anchorItem: ratingChip
        menuWidth: 180
        items: root.controller.ratingItems
        onSelected: value => root.controller.chooseRating(value)
    }

    Component {
        id: reloadAction
        ShellIconButton {
            objectName: "reviewsReload"
            implicitWidth: 40
            implicitHeight: 40
            enabled: !root.controller.loading
            iconName: "refresh"
            iconSize: 20
            iconColor: enabled ? AppTheme.txtPrimary : AppTheme.txtTertiary
            tooltip: qsTr("Reload")
            onTapped: root.controller.reload()
        }
    }
}
