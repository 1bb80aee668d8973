#pragma once
// What the QML views of assistant text ask of C++: the text cut into pieces, and whether a
// message carries content-card data.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// A piece of assistant text (SpecialSectionPiece::Kind in the same order): a markdown run, the
// relevance box, the why-this-matters box, a URL box or a link card.
namespace SpecialPieceKind {
Q_NAMESPACE
QML_ELEMENT
enum Value { Markdown, Relevance, Why, Url, Link };
Q_ENUM_NS(Value)
} // namespace SpecialPieceKind

class ContentText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // Each piece a map: "kind" (a SpecialPieceKind), "text", "url",
    // "label", "displayUrl". Empty when nothing special was found.
    Q_INVOKABLE static QVariantList pieces(const QString& text, const QStringList& artifactUrls = {});
    // The creation time of the message at the row of a chat's transcript; invalid when there
    // is no such row.
    Q_INVOKABLE static QDateTime messageCreatedAt(QObject* chat, int row);
    // The character of a line-icon code point.
    Q_INVOKABLE static QString glyph(int codePoint);
    // The text's labelled lines name a source or a reason, or the metadata holds card data.
    Q_INVOKABLE static bool hasCardData(const QString& content, const QString& metadataJson);
    // The same for a message without metadata: its text alone decides.
    static bool textHasCardData(const QString& content);
};
