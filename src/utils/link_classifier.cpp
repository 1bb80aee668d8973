/*
 * Decides how a link is shown by trying rules from the most specific to the least. An in-app path
 * with a known prefix gives an entity and its id; otherwise the file extension picks a kind; then
 * a signed link whose path ends in "pdf" counts as a PDF. What matches none of these is external,
 * the default of LinkClassification. The signed-link and loopback checks also stand on their own
 * for other callers.
 */
#include "utils/link_classifier.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <array>
#include <utility>

namespace {

// The dot must lie after the last slash and have text behind it: "/a/Photo.JPG" gives "jpg", while
// "/v1.2/readme" and "/a/file." give nothing.
std::optional<QString> extractExtension(const QString& path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot == path.size() - 1 || dot < path.lastIndexOf(QLatin1Char('/'))) return std::nullopt;
    return path.mid(dot + 1).toLower();
}

// Covers download paths whose last segment is the bare word "pdf", as in "/files/17/pdf?sig=x".
// They have no dot, so extractExtension finds nothing in them.
bool isSignedPdfTail(const QString& link)
{
    if (!isSignedExpiringUrl(link)) return false;
    const QStringList segments = QUrl(link).path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return !segments.isEmpty() && segments.last().toLower() == QLatin1String("pdf");
}

} // namespace

bool isSignedExpiringUrl(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid()) return false;
    const QUrlQuery query(parsed);
    // Only the presence of the parameters is tested, not their values, so this tells the shape of
    // a link and does not verify a signature or an expiry.
    return query.hasQueryItem(QStringLiteral("sig"))
        || (query.hasQueryItem(QStringLiteral("exp")) && query.hasQueryItem(QStringLiteral("uid")));
}

LinkClassification classifyLink(const QString& rawLink)
{
    const QString link = rawLink.trimmed();
    if (link.isEmpty()) return {};

    static const std::array<std::pair<const char*, LinkKind>, 13> entityPrefixes{{
        {"/tasks/", LinkKind::task},           {"/goals/", LinkKind::goal},
        {"/decisions/", LinkKind::decision},   {"/notes/", LinkKind::note},
        {"/subjects/", LinkKind::subject},     {"/strategies/", LinkKind::strategy},
        {"/reports/", LinkKind::report},       {"/input-streams/", LinkKind::inputStream},
        {"/playbooks/", LinkKind::playbook},   {"/contacts/", LinkKind::contact},
        {"/calendar/", LinkKind::calendarEvent}, {"/team/member/", LinkKind::teamMember},
        {"/broadcast/", LinkKind::broadcast},
    }};
    for (const auto& [prefix, kind] : entityPrefixes) {
        const QLatin1String p(prefix);
        if (!link.startsWith(p)) continue;
        QString rest = link.mid(p.size());
        // The id ends at the first slash, question mark or hash: "/tasks/42?tab=log" gives "42".
        const int cut = rest.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
        if (cut >= 0) rest.truncate(cut);
        rest = rest.trimmed();
        // A prefix with no id behind it, such as "/tasks/", is external at once and does not go on
        // to the file rules.
        if (rest.isEmpty()) return {};
        LinkClassification c;
        c.kind = kind;
        c.entityId = rest;
        return c;
    }

    QString path;
    const QUrl parsed(link, QUrl::StrictMode);
    // Taking the path from the parsed URL drops the query and fragment, so "/files/report.PDF?v=2"
    // is judged by "/files/report.PDF". Text that is not a strict URL is used whole.
    if (parsed.isValid() && !parsed.path().isEmpty()) path = parsed.path();
    else path = link;

    std::optional<QString> fileName;
    if (!path.endsWith(QLatin1Char('/'))) {
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        fileName = slash < 0 ? path : path.mid(slash + 1);
    }
    const std::optional<QString> extension = extractExtension(path);
    if (extension) {
        static const std::array<std::pair<const char*, LinkKind>, 20> fileKinds{{
            {"jpg", LinkKind::image},  {"jpeg", LinkKind::image}, {"png", LinkKind::image},
            {"webp", LinkKind::image}, {"gif", LinkKind::image},  {"heic", LinkKind::image},
            {"mp4", LinkKind::video},  {"mov", LinkKind::video},  {"webm", LinkKind::video},
            {"mkv", LinkKind::video},  {"pdf", LinkKind::pdf},    {"doc", LinkKind::doc},
            {"docx", LinkKind::doc},   {"odt", LinkKind::doc},    {"md", LinkKind::doc},
            {"txt", LinkKind::doc},    {"xlsx", LinkKind::spreadsheet}, {"xls", LinkKind::spreadsheet},
            {"csv", LinkKind::spreadsheet}, {"", LinkKind::external},
        }};
        for (const auto& [ext, kind] : fileKinds) {
            if (*extension == QLatin1String(ext) && kind != LinkKind::external) {
                return LinkClassification{kind, std::nullopt, fileName, extension};
            }
        }
    }
    // No file name is given here, because the last segment is just "pdf".
    if (isSignedPdfTail(link)) return LinkClassification{LinkKind::pdf, std::nullopt, std::nullopt, QStringLiteral("pdf")};
    return {};
}

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    // QHostAddress parses literal addresses and does no name lookup. Another host name therefore
    // gives a null address and false, even if it would resolve to this machine.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}
