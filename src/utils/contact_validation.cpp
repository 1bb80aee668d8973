/*
 * Checks a recipient's phone number or e-mail address against a pattern, on a copy cleaned of
 * separators or outer blanks.
 */
#include "utils/contact_validation.h"

#include <QRegularExpression>

bool isDialablePhone(const std::optional<QString>& phone)
{
    if (!phone || phone->isEmpty()) return false;
    static const QRegularExpression separators(QStringLiteral(R"([\s\-()\[\]{}.])"));
    // Anchored at both ends, so a letter or slash left after the removal fails. Ten bare digits
    // starting with 5 fail, but pass with a leading 0.
    static const QRegularExpression dialable(
        QStringLiteral(R"(^(?:\+91\d{10}|91\d{10}|0\d{10}|[6-9]\d{9}|\+\d{10,15})$)"));
    QString digits = *phone;
    digits.remove(separators);
    return dialable.match(digits).hasMatch();
}

bool isValidRecipientEmail(const QString& email)
{
    static const QRegularExpression shape(QStringLiteral(R"(^[^@]+@[^@]*\.[^@]*$)"));
    const QString trimmed = email.trimmed();
    if (trimmed.isEmpty()) return false;
    const QRegularExpressionMatch m = shape.match(trimmed);
    if (!m.hasMatch()) return false;
    // "more text holding a dot": the part after "@" must hold something besides the dot.
    const QString domain = trimmed.section(QLatin1Char('@'), 1);
    // The pattern alone accepts "a@.", whose domain is just the dot; the size test refuses it.
    return domain.size() > 1;
}
