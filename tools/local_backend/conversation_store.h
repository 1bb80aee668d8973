#pragma once

// The local backend's conversation histories, shared by the conversation records and the chat
// turn: a turn sent into a known conversation is kept in its history, so a reload shows it.

#include <string>

void localConversationRecordTurn(const std::string& conversationId, const std::string& userText, const std::string& answerText);
