// qmllint disable unqualified
import QtQuick
import Morvane
import Morvane.Onboarding

// The frame of every onboarding page, from the back: the page background with a faint
// gradient, then a column of the top bar (no title; back arrow while `showBack`; the options
// while `showSkip`, theme, console and help), the progress strip, the ingestion strip while the
// window is narrow, and the page's content filling the rest; the ingestion strip floating at the
// bottom left while the window is wide (the window decides, not the frame); the developer
// console on top of everything.
//
// The strips are items the page makes and hands in; the frame only places them. The action
// components stay unbound: the top bar makes them in its own Loaders (the options take the
// page's `skip` from this file). `backAction` none: the top bar's own back, which ends at
// "/dashboard".
Item {
    id: root
    objectName: "onboardingChromeShell"
    property bool showBack: false
    property var backAction: null
    property bool showSkip: true
    // The options menu's controller, made by the page's controller.
    required property OnboardingSkipController skip
    property Item progressStrip: null
    property Item ingestionStrip: null
    default property alias content: body.data
    readonly property bool ingestionDocked: OnboardingFrameLayout.docked(root.Window.width)
    readonly property real bodyWidth: body.width
    readonly property real bodyHeight: body.height

    // The strips last placed, taken out again when the page hands in others (or none).
    property Item placedProgress: null
    property Item placedIngestion: null

    function place() {
        if (root.placedProgress && root.placedProgress !== root.progressStrip) root.placedProgress.parent = null
        if (root.placedIngestion && root.placedIngestion !== root.ingestionStrip) root.placedIngestion.parent = null
        root.placedProgress = root.progressStrip
        root.placedIngestion = root.ingestionStrip
        const progress = root.progressStrip
        if (progress) {
            progress.parent = progressSlot
            progress.width = Qt.binding(() => progressSlot.width)
        }
        const ingestion = root.ingestionStrip
        if (ingestion) {
            ingestion.parent = root.ingestionDocked ? dockSlot : inlineSlot
            if (root.ingestionDocked) ingestion.width = Qt.binding(() => ingestion.implicitWidth)
            else ingestion.width = Qt.binding(() => inlineSlot.width)
        }
    }
    onProgressStripChanged: root.place()
    onIngestionStripChanged: root.place()
    onIngestionDockedChanged: root.place()
    Component.onCompleted: root.place()

    Rectangle {
        anchors.fill: parent
        color: AppTheme.bg
    }
    Rectangle {
        objectName: "onboardingBackdrop"
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: AppTheme.withOpacity(AppTheme.accent, AppTheme.isDark ? 0.05 : 0.03) }
            GradientStop { position: 0.55; color: AppTheme.transparent }
            GradientStop { position: 1; color: AppTheme.withOpacity(AppTheme.black, AppTheme.isDark ? 0.10 : 0.02) }
        }
    }

    PageTopBar {
        id: topBar
        objectName: "onboardingTopBar"
        width: root.width
        showBack: root.showBack
        backAction: root.backAction
        fallbackRoute: "/dashboard"
        // Onboarding pages show in the bare frame, whose caption strip drags the window.
        dragsWindow: false
        actions: root.showSkip ? [skipAction, themeAction, consoleAction, helpAction]
                               : [themeAction, consoleAction, helpAction]
    }
    Component { id: skipAction; OnboardingSkipAction { skip: root.skip } }
    Component { id: themeAction; ThemeToggleAction {} }
    Component { id: consoleAction; TerminalToggleAction {} }
    Component { id: helpAction; HelpAction {} }

    Item {
        id: progressSlot
        objectName: "onboardingProgressSlot"
        anchors.top: topBar.bottom
        width: root.width
        height: root.progressStrip && root.progressStrip.visible ? root.progressStrip.height : 0
    }
    Item {
        id: inlineSlot
        objectName: "onboardingInlineIngestion"
        anchors.top: progressSlot.bottom
        width: root.width
        height: !root.ingestionDocked && root.ingestionStrip && root.ingestionStrip.visible
                ? root.ingestionStrip.height : 0
    }
    Item {
        id: body
        objectName: "onboardingBody"
        anchors.top: inlineSlot.bottom
        anchors.bottom: root.bottom
        width: root.width
    }
    Item {
        id: dockSlot
        objectName: "onboardingDockedIngestion"
        x: OnboardingFrameLayout.dockInset
        y: root.height - OnboardingFrameLayout.dockInset - dockSlot.height
        width: root.ingestionStrip ? root.ingestionStrip.width : 0
        height: root.ingestionDocked && root.ingestionStrip && root.ingestionStrip.visible
                ? root.ingestionStrip.height : 0
    }

    DebugConsoleMount {
        anchors.fill: parent
    }
}
