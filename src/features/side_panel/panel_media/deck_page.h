#pragma once

// What the panel says to a deck's web page and reads back from it: the style sheet that hides
// the page's own chrome, the scripts that step through the slides and read the counter, and the
// texts of the page's failures. Pure functions; the deck view model puts them together.

#include <QString>
#include <QVariantList>

#include <exception>
#include <optional>

namespace DovrinChromeCss {
// One user script, injected at document creation, that appends a style element holding the CSS
// text (quoted as a JSON string inside the script) to the document's head, or to its root
// element when there is no head. Each entry is a map of "name", "sourceCode" and
// "injectionPoint" ("DocumentCreation"), what the web view takes.
QVariantList userScripts(const QString& css);
// The deck's CSS: the splash and the editor's bars hidden, so that only the slides show.
QString deckCss();
} // namespace DovrinChromeCss

namespace deck_page {

// The URL unchanged when it holds "#", else followed by "#present".
QString presentUrl(const QString& url);
// The script that sends the page an arrow key (right forwards, left backwards) and then reads
// the counter, and the one that only reads it; both evaluate to "<current>/<total>" or null.
QString navigationScript(bool forwards);
QString counterScript();

struct SlideCounter {
    std::optional<int> current;
    std::optional<int> total;
};
// A result of either script: "<digits>/<digits>" exactly gives both numbers (a group that does
// not parse as a whole number stays none); anything else gives none.
std::optional<SlideCounter> parseCounter(const QString& result);

// A state error's own message, else the friendly message of the failure.
QString deckErrorMessage(const std::exception_ptr& error);

} // namespace deck_page
