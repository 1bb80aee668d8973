// The pages' rich bodies are components the tile instantiates; Qt 6.4 cannot do that for a
// bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// The narrow home's card pager: one large tile per page with the neighbours peeking in (0.92 of
// the width a page), the header with its counter, chevrons, breathing monogram and scope button,
// the skeleton page while the first cards compile, and pull to refresh. Every rule is
// MobileCarouselModel's (the host makes it and feeds it the cards); what it does to the cards
// goes back to the host through the signals.
Item {
    id: root
    required property MobileCarouselModel model
    readonly property MobileCarouselModel carousel: root.model
    // The scope sheet's rows: {value, label, selected}.
    property var scopeRows: []

    signal tapped(string cardId)
    signal dismissRequested(string cardId, bool persistent)
    signal reorderRequested()
    signal catalogRequested()
    signal routeRequested(string route)
    signal refreshRequested()
    signal refreshWidgetRequested(string cardId)
    signal scopeChosen(string value)

    objectName: "mobileWidgetCarousel"
    visible: root.carousel.shown
    implicitHeight: root.carousel.shown ? 520 : 0

    Connections {
        target: root.carousel
        function onAnimateRequested(index) { pager.currentIndex = index }
        function onJumpRequested(index) {
            pager.highlightMoveDuration = 0
            pager.currentIndex = index
            pager.positionViewAtIndex(index, ListView.Center)
            pager.highlightMoveDuration = 280
        }
    }
    // The pages' tiles cap their rows by the pager's height.
    Binding {
        target: root.carousel
        property: "pageHeight"
        value: pager.height
    }

    // Pull to refresh: a drag down past 64 at the top.
    Flickable {
        id: pull
        anchors.fill: parent
        contentWidth: width
        contentHeight: height + 1
        boundsBehavior: Flickable.DragOverBounds
        flickableDirection: Flickable.VerticalFlick
        onDragEnded: if (pull.contentY < -64) root.refreshRequested()

        ColumnLayout {
            width: pull.width
            height: pull.height
            spacing: 8

            // The header.
            Row {
                id: header
                objectName: "carouselHeader"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 8
                spacing: 10
                Item {
                    objectName: "previousInsight"
                    visible: !root.carousel.headerCompiling
                    width: 28
                    height: 28
                    enabled: root.carousel.previousEnabled
                    opacity: root.carousel.previousEnabled ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 200 } }
                    ShellIconButton {
                        anchors.fill: parent
                        iconName: "chevronLeft"
                        tooltip: qsTr("Previous insight")
                        onTapped: root.carousel.goPrevious()
                    }
                }
                Image {
                    id: monogram
                    objectName: "carouselMonogram"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20
                    height: 20
                    sourceSize.width: 40
                    sourceSize.height: 40
                    source: root.carousel.monogramSource
                    SequentialAnimation on opacity {
                        id: breath
                        running: root.carousel.breathing
                        loops: Animation.Infinite
                        NumberAnimation { from: 1.0; to: 0.3; duration: 4000; easing.type: Easing.InOutQuad }
                        NumberAnimation { from: 0.3; to: 1.0; duration: 4000; easing.type: Easing.InOutQuad }
                        onRunningChanged: if (!running) monogram.opacity = 1
                    }
                }
                Text {
                    objectName: "carouselHeaderText"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, root.width - 180)
                    text: root.carousel.headerText
                    textFormat: Text.PlainText
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 8
                    font: AppTheme.font(12, 700, 1.2)
                    color: AppTheme.txtSecondary
                }
                Item {
                    objectName: "nextInsight"
                    visible: !root.carousel.headerCompiling
                    width: 28
                    height: 28
                    enabled: root.carousel.nextEnabled
                    opacity: root.carousel.nextEnabled ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 200 } }
                    ShellIconButton {
                        anchors.fill: parent
                        iconName: "chevronRight"
                        tooltip: qsTr("Next insight")
                        onTapped: root.carousel.goNext()
                    }
                }
                Item {
                    objectName: "scopeButton"
                    visible: !root.carousel.headerCompiling
                    width: 28
                    height: 28
                    enabled: root.carousel.scopeShown
                    opacity: root.carousel.scopeShown ? 1 : 0
                    Accessible.ignored: !root.carousel.scopeShown
                    Behavior on opacity { NumberAnimation { duration: 200 } }
                    ShellIconButton {
                        anchors.fill: parent
                        iconName: "target"
                        iconColor: root.carousel.scopeActive ? AppTheme.accent : AppTheme.txtSecondary
                        tooltip: root.carousel.scopeTooltip
                        onTapped: scopeSheet.open()
                    }
                }
            }

            // The skeleton page while the first cards compile.
            Item {
                objectName: "carouselSkeleton"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: root.carousel.skeleton
                DecoratedBox {
                    anchors.fill: parent
                    anchors.leftMargin: parent.width * 0.04
                    anchors.rightMargin: parent.width * 0.04
                    anchors.bottomMargin: 8
                    decoration: AppTheme.cleanCardDecorationThemed({}, AppTheme.isDark)
                    ColumnLayout {
                        anchors.fill: parent
                        anchors.margins: 16
                        spacing: 14
                        RowLayout {
                            spacing: 10
                            Rectangle { width: 36; height: 36; radius: 8; color: AppTheme.subtleOverlay(0.06, AppTheme.isDark) }
                            Rectangle { Layout.fillWidth: true; height: 14; radius: 7; color: AppTheme.subtleOverlay(0.06, AppTheme.isDark) }
                            Rectangle { width: 24; height: 14; radius: 7; color: AppTheme.subtleOverlay(0.06, AppTheme.isDark) }
                        }
                        Repeater {
                            model: 3
                            delegate: RowLayout {
                                Layout.fillWidth: true
                                spacing: 10
                                Rectangle { width: 28; height: 28; radius: 6; color: AppTheme.subtleOverlay(0.05, AppTheme.isDark) }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 6
                                    Rectangle { Layout.fillWidth: true; height: 10; radius: 5; color: AppTheme.subtleOverlay(0.05, AppTheme.isDark) }
                                    Rectangle { Layout.preferredWidth: 120; height: 8; radius: 4; color: AppTheme.subtleOverlay(0.04, AppTheme.isDark) }
                                }
                                Rectangle { width: 40; height: 10; radius: 5; color: AppTheme.subtleOverlay(0.05, AppTheme.isDark) }
                            }
                        }
                        Rectangle { Layout.fillWidth: true; height: 12; radius: 6; color: AppTheme.withOpacity(AppTheme.accent, 0.12) }
                        Rectangle { Layout.preferredWidth: parent.width * 0.7; height: 12; radius: 6; color: AppTheme.withOpacity(AppTheme.accent, 0.12) }
                        Item { Layout.fillHeight: true }
                        Rectangle { Layout.fillWidth: true; height: 40; radius: 10; color: AppTheme.subtleOverlay(0.06, AppTheme.isDark) }
                    }
                }
            }

            // The pages.
            ListView {
                id: pager
                objectName: "carouselPager"
                readonly property real pageWidth: width * 0.92
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: !root.carousel.skeleton
                orientation: ListView.Horizontal
                model: root.carousel.pages
                snapMode: ListView.SnapOneItem
                highlightRangeMode: ListView.StrictlyEnforceRange
                preferredHighlightBegin: (width - pageWidth) / 2
                preferredHighlightEnd: (width + pageWidth) / 2
                highlightMoveDuration: 280
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                cacheBuffer: pageWidth
                onCurrentIndexChanged: root.carousel.scrolled(pager.currentIndex)

                delegate: Item {
                    id: page
                    required property int index
                    required property string cardId
                    required property string title
                    required property string subtitle
                    required property string glyph
                    required property color widgetColor
                    required property var tile
                    required property bool refreshing
                    required property bool dismissing
                    objectName: "carouselPage_" + page.cardId
                    width: pager.pageWidth
                    height: pager.height

                    Flickable {
                        anchors.fill: parent
                        anchors.leftMargin: 6
                        anchors.rightMargin: 6
                        anchors.bottomMargin: 8
                        contentWidth: width
                        contentHeight: Math.max(height, pageTile.implicitHeight)
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds

                        WidgetTile {
                            id: pageTile
                            objectName: "carouselTile_" + page.cardId
                            width: parent.width
                            cardId: page.cardId
                            title: page.title
                            subtitle: page.subtitle
                            glyph: page.glyph
                            widgetColor: page.widgetColor
                            tileSize: 2
                            tile: page.tile
                            refreshing: page.refreshing
                            dismissing: page.dismissing
                            richBody: pageBody
                            onTapped: root.tapped(page.cardId)
                            onDismissRequested: persistent => root.dismissRequested(page.cardId, persistent)
                            onRefreshRequested: root.refreshWidgetRequested(page.cardId)
                            onReorderRequested: root.reorderRequested()
                            onCatalogRequested: root.catalogRequested()
                        }
                    }
                    Component {
                        id: pageBody
                        RichTileBody {
                            id: rich
                            implicitHeight: page.height - 8
                            // The page's tile, made and fed by the root.carousel.
                            tile: root.carousel.tileFor(page.cardId)
                            sectioned: true
                            header: Component {
                                Item {
                                    implicitHeight: 56
                                    WidgetTileHeader {
                                        x: 16
                                        y: 16
                                        width: parent.width - 28
                                        height: 40
                                        title: page.title
                                        glyph: page.glyph
                                        widgetColor: page.widgetColor
                                        tappable: rich.interactive
                                        onTapped: root.tapped(page.cardId)
                                    }
                                }
                            }
                            onItemTapped: (itemId, route) => { if (route.length > 0) root.routeRequested(route) }
                            onOpenRoute: route => root.routeRequested(route)
                            onTapped: root.tapped(page.cardId)
                            onRefreshRequested: if (root.carousel.supportsResync(page.index)) root.refreshWidgetRequested(page.cardId)
                        }
                    }
                }
            }
        }
    }
    PullRefreshIndicator {
        objectName: "carouselPullIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        pulled: -pull.contentY
        threshold: 64
        refreshing: root.carousel.refreshing
    }

    // The scope sheet: everything, one subject, or another place to add.
    ElegantDraggableSheet {
        id: scopeSheet
        objectName: "carouselScopeSheet"
        initialSize: 0.45
        maxSize: 0.75
        ListView {
            id: scopeList
            anchors.fill: parent
            clip: true
            model: root.scopeRows
            delegate: Item {
                id: scopeRow
                required property var modelData
                width: scopeList.width
                height: 48
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 20
                    text: String(scopeRow.modelData.label)
                    textFormat: Text.PlainText
                    font: AppTheme.font(15, scopeRow.modelData.selected === true ? 700 : 400)
                    color: scopeRow.modelData.selected === true ? AppTheme.accent : AppTheme.txtPrimary
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        const value = String(scopeRow.modelData.value)
                        scopeSheet.close()
                        root.scopeChosen(value)
                    }
                }
            }
        }
    }
}
