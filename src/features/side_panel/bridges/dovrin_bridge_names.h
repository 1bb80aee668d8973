#pragma once

// The names the deck editing page and the application agree on: the page globals the bridge
// scripts read and write (every one they set begins with "__ot"), the named handlers the page
// calls, and the host object through which it calls them.

namespace dovrin_names {
// Written by the deck editing page itself; only read here, as JSON.stringify reads it.
inline constexpr char kDocGlobal[] = "window.dovrin.doc";
// The document as loaded or as last saved: its JSON text, or {data: a copy of its plain JSON data}.
inline constexpr char kBaseline[] = "__otDeckBaseline";
// The document exactly as handed to the save under way, in the same two forms.
inline constexpr char kPendingBaseline[] = "__otDeckPendingBaseline";
// true once the clipboard adapter is installed in this page.
inline constexpr char kClipboardAdapter[] = "__otClipboardAdapter";
// The host object the web view injects at document creation; its callHandler(name, ...args)
// answers a promise of the handler's result.
inline constexpr char kHost[] = "__otHost";

inline constexpr char kClipboardWrite[] = "deckClipboardWrite";
inline constexpr char kClipboardReadText[] = "deckClipboardReadText";

// The only time constant of the adapter: a second paste within this many milliseconds is dropped.
inline constexpr int kPasteWindowMs = 300;
} // namespace dovrin_names
