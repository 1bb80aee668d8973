/*
 * Turns keys into names in up to three steps, each falling back on the next. sourceLabel decides
 * whether a text is a key at all, platformLabel looks the key up in a table of fixed spellings,
 * and readableWireValue splits what the table lacks into words and capitalises them.
 */
#include "utils/display_labels.h"

#include <QRegularExpression>
#include <QStringList>

namespace display_labels {

namespace {

// True as well for a word without letters, such as "2024", which capitalised then leaves as it is.
bool allOneCase(const QString& word)
{
    bool upper = false;
    bool lower = false;
    for (const QChar c : word) {
        upper = upper || c.isUpper();
        lower = lower || c.isLower();
    }
    return !(upper && lower);
}

QString capitalised(const QString& word)
{
    // A word that mixes cases is written as its author meant it ("iOS", "Captured").
    if (word.isEmpty() || !allOneCase(word)) return word;
    return word.left(1).toUpper() + word.mid(1).toLower();
}

struct PlatformName {
    const char* key;
    const char* name;
};

// Keys must be in lower case, as the lookup lowers its input. Separators count, hence a row each
// for "meta_ads" and "meta-ads".
constexpr PlatformName kPlatforms[] = {
    {"x", "X"},
    {"twitter", "Twitter"},
    {"linkedin", "LinkedIn"},
    {"instagram", "Instagram"},
    {"facebook", "Facebook"},
    {"youtube", "YouTube"},
    {"tiktok", "TikTok"},
    {"reddit", "Reddit"},
    {"whatsapp", "WhatsApp"},
    {"threads", "Threads"},
    {"telegram", "Telegram"},
    {"github", "GitHub"},
    {"gmail", "Gmail"},
    {"google", "Google"},
    {"news", "News"},
    {"email", "Email"},
    {"meta_ads", "Meta Ads"},
    {"meta-ads", "Meta Ads"},
    {"zoho_books", "Zoho Books"},
    {"hubspot", "HubSpot"},
};

} // namespace

QString readableWireValue(const QString& value)
{
    QStringList words;
    QString word;
    // Skips an empty word, so leading or doubled separators add no extra blanks to the result.
    const auto flush = [&] {
        if (!word.isEmpty()) words << capitalised(word);
        word.clear();
    };
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c.isSpace() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.')) {
            flush();
            continue;
        }
        // "LeadCaptured" splits before the capital; "iOS" and "GROWTH" keep theirs together.
        if (c.isUpper() && !word.isEmpty() && word.back().isLower() && word.size() > 1) flush();
        word += c;
    }
    // The last word has no separator after it and would be lost without this call.
    flush();
    return words.join(QLatin1Char(' '));
}

QString platformLabel(const QString& key)
{
    const QString lower = key.trimmed().toLower();
    for (const PlatformName& p : kPlatforms)
        if (lower == QLatin1String(p.key)) return QString::fromLatin1(p.name);
    // Passes the key as it came, not the lowered copy, whose missing capitals could no longer
    // split "LeadCaptured".
    return readableWireValue(key);
}

QString sourceLabel(const QString& source)
{
    // A single capital makes the text a name: "Instagram" is returned untouched, while "instagram"
    // goes to the table.
    static const QRegularExpression key(QStringLiteral("^[a-z0-9]+([_-][a-z0-9]+)*$"));
    return key.match(source).hasMatch() ? platformLabel(source) : source;
}

} // namespace display_labels
