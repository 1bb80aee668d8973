/*
 * Builds a page script from shared names and answers the script's two calls natively. A copy in
 * the page goes to the write handler and, where the page has its own writeText, to that too. A
 * paste key press asks the read handler for the text, then inserts it into the focused field or
 * sends it to the focused element as a synthetic paste event. The halves meet only through the
 * host object and handler names; without the host, the script's calls resolve to null and a paste
 * does nothing.
 */
#include "features/side_panel/bridges/dovrin_clipboard_adapter.h"

#include "features/side_panel/bridges/dovrin_bridge_names.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace DovrinClipboardAdapter {

QVariantMap userScript()
{
    using namespace dovrin_names;
    // The assignment to writeText is read back because a read-only property can ignore it
    // silently; navigator.clipboard is then replaced whole, its other methods bound to the
    // original. The key listener captures and cancels the native paste, or the text could arrive
    // twice. A dropped press does not move lastPaste: after one at 1000 ms, 1299 is dropped and
    // 1300 pastes. Inserting "X" over characters 1 to 3 of "abcd" gives "aXd" with the caret at 2.
    QString source = QStringLiteral(R"JS((function(){
  if (window.@ADAPTER@) return;
  window.@ADAPTER@ = true;
  var lastPaste = 0;
  function call(name, args) {
    var host = window.@HOST@;
    if (!host || typeof host.callHandler !== 'function') return Promise.resolve(null);
    try { return Promise.resolve(host.callHandler.apply(host, [name].concat(args))); }
    catch (e) { return Promise.resolve(null); }
  }
  try {
    var clip = navigator.clipboard;
    var nativeWrite = clip && typeof clip.writeText === 'function' ? clip.writeText.bind(clip) : null;
    var write = function(text) {
      var s = String(text);
      var answered = call('@WRITE@', [s]);
      if (nativeWrite) {
        try { var p = nativeWrite(s); if (p && typeof p.catch === 'function') p.catch(function(){}); } catch (e) {}
      }
      return answered.then(function(){}, function(){});
    };
    var installed = false;
    if (clip) {
      try { clip.writeText = write; installed = clip.writeText === write; } catch (e) {}
    }
    if (!installed) {
      var replacement = { writeText: write };
      ['readText', 'read', 'write'].forEach(function(k) {
        if (clip && typeof clip[k] === 'function') replacement[k] = clip[k].bind(clip);
      });
      Object.defineProperty(navigator, 'clipboard', { value: replacement, configurable: true });
    }
  } catch (e) {}
  function insert(field, text) {
    try {
      var value = String(field.value);
      var start = field.selectionStart, end = field.selectionEnd;
      if (typeof start !== 'number') start = value.length;
      if (typeof end !== 'number') end = value.length;
      field.value = value.slice(0, start) + text + value.slice(end);
      try { field.setSelectionRange(start + text.length, start + text.length); } catch (e) {}
    } catch (e) {
      field.value = field.value + text;
    }
    field.dispatchEvent(new Event('input', { bubbles: true }));
  }
  function pasteInto(target, text) {
    var data;
    try { data = new DataTransfer(); data.setData('text/plain', text); }
    catch (e) { data = { items: [], getData: function(f) { return f === 'text/plain' ? text : ''; } }; }
    var event;
    try { event = new ClipboardEvent('paste', { bubbles: true, cancelable: true }); }
    catch (e) { event = new Event('paste', { bubbles: true, cancelable: true }); }
    try { Object.defineProperty(event, 'clipboardData', { value: data }); }
    catch (e) { if (!event.clipboardData) return; }
    target.dispatchEvent(event);
  }
  function paste() {
    var now = Date.now();
    if (now - lastPaste < @WINDOW@) return;
    lastPaste = now;
    call('@READ@', []).then(function(text) {
      if (typeof text !== 'string' || text.length === 0) return;
      var target = document.activeElement || document;
      if (target.tagName === 'INPUT' || target.tagName === 'TEXTAREA') insert(target, text);
      else pasteInto(target, text);
    }, function(){});
  }
  document.addEventListener('keydown', function(e) {
    if (!(e.metaKey || e.ctrlKey) || e.altKey || e.shiftKey) return;
    if (String(e.key || '').toLowerCase() !== 'v') return;
    e.preventDefault();
    paste();
  }, true);
})();
)JS");
    // Each replace edits source in place and covers every occurrence, so a new placeholder in the
    // script needs its own line here.
    source.replace(QLatin1String("@ADAPTER@"), QLatin1String(kClipboardAdapter))
        .replace(QLatin1String("@HOST@"), QLatin1String(kHost))
        .replace(QLatin1String("@WRITE@"), QLatin1String(kClipboardWrite))
        .replace(QLatin1String("@READ@"), QLatin1String(kClipboardReadText))
        .replace(QLatin1String("@WINDOW@"), QString::number(kPasteWindowMs));
    return QVariantMap{{QStringLiteral("name"), QStringLiteral("dovrin-clipboard-adapter")},
                       {QStringLiteral("sourceCode"), source},
                       {QStringLiteral("injectionPoint"), QStringLiteral("DocumentReady")}};
}

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    const auto port = [](const QUrl& u) { return u.port(u.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80); };
    // Addresses without a host match nothing, not even themselves, so an empty origin shuts both
    // handlers.
    return a.isValid() && b.isValid() && !a.host().isEmpty() && a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && port(a) == port(b);
}

void registerHandlers(WebViewController& page, const QUrl& origin)
{
    // The handlers hold this raw pointer and must not run after the page is gone; origin is copied
    // into them.
    WebViewController* host = &page;
    page.registerHandler(QString::fromLatin1(dovrin_names::kClipboardWrite), [host, origin](const QVariantList& arguments) -> QVariant {
        // Checked on every call, since the page may have navigated after registration.
        if (!sameOrigin(host->currentUrl(), origin)) return {};
        // Other types are not converted; the script already sends a string.
        if (!arguments.isEmpty() && arguments.first().metaType().id() == QMetaType::QString) {
            if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(arguments.first().toString());
        }
        return true;
    });
    page.registerHandler(QString::fromLatin1(dovrin_names::kClipboardReadText), [host, origin](const QVariantList&) -> QVariant {
        if (!sameOrigin(host->currentUrl(), origin)) return {};
        QClipboard* clipboard = QGuiApplication::clipboard();
        const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
        // A clipboard holding only an image, say, ends here, and the script ignores an answer that
        // is not a string.
        if (!data || !data->hasText()) return {};
        return data->text();
    });
}

} // namespace DovrinClipboardAdapter
