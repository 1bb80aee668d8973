/*
 * Reads slugs and QR pictures out of text that may be malformed, giving an empty result where
 * nothing usable is found. extractSlug() tries the text as a web address first and as a bare slug
 * last. qrSource() builds on qrBytes() and turns to the card's web address only when no embedded
 * picture can be read.
 */
#include "features/supporters/supporter_links.h"

#include <QImage>

namespace supporter_links {

std::optional<QString> extractSlug(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    const auto usable = [](const QString& slug) -> std::optional<QString> {
        // In a URL path "." and ".." are steps, not names, so they cannot serve as a slug.
        if (slug.isEmpty() || slug == QLatin1String(".") || slug == QLatin1String("..")) return std::nullopt;
        return slug;
    };
    // The scheme lets the parser split off the host: "example.org/support/abc" then has the path
    // "/support/abc". A bare "abc" becomes a host without a path and is picked up by the last test
    // below.
    const QString candidate = trimmed.startsWith(QLatin1String("http")) ? trimmed : QStringLiteral("https://") + trimmed;
    const QUrl url(candidate, QUrl::StrictMode);
    if (url.isValid()) {
        QStringList segments;
        // Split while still encoded and decoded afterwards, so "a%2Fb" stays one segment and
        // becomes "a/b".
        for (const QString& raw : url.path(QUrl::FullyEncoded).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            segments << QUrl::fromPercentEncoding(raw.toUtf8());
        }
        segments.removeAll(QString());
        if (segments.size() >= 2 && (segments.first() == QLatin1String("support") || segments.first() == QLatin1String("supporters")))
            return usable(segments.at(1));
        if (segments.size() == 1) return usable(segments.first());
    }
    // Also reached when the address is invalid: "my slug" is no host but is still a bare slug.
    // "example.org" is kept out by its dot.
    if (!trimmed.contains(QLatin1Char('/')) && !trimmed.contains(QLatin1Char('.'))) return usable(trimmed);
    return std::nullopt;
}

std::optional<QByteArray> qrBytes(const QString& qrCode)
{
    if (qrCode.isEmpty()) return std::nullopt;
    QString base64 = qrCode;
    if (qrCode.startsWith(QLatin1String("data:"))) {
        const qsizetype comma = qrCode.indexOf(QLatin1Char(','));
        if (comma < 0) return std::nullopt;
        base64 = qrCode.mid(comma + 1);
    }
    // The default decoding skips characters outside the base64 alphabet, so garbage can still
    // yield bytes. Loading them as an image below is what decides.
    const auto decoded = QByteArray::fromBase64Encoding(base64.trimmed().toLatin1());
    if (!decoded || decoded.decoded.isEmpty()) return std::nullopt;
    QImage image;
    if (!image.loadFromData(decoded.decoded)) return std::nullopt;
    return decoded.decoded;
}

QUrl qrSource(const MorvaneCard& card)
{
    if (const std::optional<QByteArray> bytes = qrBytes(card.qrCode))
        return QUrl(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes->toBase64()));
    if (card.qrCodeDataUrl) {
        const QUrl address(*card.qrCodeDataUrl);
        const QString scheme = address.scheme().toLower();
        if (address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) return address;
    }
    return {};
}

} // namespace supporter_links
