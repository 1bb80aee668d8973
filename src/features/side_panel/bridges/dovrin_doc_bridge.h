#pragma once

// Reads the deck document out of the deck editing page for a save and tells whether it changed
// since the page loaded or was last saved. The page keeps the document in window.dovrin.doc;
// the comparison is on its JSON text, and the baselines live in page globals
// (dovrin_bridge_names.h), so a reload of the page starts afresh. Stateless: every value lives in
// the page. A baseline is kept as the JSON text, or, for a document of plain JSON data, as a copy
// of the data that stands for exactly that text and compares without writing it.
//
// The baseline scheme: the first checkDirty after a load stores the document as the baseline;
// readDocForSave parks the very document it hands out; only commitSavedBaseline, called once the
// server took the save, promotes the parked one. Edits made while a save travels therefore
// still read as changed afterwards, and a failed save leaves the document changed.

#include "features/side_panel/bridges/web_view_controller.h"

#include <QCoroTask>
#include <QString>
#include <QVariant>

#include <optional>

namespace DovrinDocBridge {
// The evaluated expressions (immediately invoked, so they leave no globals but the baselines).
QString readDocForSaveExpression();
QString checkDirtyExpression();
QString commitSavedBaselineExpression();

// What the page answered: the document's JSON text, none for null, "" and "null".
std::optional<QString> docAnswer(const QVariant& result);
// 1 changed, 0 unchanged; -1 and anything that is not a number: none (no answer).
std::optional<bool> dirtyAnswer(const QVariant& result);

QCoro::Task<std::optional<QString>> readDocForSave(WebViewController* page);
QCoro::Task<std::optional<bool>> checkDirty(WebViewController* page);
QCoro::Task<void> commitSavedBaseline(WebViewController* page);
} // namespace DovrinDocBridge
