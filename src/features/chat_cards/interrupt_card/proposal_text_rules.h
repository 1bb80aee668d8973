#pragma once

// How proposal cards read and write the numbers a person types.

#include <QDate>
#include <QString>

#include <optional>

namespace proposal_text {

// A decimal number as typed: optional sign, digits (with or without "," between groups of
// three), optional fraction and exponent. Blanks around it are ignored; anything else, and a
// number that is not finite, gives nothing.
std::optional<double> parseDecimal(const QString& text);
// A whole number of digits (optional sign, "," between groups of three allowed).
std::optional<int> parseWholeNumber(const QString& text);

// The shortest decimal text that reads back as the same number; whole numbers keep ".0" (168.0).
QString editableNumber(double value);
// Whole numbers with "," between groups of three (1,234,567; -1,500); others as their shortest
// decimal text (12.5).
QString groupedNumber(double value);

// "5 Jan 2026".
QString shortDate(const QDate& date);

} // namespace proposal_text
