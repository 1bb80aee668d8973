#pragma once

// Routes the deck editing page's copy and paste through the application's clipboard: a user
// script (injected at document ready, once per page) that replaces navigator.clipboard's
// writeText and pastes on Ctrl+V / Meta+V, and the two named handlers it calls. The page
// cannot read the clipboard on its own: the handlers answer only while the main frame shows
// the origin the editor opened, so a page the deck page leads to gets nothing.

#include "features/side_panel/bridges/web_view_controller.h"

#include <QUrl>
#include <QVariantMap>

namespace DovrinClipboardAdapter {
// The adapter as a user script: a map of "name", "sourceCode" and "injectionPoint"
// ("DocumentReady"), what the web view takes.
QVariantMap userScript();
// Registers "deckClipboardWrite" (puts a string first argument on the clipboard as plain text;
// always answers true) and "deckClipboardReadText" (the clipboard's plain text, or null) on
// the page. Both answer null, doing nothing, while the page's origin (scheme, host, port)
// differs from `origin`'s. Call once per web view, when it is created.
void registerHandlers(WebViewController& page, const QUrl& origin);
// Whether two addresses share scheme, host and port.
bool sameOrigin(const QUrl& a, const QUrl& b);
} // namespace DovrinClipboardAdapter
