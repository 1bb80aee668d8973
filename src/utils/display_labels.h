#pragma once

// Words for values the server sends as keys ("casual", "GROWTH", "in_progress", "linkedin"),
// for the views that show such a value where they have no table of their own. A person reads
// a name, never a key. Pure: no clock, no locale.

#include <QString>

namespace display_labels {

// A wire value in words: "_", "-" and "." separate words, so does a capital after two or more
// small letters ("LeadCaptured"); a word written all in one case is capitalised with the rest
// lower-cased, a word that mixes cases is kept ("GROWTH" -> "Growth", "on_pace" -> "On Pace",
// "LeadCaptured" -> "Lead Captured", "iOS" stays "iOS"). Blanks are trimmed and collapsed;
// empty for a blank value.
QString readableWireValue(const QString& value);

// The name of a platform or provider key, compared in lower case: "x" -> "X", "linkedin" ->
// "LinkedIn", "youtube" -> "YouTube", "whatsapp" -> "WhatsApp"; a key the table does not know
// reads as readableWireValue gives it ("mastodon" -> "Mastodon").
QString platformLabel(const QString& key);

// A "source" that may be a key or a name: a text written as a key (small letters and digits,
// words joined by "_" or "-": "zoho_books", "instagram") reads as platformLabel gives it
// ("Zoho Books", "Instagram"); any other text is a name and is kept ("Harbour Events",
// "@mira_k", "u/harbourlocal").
QString sourceLabel(const QString& source);

} // namespace display_labels
