#include "theme/ui/layout_helpers.h"

#include <QHash>

#include <array>

namespace layout {

bool isExpanded(double width) { return width >= kExpandedWidth; }

double centeredContentWidth(double available, double maxWidth, double margin)
{
    const double inner = available - 2 * margin;
    if (inner <= 0) return maxWidth;
    return std::clamp(inner, 0.0, maxWidth);
}

std::optional<QString> providerIconAsset(const QString& provider, const std::optional<QString>& fallback)
{
    static const QHash<QString, QString> icons{
        {QStringLiteral("twitter"), QStringLiteral("assets/icons/x.svg")},
        {QStringLiteral("x"), QStringLiteral("assets/icons/x.svg")},
        {QStringLiteral("youtube"), QStringLiteral("assets/icons/youtube.svg")},
        {QStringLiteral("facebook"), QStringLiteral("assets/icons/facebook.svg")},
        {QStringLiteral("instagram"), QStringLiteral("assets/icons/instagram.svg")},
        {QStringLiteral("linkedin"), QStringLiteral("assets/icons/linkedin.svg")},
        {QStringLiteral("reddit"), QStringLiteral("assets/icons/reddit.svg")},
        {QStringLiteral("news"), QStringLiteral("assets/icons/news.svg")},
        {QStringLiteral("newspaper"), QStringLiteral("assets/icons/newspaper.svg")},
        {QStringLiteral("telegram"), QStringLiteral("assets/icons/telegram.svg")},
        {QStringLiteral("whatsapp"), QStringLiteral("assets/icons/whatsapp.svg")},
        {QStringLiteral("medium"), QStringLiteral("assets/icons/medium.svg")},
        {QStringLiteral("pinterest"), QStringLiteral("assets/icons/pinterest.svg")},
        {QStringLiteral("tiktok"), QStringLiteral("assets/icons/tiktok.svg")},
        {QStringLiteral("snapchat"), QStringLiteral("assets/icons/snapchat.svg")},
        {QStringLiteral("quora"), QStringLiteral("assets/icons/quora.svg")},
        {QStringLiteral("github"), QStringLiteral("assets/icons/github.svg")},
        {QStringLiteral("email"), QStringLiteral("assets/icons/email.svg")},
        {QStringLiteral("meta_ads"), QStringLiteral("assets/icons/facebook.svg")},
        {QStringLiteral("rtsp_camera"), QStringLiteral("assets/icons/automated.svg")},
        {QStringLiteral("manual_csv"), QStringLiteral("assets/icons/automated.svg")},
        {QStringLiteral("webhook_generic"), QStringLiteral("assets/icons/automated.svg")},
        {QStringLiteral("connection"), QStringLiteral("assets/icons/automated.svg")},
    };
    if (provider.isEmpty()) return fallback;
    const auto it = icons.constFind(provider.toLower());
    if (it != icons.constEnd()) return *it;
    return fallback;
}

quint32 paletteHash(const QString& key)
{
    quint32 h = 0;
    for (const char32_t cp : key.toUcs4()) h = (h * 31u + cp) & 0x7FFFFFFFu;
    return h;
}

QColor stripColorFor(const QString& key)
{
    static constexpr std::array<quint32, 12> palette{0xFF130303, 0xFFE53935, 0xFFFB8C00, 0xFFFFB300,
                                                     0xFF7CB342, 0xFF43A047, 0xFF00897B, 0xFF00ACC1,
                                                     0xFF1E88E5, 0xFF3949AB, 0xFF8E24AA, 0xFFD81B60};
    return QColor::fromRgba(palette[paletteHash(key) % palette.size()]);
}

} // namespace layout

QString PageLayout::providerIconAsset(const QString& provider, const QString& fallback)
{
    return layout::providerIconAsset(provider, fallback.isEmpty() ? std::nullopt : std::optional<QString>(fallback))
        .value_or(QString());
}
