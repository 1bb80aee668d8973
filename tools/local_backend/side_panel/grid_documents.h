#pragma once

// What a chat turn that asks for a spreadsheet writes: a ledger CSV of a few hundred rows, a
// workbook of three sheets (one without sheet data) and a manuscript with chapters, filed in the
// backend's library and bound to the conversation like the launch plan, so each opens in the panel.

#include "artifact_replies.h"

class LocalBackend;

namespace local_grid_documents {
local_artifacts::WrittenDocument writeGridDocuments(LocalBackend& backend, int turn, int port);
std::string gridDocumentsAnswer();
} // namespace local_grid_documents
