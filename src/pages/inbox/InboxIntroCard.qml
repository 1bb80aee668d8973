import QtQuick
import Morvane

// The intro card of an inbox page (an InboxQueuePage.Page), its texts and page key from the
// page's own model.
PageIntroCard {
    id: root
    property alias page: texts.page
    objectName: "introCard"
    pageKey: texts.introKey
    eyebrow: texts.introEyebrow
    title: texts.introTitle
    description: texts.introText

    InboxQueuePage { id: texts }
}
