#pragma once

// How a view outside the chat (the shell's top bar) gets the files state of the conversation it
// shows: the chat feature, which brings the state and its icon, gives its root this maker
// (AppServices::made<ConversationFilesMaking>()); without one such a view shows no files.

#include <functional>

class QObject;

struct ConversationFilesMaking {
    // A new files state (the chat's ConversationFilesState) with no conversation yet, owned by
    // parent.
    std::function<QObject*(QObject* parent)> make;
};
