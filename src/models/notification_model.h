#pragma once

// One notification of the user's inbox as the server sends it, and the type groups the inbox
// can be narrowed to.

#include "utils/json_fwd.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

struct NotificationModel {
    QString id;        // any JSON value as text; "null" when absent
    QString title;
    QString body;
    QDateTime timestamp;
    bool read = false;
    std::shared_ptr<const Json> data; // the payload object; null when none came

    // Strict: a present "title" or "body" that is no text, a time that is no ISO-8601 text, a
    // read flag that is no boolean or a "data" that is no map throws json::TypeError. `now`
    // stamps an item that carries no time.
    static NotificationModel fromJson(const Json& json, const QDateTime& now);
    // "id", "title", "body", "timestamp", "read"; the payload is not written.
    Json toJson() const;

    // A copy marked read: records are never changed in place.
    NotificationModel readCopy() const;
    // The payload's "notificationType", else its "type", as text; empty when neither.
    QString type() const;
    bool hasPayload() const;
};

struct NotificationGroup {
    QString key;
    QString label;
    QString icon;
    QStringList types;
};

namespace notification_groups {
// content, mentions, messages, system.
const QList<NotificationGroup>& all();
const NotificationGroup* find(const QString& key);
// The server types of the groups, group by group in the given order, without repeats.
QStringList typesOf(const QStringList& groupKeys);
} // namespace notification_groups
