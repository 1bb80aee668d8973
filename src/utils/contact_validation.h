#pragma once

// Recipient checks shared by the places that send a drafted message or place a call: can a phone
// number be dialled, can an e-mail address receive mail. Pure and never failing.

#include <QString>

#include <optional>

// After removing white space, hyphens, brackets and dots: "+91" or "91" or "0" followed by 10
// digits, 10 digits starting with 6 to 9, or "+" followed by 10 to 15 digits.
bool isDialablePhone(const std::optional<QString>& phone);

// Some text, one "@", and more text holding a dot after it (trimmed first).
bool isValidRecipientEmail(const QString& email);
