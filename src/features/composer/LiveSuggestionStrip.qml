import QtQuick
import Morvane
import Morvane.Chat
import Morvane.Composer

// The strip of a live chat: the last reply's suggestions once the turn has settled, nothing
// while the chat loads, sends or streams.
SuggestionStrip {
    id: root
    objectName: "liveSuggestionStrip"
    property QtObject chat: null
    chips: live.chips

    LiveSuggestions {
        id: live
        chat: root.chat
    }
}
