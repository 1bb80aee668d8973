import QtQuick
import Morvane
import Morvane.PendingActions

// The intro card of an inbox page, its texts and page key from the page's controller.
PageIntroCard {
    id: root
    property InboxQueuePage pageModel: null
    objectName: "introCard"
    pageKey: root.pageModel ? root.pageModel.introKey : ""
    eyebrow: root.pageModel ? root.pageModel.introEyebrow : ""
    title: root.pageModel ? root.pageModel.introTitle : ""
    description: root.pageModel ? root.pageModel.introText : ""
}
