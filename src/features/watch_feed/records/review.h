#pragma once

// A customer review of one of the leader's subjects on an outside review provider, with the
// reply the assistant drafted for it (a pending action), the listing page of reviews, and the
// provider vocabulary the review pages name and draw providers by.

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

struct ReviewDraft {
    QString pendingActionId;
    QString draftReplyText;
    QString status = QStringLiteral("PENDING");
    std::optional<QDateTime> createdAt;

    static ReviewDraft fromJson(const Json& obj);
    Json toJson() const;
    bool operator==(const ReviewDraft&) const = default;
};

struct Review {
    QString reviewId;
    QString provider;
    QString vendorAccountId;
    QString subjectId;
    QString subjectName;
    int rating = 0; // as sent, never clamped here
    std::optional<QString> title;
    QString body;
    std::optional<QString> authorName;
    std::optional<QDateTime> vendorCreatedAt;
    std::optional<QDateTime> vendorUpdatedAt;
    std::optional<QString> vendorUrl;
    std::optional<QString> surface;
    std::optional<QString> territory;
    QString language = QStringLiteral("en");
    std::optional<QString> appVersion;
    std::optional<QString> responseText;
    std::optional<ReviewDraft> draft;

    // Never throws: a camelCase key first, its snake_case form only when it is missing or null;
    // text fields take any value's text form; an unreadable date is absent.
    static Review fromJson(const Json& obj);
    Json toJson() const;
    // A reply is already published on the provider.
    bool hasVendorResponse() const;
    bool operator==(const Review&) const = default;
};

// One page of the reviews listing.
struct ReviewPage {
    QList<Review> items;
    std::optional<QString> nextCursor;
    int totalApprox = 0;

    // Any body that is no map reads as the empty page.
    static ReviewPage fromJson(const Json& body);
};

// The providers reviews come from: their wire key and how the pages name and draw them.
struct ReviewProvider {
    QString wireKey;
    QString listName;      // the list page and its filter
    QString headerName;    // the detail page's header
    QString titleFallback; // the detail page's title without a subject
    QString logo;          // an SVG asset, else empty (the page draws an icon)

    static const QList<ReviewProvider>& all();
    // The list page's lookup, exact.
    static const ReviewProvider* byKey(const QString& key);
    // The detail page's lookup, on the lower-cased key.
    static const ReviewProvider* byLowerKey(const QString& key);
};
