#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// "Never", "59s ago", "3m ago", "5h ago", "12d ago", "1mo ago", "2y ago", as seen at now (the
// caller's clock).
QString formatRelativeTime(const std::optional<QDateTime>& time, const QDateTime& now);

// "999", "1.0K", "1.5M".
QString formatCount(qint64 n);

// The symbol of a currency code ("eur" gives "€"); an unknown code comes back upper-cased.
QString currencySymbol(const QString& code);
