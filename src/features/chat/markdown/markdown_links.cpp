#include "features/chat/markdown/markdown_links.h"

#include "features/chat/markdown/reply_link_policy.h"

#include <QUrl>
#include <QUrlQuery>

namespace {
bool mdLinkIsPanelFormat(const QString& ext) {
    static const QStringList formats = {
        QStringLiteral("pdf"), QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("md"), QStringLiteral("txt"),
        QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("csv"), QStringLiteral("ppt"), QStringLiteral("pptx"),
        QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"), QStringLiteral("webp"),
        QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("webm"), QStringLiteral("mp3"), QStringLiteral("wav"),
        QStringLiteral("m4a")};
    return formats.contains(ext.toLower());
}
}  // namespace

bool markdownPanelCanShow(const QString& url) {
    const QUrl u(url);
    if (!u.isValid()) return false;
    const QUrlQuery q(u);
    for (const char* key : {"format", "ext"}) {
        if (mdLinkIsPanelFormat(q.queryItemValue(QString::fromLatin1(key)))) return true;
    }
    const QString file = u.fileName();
    const int dot = file.lastIndexOf(QLatin1Char('.'));
    return dot > 0 && mdLinkIsPanelFormat(file.mid(dot + 1));
}

QString markdownFilenameFromUrl(const QString& url) {
    const QStringList segments = QUrl(url).path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.isEmpty()) return {};
    const QString last = segments.last();
    return last.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0 ? QStringLiteral("PDF document") : last;
}

MarkdownLinkAction markdownLinkAction(const QString& url, const MarkdownLinkContext& ctx) {
    const QString trimmed = url.trimmed();
    if (trimmed.startsWith(QLatin1Char('/'))) {
        // An app path is followed only to a record's page the router knows, never with its
        // query (a link must not carry a prompt or other state into the app).
        const std::optional<QString> route = replyRecordRoute(trimmed);
        if (route && ctx.isRecordRoute && ctx.isRecordRoute(*route)) return {MarkdownLinkAction::appRoute, *route, {}};
        return {};
    }
    const QUrl u(trimmed, QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || u.host().isEmpty())
        return {};
    if (ctx.windowWidth >= 840 && markdownPanelCanShow(trimmed))
        return {MarkdownLinkAction::artifactPanel, trimmed, markdownFilenameFromUrl(trimmed)};
    return {MarkdownLinkAction::browser, trimmed, {}};
}
