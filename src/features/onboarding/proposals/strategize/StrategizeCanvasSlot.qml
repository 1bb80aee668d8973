// qmllint disable unqualified
// The slot's Loader makes the canvas from a component of this file; Qt 6.4 cannot instantiate
// bound components outside their creation context, so this file is unbound.
import QtQuick
import Morvane
import Morvane.Onboarding

// Where the active goal's planning chat stands: a new canvas for every conversation id (the id
// is part of what is made), none while the key is empty. The goal a canvas reports for is the
// one it was made for.
Item {
    id: root
    objectName: "canvasSlot"
    property string key
    property string goalId
    property string initialMessage
    property real availableHeight: 600
    property real keyboardInset: 0
    // Makes the canvas of each conversation the slot shows.
    required property OnboardingStrategizeController page
    signal ratified(string goalId)
    signal sessionNotFound(string goalId)
    signal retryRequested()

    implicitHeight: slot.height
    // Made once the host's bindings have settled (next turn of the event loop), so the goal id
    // belongs to the key.
    onKeyChanged: remakeSoon.restart()
    Component.onCompleted: remakeSoon.restart()
    Timer {
        id: remakeSoon
        interval: 0
        onTriggered: {
            slot.active = false
            slot.active = root.key.length > 0
        }
    }
    Loader {
        id: slot
        width: root.width
        active: false
        sourceComponent: Component {
            EmbeddedSetupSessionCanvas {
                id: made
                property string madeFor
                Component.onCompleted: made.madeFor = root.goalId
                controller: root.page.canvasFor(root.key)
                width: root.width
                conversationId: root.key
                initialMessage: root.initialMessage
                availableHeight: root.availableHeight
                keyboardInset: root.keyboardInset
                onRatified: root.ratified(made.madeFor)
                onSessionNotFound: root.sessionNotFound(made.madeFor)
                onRetryRequested: root.retryRequested()
            }
        }
    }
}
