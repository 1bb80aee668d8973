/*
 * Decides which card a link gets and what a tap on it does. buildLinkCard() classifies the address
 * and fills a spec, which spec() hands to QML as a map. The tap methods choose between the
 * artifact panel, an in-app route, an image viewer and the system browser, and return a word for
 * what happened, empty when nothing opened. They share openInPanel() and launch(), which report
 * failure as false so that a caller can try the next way. The panel and the services are set from
 * outside, and either may be absent.
 */
#include "features/chat/content/link_cards.h"

#include "app/app_services.h"
#include "routing/router.h"
#include "core/artifact_panel/abstract_artifact_panel.h"
#include "utils/log_categories.h"
#include "utils/url_opener.h"
#include "theme/view_services.h"
#include "features/chat/markdown/markdown_link_opener.h"
#include "features/chat/markdown/markdown_links.h"
#include "features/chat/markdown/reply_link_policy.h"

#include <QUrl>

namespace {
// Relies on the order of LinkKind: the record kinds come first and broadcast is the last of them.
// A record kind added after broadcast would be treated as a file or plain link.
bool lcIsEntity(LinkKind kind) { return static_cast<int>(kind) <= static_cast<int>(LinkKind::broadcast); }

// Only the path is split, so a query or fragment never ends up in a name, and empty parts are
// skipped: "/files/plan.pdf/?v=2" gives "plan.pdf". An invalid address or a bare host gives empty
// text.
QString lcLastSegment(const QString& url)
{
    const QUrl parsed(url.trimmed());
    if (!parsed.isValid()) return {};
    const QStringList segments = parsed.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return segments.isEmpty() ? QString() : segments.last();
}

} // namespace

// Indexed by the enum value, so a new LinkKind needs its name at the same position here. The names
// go out to QML as the card's "kind".
QString linkKindName(LinkKind kind)
{
    static const char* names[] = {"task", "goal", "decision", "note", "subject", "strategy", "report", "inputStream",
                                  "playbook", "contact", "calendarEvent", "teamMember", "broadcast", "image", "video",
                                  "pdf", "doc", "spreadsheet", "external"};
    return QString::fromLatin1(names[static_cast<int>(kind)]);
}

// Kinds that are not records share the last value.
char32_t entityLinkIcon(LinkKind kind)
{
    switch (kind) {
    case LinkKind::task: return 0xE06C;
    case LinkKind::goal: return 0xE180;
    case LinkKind::decision: return 0xE0D1;
    case LinkKind::note: return 0xE575;
    case LinkKind::subject: return 0xE19F;
    case LinkKind::strategy: return 0xE412;
    case LinkKind::report: return 0xE0CC;
    case LinkKind::inputStream: return 0xE0BA;
    case LinkKind::playbook: return 0xE0CC;
    case LinkKind::contact: return 0xE19F;
    case LinkKind::calendarEvent: return 0xE063;
    case LinkKind::teamMember: return 0xE1A4;
    case LinkKind::broadcast: return 0xE235;
    default: break;
    }
    return 0xE102;
}

char32_t fileLinkCardIcon(LinkKind kind)
{
    switch (kind) {
    case LinkKind::pdf:
    case LinkKind::doc: return 0xE0CC;
    case LinkKind::spreadsheet: return 0xE326;
    default: break;
    }
    return 0xE0C0;
}

QString linkCardFallbackName(LinkCardSpec::Card card, const QString& url)
{
    const QString last = lcLastSegment(url);
    switch (card) {
    case LinkCardSpec::image: return last.isEmpty() ? QStringLiteral("Image") : last;
    case LinkCardSpec::video: return last.isEmpty() ? QStringLiteral("Video") : last;
    default: break;
    }
    if (last.isEmpty()) return QStringLiteral("File");
    // Some paths end in a bare "pdf" segment, as "/reports/12/pdf" does, which would make a poor
    // title.
    return last.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0 ? QStringLiteral("PDF document") : last;
}

QString fileLinkCardSubtitle(LinkKind kind, const QString& url, const QString& extension)
{
    // Comes before the extension test, since an address ending in ".pdf" would otherwise show just
    // "PDF" and lose the notice that the link expires.
    if (kind == LinkKind::pdf && isSignedExpiringUrl(url))
        return QStringLiteral("PDF \u00b7 Temporary link. Open to view or download.");
    if (!extension.isEmpty()) return extension.toUpper();
    switch (kind) {
    case LinkKind::pdf: return QStringLiteral("PDF");
    case LinkKind::doc: return QStringLiteral("Document");
    case LinkKind::spreadsheet: return QStringLiteral("Spreadsheet");
    default: break;
    }
    return QStringLiteral("File");
}

// Both conditions must hold: at 839 wide no file opens in the panel, and at 840 only one the panel
// can show.
bool fileLinkOpensInPanel(const QString& url, int windowWidth)
{
    return windowWidth >= 840 && markdownPanelCanShow(url);
}

LinkCardSpec buildLinkCard(const QString& url, const QString& label)
{
    const LinkClassification c = classifyLink(url);
    LinkCardSpec spec;
    spec.kind = c.kind;
    spec.url = url;
    spec.label = label;
    if (lcIsEntity(c.kind)) {
        // Without an id there is no record to fetch, so the spec goes back with its kind, url and
        // label but its card left at the default.
        if (c.entityId.value_or(QString()).isEmpty()) return spec;
        spec.card = LinkCardSpec::entity;
        spec.entityId = *c.entityId;
        spec.leadingIcon = entityLinkIcon(c.kind);
        return spec;
    }
    switch (c.kind) {
    case LinkKind::image: spec.card = LinkCardSpec::image; break;
    case LinkKind::video: spec.card = LinkCardSpec::video; break;
    case LinkKind::pdf:
    case LinkKind::doc:
    case LinkKind::spreadsheet: spec.card = LinkCardSpec::file; break;
    default: return spec;
    }
    // The label is filled from the file name first, so an unlabelled link to "q3.pdf" gets that as
    // label and title. With neither, the label stays empty and only the title takes the fallback
    // name.
    if (spec.label.isEmpty()) spec.label = c.fileName.value_or(QString());
    spec.title = spec.label.isEmpty() ? linkCardFallbackName(spec.card, url) : spec.label;
    if (spec.card == LinkCardSpec::file) {
        spec.extension = c.extension.value_or(QString());
        spec.subtitle = fileLinkCardSubtitle(c.kind, url, spec.extension);
        spec.leadingIcon = fileLinkCardIcon(c.kind);
    } else if (spec.card == LinkCardSpec::image) {
        spec.subtitle = QStringLiteral("Image");
    } else {
        spec.subtitle = QStringLiteral("Video");
        spec.leadingIcon = 0xE1A5;
    }
    return spec;
}

LinkCardActions::LinkCardActions(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(&services)
{
}

// Hands over the services on each call; without them launch() cannot open anything.
LinkCardActions& LinkCardActions::of(AppServices& services)
{
    LinkCardActions& actions = services.made<RootMade<LinkCardActions>>().object;
    actions.m_services = &services;
    return actions;
}

LinkCardActions* LinkCardActions::create(QQmlEngine* engine, QJSEngine*) { return rootSingleton<LinkCardActions>(engine); }

// A panel passed with the tap wins over the one set on this object. The result can be null, which
// openInPanel() answers with false.
AbstractArtifactPanel* LinkCardActions::panelFor(QObject* given) const
{
    if (auto* panel = qobject_cast<AbstractArtifactPanel*>(given)) return panel;
    return m_panel.data();
}

Router* LinkCardActions::router() const { return MarkdownLinkOpener::routerOf(m_services); }

QObject* LinkCardActions::panelObject() const { return m_panel; }

// An object that is not an artifact panel casts to null and so clears the current one. Comparing
// after the cast keeps a repeated set from signalling.
void LinkCardActions::setPanelObject(QObject* panel)
{
    auto* controller = qobject_cast<AbstractArtifactPanel*>(panel);
    if (controller == m_panel) return;
    m_panel = controller;
    Q_EMIT panelChanged();
}

// Zero means no icon and gives an empty string, not a string holding a null character.
QString LinkCardActions::glyph(char32_t codePoint) { return codePoint ? QString::fromUcs4(&codePoint, 1) : QString(); }

QVariantMap LinkCardActions::spec(const QString& url, const QString& label) const
{
    const LinkCardSpec s = buildLinkCard(url, label);
    // QML compares "card" with LinkCardForm, so the two enums must keep equal values; a mismatch
    // stops the build.
    static_assert(int(LinkCardSpec::entity) == LinkCardForm::Entity && int(LinkCardSpec::image) == LinkCardForm::Image
                  && int(LinkCardSpec::video) == LinkCardForm::Video && int(LinkCardSpec::file) == LinkCardForm::File
                  && int(LinkCardSpec::plain) == LinkCardForm::Plain);
    return {{QStringLiteral("card"), int(s.card)},
            {QStringLiteral("kind"), linkKindName(s.kind)},
            {QStringLiteral("url"), s.url},
            {QStringLiteral("label"), s.label},
            {QStringLiteral("entityId"), s.entityId},
            {QStringLiteral("title"), s.title},
            {QStringLiteral("subtitle"), s.subtitle},
            {QStringLiteral("leadingIcon"), glyph(s.leadingIcon)}};
}

// Tells before the tap whether the link stays in the app, so its width limit must match the one in
// tapVideo() and fileLinkOpensInPanel(). At 600 wide a video gets the outside icon, while an image
// keeps the inside one because it opens in the viewer.
QString LinkCardActions::trailingIcon(const QString& url, const QString& label, int windowWidth) const
{
    const LinkCardSpec s = buildLinkCard(url, label);
    const bool expanded = windowWidth >= 840;
    bool inApp = true;
    if (s.card == LinkCardSpec::file) inApp = fileLinkOpensInPanel(url, windowWidth);
    else if (s.card == LinkCardSpec::video) inApp = expanded;
    return glyph(inApp ? 0xE06F : 0xE0B9);
}

// True means the panel was asked to open the address, not that the content has loaded. A video
// takes its own call, which carries no title.
bool LinkCardActions::openInPanel(AbstractArtifactPanel* panel, const QString& url, const QString& title, const char* tag,
                                  std::optional<DocumentFormat> format)
{
    if (!panel) {
        qCDebug(lcChat).noquote() << QStringLiteral("[%1] openFromUrl failed: no artifact panel").arg(QLatin1String(tag));
        return false;
    }
    qCDebug(lcChat).noquote() << QStringLiteral("[%1] opening in the panel, %2 characters").arg(QLatin1String(tag)).arg(url.size());
    if (format == DocumentFormat::video) {
        panel->openVideo(url);
        return true;
    }
    AbstractArtifactPanel::UrlOpen options{.format = format};
    // An empty title is left unset instead of being passed on as an empty one.
    if (!title.isEmpty()) options.title = title;
    panel->openUrlDetached(url, std::move(options), QStringLiteral("[%1]").arg(QLatin1String(tag)));
    return true;
}

bool LinkCardActions::launch(const QString& url, const char* tag) const
{
    // fromUserInput() also accepts an address typed without a scheme, so the test for what may be
    // opened has to look at the parsed result, not the raw text.
    const QUrl parsed = QUrl::fromUserInput(url.trimmed());
    if (!parsed.isValid() || !UrlOpener::isOpenable(parsed)) {
        qCDebug(lcChat).noquote() << QStringLiteral("[%1] cannot launch ").arg(QLatin1String(tag)) + parsed.toDisplayString();
        return false;
    }
    // Missing services count as a failed launch, logged the same way as a refusal by the system.
    if (!m_services || !m_services->urls().openExternal(parsed)) {
        qCDebug(lcChat).noquote() << QStringLiteral("[%1] launch failed for ").arg(QLatin1String(tag)) + parsed.toDisplayString()
                                         + QStringLiteral(": the system could not open it");
        return false;
    }
    return true;
}

QString LinkCardActions::tapFile(const QString& url, const QString& label, int windowWidth, QObject* panel)
{
    if (fileLinkOpensInPanel(url, windowWidth)) {
        const QString title = label.isEmpty() ? linkCardFallbackName(LinkCardSpec::file, url) : label;
        // A missing panel is not the end: the tap falls through to the browser.
        if (openInPanel(panelFor(panel), url, title, "FileLinkCard")) return QStringLiteral("panel");
    }
    return launch(url, "FileLinkCard") ? QStringLiteral("browser") : QString();
}

// Has no browser fallback. A wide window without a panel returns empty text; a narrow one leaves
// the opening to whoever listens to viewerRequested.
QString LinkCardActions::tapImage(const QString& url, const QString& label, int windowWidth, QObject* panel)
{
    if (windowWidth >= 840) return openInPanel(panelFor(panel), url, label, "ImageLinkCard", DocumentFormat::image) ? QStringLiteral("panel") : QString();
    Q_EMIT viewerRequested();
    return QStringLiteral("viewer");
}

QString LinkCardActions::tapVideo(const QString& url, const QString& label, int windowWidth, QObject* panel)
{
    // The panel is tried only from 840 up, and both a narrower window and a missing panel lead to
    // the browser.
    if (windowWidth >= 840 && openInPanel(panelFor(panel), url, label, "VideoLinkCard", DocumentFormat::video)) return QStringLiteral("panel");
    return launch(url, "VideoLinkCard") ? QStringLiteral("browser") : QString();
}

// No window width is given to the link rules and no panel is tried: whatever is neither a route
// nor ignored goes to the browser with the address as it was passed in.
QString LinkCardActions::tapLink(const QString& url, const QString& logTag)
{
    MarkdownLinkContext ctx;
    Router* router = this->router();
    ctx.isRecordRoute = [router](const QString& path) { return MarkdownLinkOpener::routerKnows(router, path); };
    const MarkdownLinkAction action = markdownLinkAction(url, ctx);
    // Kept in a local because the log calls below take a pointer into its bytes.
    const QByteArray tag = logTag.toLatin1();
    if (action.kind == MarkdownLinkAction::appRoute) {
        // A route is meaningful only inside the app, so without a router the tap does nothing
        // instead of trying the browser.
        if (!router) return {};
        router->push(action.target);
        return QStringLiteral("route");
    }
    if (action.kind == MarkdownLinkAction::ignore) {
        logDroppedReplyLink(tag.constData(), url);
        return {};
    }
    return launch(url, tag.constData()) ? QStringLiteral("browser") : QString();
}

QString LinkCardActions::tapMarkdownLink(const QString& url, int windowWidth, QObject* panel)
{
    MarkdownLinkContext ctx;
    // The width lets the link rules decide whether the artifact panel is a choice.
    ctx.windowWidth = windowWidth;
    Router* router = this->router();
    ctx.isRecordRoute = [router](const QString& path) { return MarkdownLinkOpener::routerKnows(router, path); };
    const MarkdownLinkAction action = markdownLinkAction(url, ctx);
    switch (action.kind) {
    case MarkdownLinkAction::appRoute:
        if (router) {
            router->push(action.target);
            return QStringLiteral("route");
        }
        return {};
    case MarkdownLinkAction::artifactPanel:
        if (openInPanel(panelFor(panel), action.target, action.title, "UnifiedMarkdownWidget")) return QStringLiteral("panel");
        // The panel could not take it, so the same target, not the raw url, is tried in the
        // browser.
        return launch(action.target, "UnifiedMarkdownWidget") ? QStringLiteral("browser") : QString();
    case MarkdownLinkAction::browser: return launch(action.target, "UnifiedMarkdownWidget") ? QStringLiteral("browser") : QString();
    case MarkdownLinkAction::ignore: break;
    }
    // Reached for ignored links; the other kinds have returned above.
    logDroppedReplyLink("UnifiedMarkdownWidget", url);
    return {};
}
