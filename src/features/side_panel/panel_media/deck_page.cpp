/*
 * Builds the scripts and styles that a web view runs in the deck's page, and interprets what comes
 * back. One script hides parts of the page's own interface, one sends an arrow key, and one reads
 * the slide counter; the last two return the same "current/total" text, which parseCounter turns
 * into numbers. The functions keep no state of the deck and run nothing themselves. The error text
 * for deck failures is chosen here too.
 */
#include "features/side_panel/panel_media/deck_page.h"

#include "net/error_translator.h"
#include "services/artifact_panel/artifact_io.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>
#include <QVariantMap>

namespace {

// The three lines that read ".slide-number-a" (spaces around the slash dropped), each ending in
// a line break.
const char* const kCounterBody = "var el = document.querySelector('.slide-number-a');\n"
                                 "var m = el ? /(\\d+)\\s*\\/\\s*(\\d+)/.exec(el.textContent || '') : null;\n"
                                 "return m ? (m[1] + '/' + m[2]) : null;\n";

// A JSON string literal of the text, quotes included.
QString jsonQuoted(const QString& text)
{
    // A bare string is wrapped in an array because QJsonDocument takes an array or object at its
    // top; cutting the first and last character then removes the brackets and leaves the quoted,
    // escaped text.
    QString quoted = QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
    return quoted.mid(1, quoted.size() - 2);
}

} // namespace

// The style sheet goes in as a JSON literal, so quotes or line breaks in it cannot end the
// script's string early. If the page has no root yet, an observer retries on each change to the
// document and disconnects once the sheet is in, so it is added once.
QVariantList DovrinChromeCss::userScripts(const QString& css)
{
    const QString source = QStringLiteral("(function(){\n"
                                          "  var style = document.createElement('style');\n"
                                          "  style.textContent = ")
        + jsonQuoted(css)
        + QStringLiteral(";\n"
                         "  var add = function(){\n"
                         "    var target = document.head || document.documentElement;\n"
                         "    if (!target) return false;\n"
                         "    target.appendChild(style);\n"
                         "    return true;\n"
                         "  };\n"
                         // At document creation nothing is parsed yet: the sheet goes in as soon as the root exists.
                         "  if (!add()) new MutationObserver(function(_, o){ if (add()) o.disconnect(); })"
                         ".observe(document, {childList: true, subtree: true});\n"
                         "})();\n");
    return {QVariantMap{{QStringLiteral("name"), QStringLiteral("dovrin-chrome-css")},
                        {QStringLiteral("sourceCode"), source},
                        {QStringLiteral("injectionPoint"), QStringLiteral("DocumentCreation")}}};
}

QString DovrinChromeCss::deckCss()
{
    // The !important marks let these rules win over the page's ordinary display rules.
    return QStringLiteral("#dovrin-splash{display:none!important}"
                          ".ed-topbar,.ed-sidebar,.ed-props,.ed-corner-br{display:none!important}");
}

// A URL that already has a fragment is returned as it is: "deck.html#3" keeps its "#3", while
// "deck.html" becomes "deck.html#present".
QString deck_page::presentUrl(const QString& url)
{
    return url.contains(QLatin1Char('#')) ? url : url + QStringLiteral("#present");
}

// dispatchEvent runs the page's handlers before it returns, so the counter read after it reflects
// what they changed at once. A page that updates its counter later would still report the old
// slide here.
QString deck_page::navigationScript(bool forwards)
{
    const QString key = forwards ? QStringLiteral("ArrowRight") : QStringLiteral("ArrowLeft");
    // Key name and numeric code must change together, as a page may look at either of them.
    const QString code = forwards ? QStringLiteral("39") : QStringLiteral("37");
    return QStringLiteral("(function(){\n"
                          "  document.dispatchEvent(new KeyboardEvent('keydown', {\n"
                          "    key: '")
        + key + QStringLiteral("', code: '") + key + QStringLiteral("', keyCode: ") + code + QStringLiteral(", which: ") + code
        + QStringLiteral(",\n"
                         "    bubbles: true, cancelable: true\n"
                         "  }));\n"
                         "  ")
        + QString::fromLatin1(kCounterBody) + QStringLiteral("\n})();\n");
}

// Reads the counter without pressing a key, through the same body as navigationScript, so one
// parser serves both.
QString deck_page::counterScript()
{
    return QStringLiteral("(function(){") + QString::fromLatin1(kCounterBody) + QStringLiteral("})();");
}

std::optional<deck_page::SlideCounter> deck_page::parseCounter(const QString& result)
{
    // The anchors demand the exact form the scripts return: "3/12" gives 3 and 12, while an empty
    // text or "3 / 12" gives nullopt.
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)/(\\d+)$"));
    const QRegularExpressionMatch match = pattern.match(result);
    if (!match.hasMatch()) return std::nullopt;
    SlideCounter counter;
    bool ok = false;
    const int current = match.captured(1).toInt(&ok);
    // Digits can match and still not fit an int; that field then keeps its default and the counter
    // is returned all the same.
    if (ok) counter.current = current;
    const int total = match.captured(2).toInt(&ok);
    if (ok) counter.total = total;
    return counter;
}

// Rethrows the stored exception to sort it by type: an ArtifactStateError brings its own message,
// anything else goes through the general translation. The pointer must not be null, since
// rethrowing a null one is undefined.
QString deck_page::deckErrorMessage(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ArtifactStateError& state) {
        return state.message();
    } catch (...) {
        return friendlyErrorMessage(std::current_exception());
    }
}
