pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// A ready-made onboarding step in the frame (with the back arrow and the options, and no strips
// unless the page hands one in):
// the title, the subtitle, the page's body and a "Continue" button at the right, centred at the
// width the frame's layout gives, in a column that scrolls when it is taller than the view and
// is centred in it otherwise. While `loading` the loading skeleton stands alone in the frame.
// The body reads `columnCount` (1 or 2) for its own layout.
Item {
    id: root
    objectName: "onboardingStepScaffold"
    property string title
    property string subtitle
    property var backAction: null
    // None on the plain step; a page may still hand one to the frame.
    property Item progressStrip: null
    // The options menu's controller, made by the page's controller.
    required property OnboardingSkipController skip
    property bool canContinue: false
    property bool saving: false
    property bool loading: false
    default property alias body: bodyHolder.data
    readonly property real availableWidth: frame.bodyWidth
    readonly property int columnCount: OnboardingFrameLayout.columns(root.availableWidth)
    readonly property real contentWidth: OnboardingFrameLayout.contentWidth(root.availableWidth)
    readonly property real sideInset: OnboardingFrameLayout.sideInset(root.availableWidth)
    signal continueRequested()

    OnboardingChromeShell {
        id: frame
        anchors.fill: parent
        showBack: true
        showSkip: true
        skip: root.skip
        backAction: root.backAction
        progressStrip: root.progressStrip

        OnboardingSkeleton {
            objectName: "scaffoldSkeleton"
            visible: root.loading
            anchors.fill: parent
        }

        Flickable {
            id: scroller
            objectName: "scaffoldScroll"
            visible: !root.loading
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: Math.max(height, content.implicitHeight + 24 + scroller.bottomInset)
            // The desktop has no on-screen keyboard to keep the button above.
            readonly property real bottomInset: 24
            ScrollBar.vertical: ThinScrollBar {}

            Column {
                id: content
                objectName: "scaffoldContent"
                width: root.contentWidth
                x: (scroller.width - width) / 2
                y: Math.max(24, (scroller.height - content.implicitHeight) / 2)
                leftPadding: root.sideInset
                rightPadding: root.sideInset
                readonly property real innerWidth: Math.max(0, width - 2 * root.sideInset)

                Text {
                    objectName: "scaffoldTitle"
                    width: content.innerWidth
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: root.title
                    textFormat: Text.PlainText
                    font: AppTheme.font(30, 700, 0)
                    lineHeight: 1.2
                    color: AppTheme.txtPrimary
                }
                Item { width: 1; height: 12 }
                Text {
                    objectName: "scaffoldSubtitle"
                    width: content.innerWidth
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: root.subtitle
                    textFormat: Text.PlainText
                    font: AppTheme.font(16, 400, 0.1)
                    color: AppTheme.txtSecondary
                }
                Item { width: 1; height: 32 }
                Item {
                    id: bodyHolder
                    objectName: "scaffoldBody"
                    width: content.innerWidth
                    height: bodyHolder.childrenRect.height
                }
                Item { width: 1; height: 32 }
                Item {
                    width: content.innerWidth
                    height: continueButton.height
                    PrimaryButton {
                        id: continueButton
                        objectName: "scaffoldContinue"
                        anchors.right: parent.right
                        height: 44
                        borderRadius: 8
                        text: root.saving ? "Saving…" : "Continue"
                        enabled: root.canContinue && !root.saving
                        onClicked: root.continueRequested()
                    }
                }
            }
        }
    }
}
