#pragma once
// Where a tapped link in rendered text goes. Pure decision; the view carries it out.
#include <QString>
#include <functional>

struct MarkdownLinkAction {
    enum Kind { ignore, appRoute, artifactPanel, browser };
    Kind kind = ignore;
    QString target;  // the route (query stripped), or the URL
    QString title;   // panel title, may be empty
};

struct MarkdownLinkContext {
    int windowWidth = 0;
    // Whether the router has a page for a record path (reply_link_policy.h decides which
    // paths may be asked).
    std::function<bool(const QString& path)> isRecordRoute;
};

MarkdownLinkAction markdownLinkAction(const QString& url, const MarkdownLinkContext& ctx);
// Panel title of a URL: its last non-empty path segment; "pdf" gives "PDF document".
QString markdownFilenameFromUrl(const QString& url);
// A file format the side panel can show, by extension or the "format"/"ext" query value.
bool markdownPanelCanShow(const QString& url);
