#pragma once
// The chat controller and its transcript as QML types, for typed access from the views (the
// views never make them).
#include "features/chat/service/chat_service.h"
#include "features/chat/service/chat_transcript_model.h"

#include <QtQml/qqmlregistration.h>

struct ChatServiceForeign {
    Q_GADGET
    QML_FOREIGN(ChatService)
    QML_NAMED_ELEMENT(ChatService)
    QML_UNCREATABLE("a chat host makes its own controller")
};

struct ChatTranscriptModelForeign {
    Q_GADGET
    QML_FOREIGN(ChatTranscriptModel)
    QML_NAMED_ELEMENT(ChatTranscriptModel)
    QML_UNCREATABLE("the chat controller owns its transcript")
};
