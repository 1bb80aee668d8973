#pragma once

// The local backend's conversation histories, shared by the conversation records and the chat
// turn: the first turn of a new chat makes its conversation (listed, readable, with a list of
// files), and a turn's messages are kept in its history, so a reload shows them. Each backend
// keeps its own (the one given), stamped with its clock.

#include <string>
#include <vector>

class BackendArea;
class LocalBackend;

// The conversation records' routes (list, history, files, truncate, delete), part of the chat's
// table.
void addConversationRoutes(BackendArea& area);

// Makes the conversation of a new chat's first turn, titled after the user's text; a known
// (or deleted) id is left as it is.
void localConversationCreate(LocalBackend& backend, const std::string& conversationId, const std::string& userText);

// Makes the empty conversation of a setup session: its metadata (JSON text) carries the
// session's kind, origin and context, and it drafts the given strategy. A known id is left as it is.
void localConversationCreateSetupSession(LocalBackend& backend, const std::string& conversationId, const std::string& title,
                                         const std::string& metadataJson, const std::string& draftEntityId);

// What the assistant's message of a turn carries besides its text: the artifacts it made
// (each bound to the conversation, so its file list shows them) and the suggested prompts.
struct LocalTurnArtifact {
    std::string artifactId;
    std::string kind;
    std::string fileName;
    std::string downloadUrl;
    std::string fingerprint;
};
struct LocalTurnExtras {
    std::vector<LocalTurnArtifact> artifacts;
    std::vector<std::string> suggestedPrompts;
};

// Appends the user's message and the answer to a known conversation; an unknown id is ignored.
void localConversationRecordTurn(LocalBackend& backend, const std::string& conversationId, const std::string& userText,
                                 const std::string& answerText, const LocalTurnExtras& extras = {});

// Appends the user's message and the assistant's interrupt, pending until answered. The
// metadata (JSON text) holds what the stream carried: its id, kind, headline and payload.
void localConversationRecordInterrupt(LocalBackend& backend, const std::string& conversationId, const std::string& userText,
                                      const std::string& text, const std::string& metadataJson);

// The kind of a recorded interrupt ("" when the conversation or the interrupt is unknown).
std::string localConversationInterruptKind(LocalBackend& backend, const std::string& conversationId, const std::string& interruptId);

// Settles a recorded pending interrupt, so a reload shows how it was answered and, for an
// approved proposal that made records, which (their ids and names, one list each).
void localConversationResolveInterrupt(LocalBackend& backend, const std::string& conversationId, const std::string& interruptId,
                                       bool approved, const std::vector<std::string>& entityIds = {},
                                       const std::vector<std::string>& entityNames = {});

// Binds one more artifact to a known conversation, so its file list shows it; an unknown id is
// ignored.
void localConversationBindArtifact(LocalBackend& backend, const std::string& conversationId, const LocalTurnArtifact& artifact);
