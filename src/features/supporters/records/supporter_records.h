#pragma once

// The wire records of a leader's supporters: the card a leader recruits with, the relationship a
// pledge makes, the supporter as the leader's list shows it, and the bodies the client sends.
// Readers are strict: a present value of the wrong kind fails the whole read (json::TypeError),
// null reads as missing, and a missing timestamp takes the time the reader is given (the clock's
// now). Writers keep the server's key order.

#include "utils/json.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace SupporterEnums {
Q_NAMESPACE
enum class SupportLevel { Sensitive, Regular, Full };
Q_ENUM_NS(SupportLevel)
enum class SupporterStatus { Pending, Confirmed, Declined, Suspended, Terminated };
Q_ENUM_NS(SupporterStatus)
} // namespace SupporterEnums

using SupportLevel = SupporterEnums::SupportLevel;
using SupporterStatus = SupporterEnums::SupporterStatus;

namespace supporter_wire {
// Any letter case; anything else gives the fallback (Regular, Pending).
SupportLevel levelFromApiValue(const QString& text);
SupporterStatus statusFromApiValue(const QString& text);
QString levelWord(SupportLevel level);   // "SENSITIVE", "REGULAR", "FULL"
QString statusWord(SupporterStatus status);
// "Sensitive", "Regular", "Full".
QString levelLabel(SupportLevel level);
} // namespace supporter_wire

struct SupporterUser {
    QString id;
    QString name;
    QString email;
    std::optional<QString> phone;
    std::optional<QString> twitterId;

    static SupporterUser fromJson(const Json& json);
    Json toJson() const;
};

struct SupporterRelationship {
    QString id;
    QString leaderId;
    QString supporterId;
    SupporterStatus status = SupporterStatus::Pending;
    SupportLevel supportLevel = SupportLevel::Regular;
    std::optional<QString> subcategory;
    std::optional<QString> message;
    std::optional<QStringList> skills;
    std::optional<QString> availability;
    std::optional<QDateTime> confirmedAt;
    QDateTime createdAt;
    QDateTime updatedAt;

    static SupporterRelationship fromJson(const Json& json, const QDateTime& now);
    Json toJson() const;
};

struct EnrichedSupporter : SupporterRelationship {
    SupporterUser supporter;
    QStringList tags;

    static EnrichedSupporter fromJson(const Json& json, const QDateTime& now);
    Json toJson() const;
};

struct MorvaneCardLeaderInfo {
    QString id;
    QString name;
    std::optional<QString> avatarUrl; // "avatarUrl", else "avatar"
    std::optional<QString> introduction;

    static MorvaneCardLeaderInfo fromJson(const Json& json);
};

struct MorvaneCard {
    QString id;
    QString cardId;
    std::optional<QString> leaderId;
    QString supportLink;
    QString qrCode;
    std::optional<QString> qrCodeDataUrl;
    bool isActive = true;
    QDateTime createdAt;
    QDateTime updatedAt;
    std::optional<MorvaneCardLeaderInfo> leader;

    static MorvaneCard fromJson(const Json& json, const QDateTime& now);
    // The first nine keys; "leader" is not written.
    Json toJson() const;
};

struct ConfirmSupportRequest {
    QString cardId;
    SupportLevel supportLevel = SupportLevel::Regular;
    QString subcategory;
    std::optional<QString> message;
    std::optional<QStringList> skills;
    std::optional<QString> availability;

    // All six keys, unset ones as null.
    Json toJson() const;
};

struct UpdateSupporterStatusRequest {
    SupporterStatus status = SupporterStatus::Terminated;
    Json toJson() const;
};
