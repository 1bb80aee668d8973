#pragma once

#include "utils/json_fwd.h"

#include <QDateTime>
#include <QString>

#include <optional>

// One member of the current workspace's team, as the member list gives it. Every key is read
// exactly as written; a present value of the wrong kind (a number for a text, a text for
// "isPrimary", a date that does not parse) fails the read with json::TypeError.
struct TeamMember {
    QString id;
    QString userId;
    QString name;
    QString email;
    std::optional<QString> phone;
    std::optional<QString> avatar;
    std::optional<QString> introduction;
    std::optional<Json> smLinks;   // a map
    std::optional<Json> languages; // a list
    QString onboardingStatus = QStringLiteral("PENDING");
    std::optional<QString> twitterId;
    QString role = QStringLiteral("MEMBER");
    bool isPrimary = false;
    std::optional<QDateTime> joinedAt;
    QString status = QStringLiteral("ACTIVE");
    QDateTime createdAt;
    QDateTime updatedAt;

    // now: what a missing "createdAt" or "updatedAt" becomes (the time of reading).
    static TeamMember fromJson(const Json& json, const QDateTime& now);
    // The 17 keys in field order, absent values as null, times as ISO-8601 text.
    Json toJson() const;
    bool operator==(const TeamMember&) const;
};
