pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Ads

// The confirmation before a campaign is archived on its platform.
ElegantConfirmDialog {
    id: root
    objectName: "campaignConfirmDialog"
    required property CampaignConfirmRequest request
    title: root.request.title
    body: root.request.body
    confirmLabel: root.request.confirmLabel
    destructive: true
    onFinished: result => root.request.answer(result === true)
}
