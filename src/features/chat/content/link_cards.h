#pragma once
// What a standalone link in assistant text becomes: an entity card for an app record, an
// image, video or file card, or a plain hyperlink; with each card's texts and icons, and the
// tap actions the cards carry out.
#include "models/document_format.h"
#include "utils/link_classifier.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AbstractArtifactPanel;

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

// Carries out the cards' taps. The views hand it the window width and the card's values. A
// record's page opens in the router of the composition root: the engine's root (classBegin) for
// QML's, the one given for C++'s.
class LinkCardActions : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QObject* panel READ panelObject WRITE setPanelObject NOTIFY panelChanged)
public:
    explicit LinkCardActions(QObject* parent = nullptr);
    explicit LinkCardActions(AppServices& services, QObject* parent = nullptr);

    void classBegin() override;
    void componentComplete() override {}

    QObject* panelObject() const;
    void setPanelObject(QObject* panel);

    // The card for a link, as a map: "card" (a LinkCardForm),
    // "kind", "url", "label", "entityId", "title", "subtitle", "leadingIcon".
    Q_INVOKABLE QVariantMap spec(const QString& url, const QString& label) const;
    Q_INVOKABLE QString trailingIcon(const QString& url, const QString& label, int windowWidth) const;

    // What a tap did: "panel", "browser", "viewer", "route" or "" (nothing). An image tap that
    // needs the image viewer also asks the view for it through viewerRequested.
    Q_INVOKABLE QString tapFile(const QString& url, const QString& label, int windowWidth);
    Q_INVOKABLE QString tapImage(const QString& url, const QString& label, int windowWidth);
    Q_INVOKABLE QString tapVideo(const QString& url, const QString& label, int windowWidth);
    // A plain hyperlink or an entity card: a record's page the router knows is pushed without
    // its query (reply_link_policy.h), any other app path is dropped; an http(s) address opens
    // in the browser; never the panel.
    Q_INVOKABLE QString tapLink(const QString& url, const QString& logTag);
    // A link inside rendered text: a record's page the router knows, the panel for a panel file
    // in a wide window, else the browser for http(s); anything else is dropped.
    Q_INVOKABLE QString tapMarkdownLink(const QString& url, int windowWidth);

    static QString glyph(char32_t codePoint);

Q_SIGNALS:
    void panelChanged();
    void viewerRequested();

private:
    bool openInPanel(const QString& url, const QString& title, const char* tag, std::optional<DocumentFormat> format = std::nullopt);
    bool launch(const QString& url, const char* tag) const;

    Router* router() const;

    QPointer<AbstractArtifactPanel> m_panel;
    QPointer<AppServices> m_services;
};
