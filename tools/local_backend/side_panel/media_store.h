#pragma once

// The decks, PDF, image, Word and PowerPoint files a chat turn binds for the side panel (see
// media_endpoints.cpp), for the chat area and the tests.

#include "artifact_replies.h"

#include <QByteArray>
#include <QString>

class LocalBackend;

namespace local_media {
// A deck page of `total` slides that starts on `start`: a ".slide-number-a" counter reading
// "<n> / <total>", the arrow keys stepping through the slides, and the deck editor's own chrome
// (#dovrin-splash, .ed-topbar, .ed-sidebar, .ed-props, .ed-corner-br) shown unless a style
// sheet hides it.
QByteArray deckPage(int start, int total, const QString& heading);
// The deck editing page of a document ({"title", "slides": [{"heading", "text"}]}): the
// document in window.dovrin.doc, the title in a text field and each slide's text editable, both
// written back into the document as they change, and a copy of the selection on Ctrl+C.
QByteArray deckEditorPage(const QByteArray& docJson, int start);
// A small PNG image.
QByteArray smallPng();
// A zip archive of the entries, stored without compression.
QByteArray storedZip(const QList<QPair<QString, QByteArray>>& entries);
// The deck (with three versions), a PDF, an image, a Word and a PowerPoint file filed in the
// library of the backend and bound with links that have already run out (of the service at
// `port`), with the chat events that bind them.
local_artifacts::WrittenDocument writeMedia(LocalBackend& backend, int port);
std::string mediaAnswer();
} // namespace local_media
