#include "features/chat/markdown/reply_link_policy.h"

#include "utils/link_classifier.h"
#include "utils/log_categories.h"

#include <QUrl>

std::optional<QString> replyRecordRoute(const QString& link)
{
    const QString path = link.trimmed().section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
    // Only a record's link has an id; every other kind, and a bare record prefix, has none.
    if (!classifyLink(path).entityId) return std::nullopt;
    // A dot segment would climb out of the record into any page of the app.
    for (const QString& segment : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString decoded = QUrl::fromPercentEncoding(segment.toUtf8());
        if (decoded == QLatin1String(".") || decoded == QLatin1String("..")) return std::nullopt;
    }
    return path;
}

void logDroppedReplyLink(const char* tag, const QString& link)
{
    const QString trimmed = link.trimmed();
    QString shown;
    if (trimmed.startsWith(QLatin1Char('/'))) {
        shown = trimmed.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
    } else {
        const QString scheme = QUrl(trimmed).scheme();
        shown = scheme.isEmpty() ? QStringLiteral("a link without a scheme") : scheme + QLatin1Char(':');
    }
    qCDebug(lcChat).noquote() << QStringLiteral("[%1] link not followed: ").arg(QLatin1String(tag)) + shown;
}
