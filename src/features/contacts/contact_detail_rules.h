#pragma once

// What the contact page shows of a contact, decided apart from the page: the initials, the
// countdown to a special day, the glyph and colour of a social profile, the lines of the
// contact-info and address cards, and the snapshot for the assistant. Pure functions.

#include "models/contact.h"
#include "utils/json_fwd.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace contact_detail {

// The first letters of the first and the last word of the trimmed name, upper-cased; one word:
// its first letter; empty or blank: none.
QString initials(const QString& name);

// Calendar days from today to the next occurrence of the day's month and day (0 on the day). A
// 29 February falls on 1 March in a year without it.
int daysUntilNextOccurrence(const QDate& day, const QDate& today);

struct Countdown {
    QString text;   // "Today!", "Tomorrow", "In <n> days"
    bool soon = false; // up to 7 days: orange; else green
};
// None beyond 30 days.
std::optional<Countdown> countdown(int days);

// The platform key of a profile's label ("linkedin", "x", ...), empty when none.
QString socialGlyphKey(const QString& label);
// The profile's colour; none: the secondary text colour.
std::optional<QColor> socialColor(const QString& label);

struct InfoRow {
    QString icon;  // the kit's icon name
    QString label;
    QString value;
    QColor accent;
};
// The rows of the contact-info card in their order, shown as stored.
QList<InfoRow> infoRows(const Contact& contact);

// The non-empty parts of an address joined with ", ".
QString addressLine(const Json& address);
// The text of an entry's key, else the fallback.
QString entryText(const Json& entry, const char* key, const QString& fallback = {});

// The accent colour and icon of a special day's kind.
QColor specialDayColor(SpecialDayType type);
QString specialDayIcon(SpecialDayType type);

// {"id", "name", "type", then "email", "phone", "organization" when not blank, "tags" when any}.
Json snapshotEnvelope(const Contact& contact);

// "Remove <name> from \"<list>\"?", "this contact" while none is held.
QString removeQuestion(const std::optional<QString>& contactName, const QString& listName);

} // namespace contact_detail
