#pragma once

// One brand kit as the main API returns it: a brand's assets (files of the user's library, by
// id) and house rules. Read strictly: a value of the wrong kind under a known key fails the read
// (json::TypeError); a missing or null key takes the default written beside it.

#include "utils/json_fwd.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

struct BrandKit {
    QString id;     // "" when missing
    QString userId; // "" when missing
    QString name;   // "" when missing
    bool isDefault = false;
    std::optional<QString> logoFileId;
    std::optional<QString> monogramFileId;
    std::optional<QString> letterheadTemplateFileId;
    std::optional<QString> deckTemplateFileId;
    std::optional<QString> watermarkFileId;
    // None when missing; an empty list stays an empty list. Every entry must be text.
    std::optional<QStringList> fontFileIds;
    // The "brandColors" map as it came (any values, in the server's key order); null when missing.
    std::shared_ptr<const Json> brandColors;
    std::optional<QString> bodyFont;
    std::optional<QString> headingFont;
    std::optional<QString> legalFooter;
    std::optional<QString> houseTone;
    std::optional<bool> fontLicenseAttested;
    std::optional<QString> designLanguage;
    QString status = QStringLiteral("ACTIVE"); // "ACTIVE" when missing
    QDateTime createdAt; // the time of reading when missing or not an ISO-8601 time
    QDateTime updatedAt; // likewise

    // The text of one colour entry ("primary", "secondary", "accent"); none when the map, the
    // key or a text value is missing.
    std::optional<QString> colorText(const QString& key) const;
    // Every colour entry whose value is text that is not empty once trimmed: (key, trimmed
    // text), in the map's order. Entries of other kinds are skipped.
    QList<QPair<QString, QString>> textColors() const;

    static BrandKit fromJson(const Json& obj);
    // "id", "userId", "name", "isDefault", then each optional field that has a value in the
    // order above, then "status", "createdAt" and "updatedAt" (ISO-8601).
    Json toJson() const;
};
