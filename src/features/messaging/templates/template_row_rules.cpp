/*
 * Maps a template's status to the look of its chip and to its row menu, and holds the language
 * table behind the form pickers. The chip starts from a default per status, which the caller's
 * optional texts may then override. The functions keep no changing state; the language table is
 * built once and shared by reference.
 */
#include "features/messaging/templates/template_row_rules.h"

namespace template_rows {

namespace {
// Replaces the alpha of the given colour rather than multiplying it, so the FF in the constants
// passed below has no effect on the result.
QColor templateChipAlpha(quint32 argb, double opacity)
{
    QColor c = QColor::fromRgba(argb);
    c.setAlphaF(opacity);
    return c;
}
} // namespace

Chip chip(MessageTemplateStatus status, const std::optional<QString>& rejectionReason, const std::optional<QString>& label,
          const std::optional<QString>& tooltip, const QColor& neutralBackground, const QColor& neutralText)
{
    Chip c;
    // Copied because the caller's colour is const; whatever alpha it came with is replaced by 0.1.
    QColor neutral = neutralBackground;
    neutral.setAlphaF(0.1);
    switch (status) {
    case MessageTemplateStatus::draft: c = {QStringLiteral("Draft"), neutral, neutralText, {}, {}}; break;
    case MessageTemplateStatus::pendingApproval:
        c = {QStringLiteral("Waiting for WhatsApp review"), templateChipAlpha(0xFFFFF4E1u, 0.55), QColor::fromRgba(0xFFCA5D00u), {}, {}};
        break;
    case MessageTemplateStatus::approved:
        // Here the opacity is in the constant itself: the leading 0A is the alpha byte, 10 of 255
        // or about 4%.
        c = {QStringLiteral("Ready to use"), QColor::fromRgba(0x0A2D8B3Du), QColor::fromRgba(0xFF0F7B0Fu), {}, {}};
        break;
    case MessageTemplateStatus::rejected:
        c = {QStringLiteral("Not approved"), templateChipAlpha(0xFFFFE7E8u, 0.6), QColor::fromRgba(0xFFE53E3Eu), {}, {}};
        break;
    case MessageTemplateStatus::paused:
        c = {QStringLiteral("Temporarily paused"), templateChipAlpha(0xFFFFF4E1u, 0.35), QColor::fromRgba(0xFF8C837Au), {}, {}};
        break;
    case MessageTemplateStatus::failed: c = {QStringLiteral("Unavailable"), neutral, neutralText, {}, {}}; break;
    }
    // The overrides must follow the switch, since each case assigns the whole chip and would wipe
    // them. A label that is present always wins, while the reason needs both the rejected status
    // and a non-empty text.
    if (label) c.label = *label;
    if (status == MessageTemplateStatus::rejected && rejectionReason && !rejectionReason->isEmpty()) c.reasonTooltip = *rejectionReason;
    if (tooltip && !tooltip->isEmpty()) c.tooltip = *tooltip;
    return c;
}

QList<MenuItem> menu(MessageTemplateStatus status, bool draftEditable)
{
    // A draft counts only with draftEditable, and pending and failed never do. The edit entry is
    // still returned then, just disabled, so the menu has the same two items in every status.
    const bool editable = status == MessageTemplateStatus::approved || status == MessageTemplateStatus::rejected
        || status == MessageTemplateStatus::paused || (draftEditable && status == MessageTemplateStatus::draft);
    return {{QStringLiteral("edit"),
             status == MessageTemplateStatus::pendingApproval ? QStringLiteral("Edit (review in progress)") : QStringLiteral("Edit"),
             editable, false},
            {QStringLiteral("delete"), QStringLiteral("Remove"), true, true}};
}

const QList<std::pair<QString, QString>>& languages()
{
    // A function-local static, so the returned reference stays valid for as long as the program
    // runs.
    static const QList<std::pair<QString, QString>> list{
        {QStringLiteral("en"), QStringLiteral("English")},      {QStringLiteral("en_US"), QStringLiteral("English (US)")},
        {QStringLiteral("en_GB"), QStringLiteral("English (UK)")}, {QStringLiteral("hi"), QStringLiteral("Hindi")},
        {QStringLiteral("bn"), QStringLiteral("Bengali")},      {QStringLiteral("ta"), QStringLiteral("Tamil")},
        {QStringLiteral("te"), QStringLiteral("Telugu")},       {QStringLiteral("mr"), QStringLiteral("Marathi")},
        {QStringLiteral("gu"), QStringLiteral("Gujarati")},     {QStringLiteral("kn"), QStringLiteral("Kannada")},
        {QStringLiteral("ml"), QStringLiteral("Malayalam")},    {QStringLiteral("pa"), QStringLiteral("Punjabi")},
        {QStringLiteral("es"), QStringLiteral("Spanish")},      {QStringLiteral("ar"), QStringLiteral("Arabic")},
    };
    return list;
}

QString languageLabel(const QString& code)
{
    // The match is case-sensitive: "en_US" gives "English (US)", but "en_us" comes back as it was.
    for (const auto& [c, label] : languages())
        if (c == code) return label;
    return code;
}

} // namespace template_rows
