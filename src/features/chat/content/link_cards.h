#pragma once
// What a standalone link in assistant text becomes: an entity card for an app record, an
// image, video or file card, or a plain hyperlink; with each card's texts and icons, and the
// tap actions the cards carry out.
#include "models/document_format.h"
#include "utils/link_classifier.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AbstractArtifactPanel;
class QJSEngine;
class QQmlEngine;
template <class T>
struct RootMade;

// The card a link becomes, for the views (LinkCardSpec::Card in the same order).
namespace LinkCardForm {
Q_NAMESPACE
QML_ELEMENT
enum Value { Entity, Image, Video, File, Plain };
Q_ENUM_NS(Value)
} // namespace LinkCardForm

struct LinkCardSpec {
    enum Card { entity, image, video, file, plain };
    Card card = plain;
    LinkKind kind = LinkKind::external;
    QString url;
    QString label;       // the label the card was built with (empty label: the file name)
    QString entityId;    // entity cards
    QString extension;   // file cards, lower case
    QString title;       // image, video and file cards: the label, else the fallback name
    QString subtitle;    // image, video and file cards
    char32_t leadingIcon = 0; // file and video cards, entity cards
};

LinkCardSpec buildLinkCard(const QString& url, const QString& label);

// The name a card shows without a label: the last non-empty path segment; for files a segment
// "pdf" reads "PDF document"; otherwise "File", "Image" or "Video".
QString linkCardFallbackName(LinkCardSpec::Card card, const QString& url);
// "PDF · Temporary link. ..." for a signed PDF, else the extension in capitals or the kind.
QString fileLinkCardSubtitle(LinkKind kind, const QString& url, const QString& extension);
char32_t fileLinkCardIcon(LinkKind kind);
char32_t entityLinkIcon(LinkKind kind);
QString linkKindName(LinkKind kind);
// Whether the side panel would open this file link at this window width.
bool fileLinkOpensInPanel(const QString& url, int windowWidth);

class AppServices;
class Router;

// Carries out the cards' taps, one per composition root: QML's is its engine's root's (a
// singleton); C++ makes its own over the root it is given. The views hand it the window width,
// the card's values and the artifact panel a tap may open in (without one: the panel set here).
// A record's page opens in the root's router, a web link through the root's URL opener.
class LinkCardActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QObject* panel READ panelObject NOTIFY panelChanged)
public:
    explicit LinkCardActions(AppServices& services, QObject* parent = nullptr);
    // The root's, made on its first use and kept by the root.
    static LinkCardActions& of(AppServices& services);
    static LinkCardActions* create(QQmlEngine* engine, QJSEngine*);

    QObject* panelObject() const;
    void setPanelObject(QObject* panel);

    // The card for a link, as a map: "card" (a LinkCardForm),
    // "kind", "url", "label", "entityId", "title", "subtitle", "leadingIcon".
    Q_INVOKABLE QVariantMap spec(const QString& url, const QString& label) const;
    Q_INVOKABLE QString trailingIcon(const QString& url, const QString& label, int windowWidth) const;

    // What a tap did: "panel", "browser", "viewer", "route" or "" (nothing). An image tap that
    // needs the image viewer also asks the view for it through viewerRequested.
    Q_INVOKABLE QString tapFile(const QString& url, const QString& label, int windowWidth, QObject* panel = nullptr);
    Q_INVOKABLE QString tapImage(const QString& url, const QString& label, int windowWidth, QObject* panel = nullptr);
    Q_INVOKABLE QString tapVideo(const QString& url, const QString& label, int windowWidth, QObject* panel = nullptr);
    // A plain hyperlink or an entity card: a record's page the router knows is pushed without
    // its query (reply_link_policy.h), any other app path is dropped; an http(s) address opens
    // in the browser; never the panel.
    Q_INVOKABLE QString tapLink(const QString& url, const QString& logTag);
    // A link inside rendered text: a record's page the router knows, the panel for a panel file
    // in a wide window, else the browser for http(s); anything else is dropped.
    Q_INVOKABLE QString tapMarkdownLink(const QString& url, int windowWidth, QObject* panel = nullptr);

    static QString glyph(char32_t codePoint);

Q_SIGNALS:
    void panelChanged();
    void viewerRequested();

private:
    friend struct RootMade<LinkCardActions>;
    LinkCardActions() = default;
    // The panel given with a tap, else the one set here.
    AbstractArtifactPanel* panelFor(QObject* given) const;
    bool openInPanel(AbstractArtifactPanel* panel, const QString& url, const QString& title, const char* tag,
                     std::optional<DocumentFormat> format = std::nullopt);
    bool launch(const QString& url, const char* tag) const;

    Router* router() const;

    QPointer<AbstractArtifactPanel> m_panel;
    QPointer<AppServices> m_services;
};
