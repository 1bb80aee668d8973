#pragma once

// What a template row shows of its status and offers in its menu, and the forms' language
// picker rows: pure rules a row's QML only lays out.

#include "features/messaging/templates/message_template.h"

#include <QColor>
#include <QString>

#include <optional>
#include <utility>

namespace template_rows {

struct Chip {
    QString label;
    QColor background;
    QColor text;
    QString reasonTooltip; // empty: none
    QString tooltip;       // empty: none
    bool operator==(const Chip&) const = default;
};
struct MenuItem {
    QString value; // "edit" or "delete"
    QString label;
    bool enabled = true;
    bool destructive = false;
    bool operator==(const MenuItem&) const = default;
};

// neutral: the theme's bdrNeutral at 0.1 and tertiary text, for draft and failed.
Chip chip(MessageTemplateStatus status, const std::optional<QString>& rejectionReason, const std::optional<QString>& label,
          const std::optional<QString>& tooltip, const QColor& neutralBackground, const QColor& neutralText);
// "Edit" (enabled for approved, rejected and paused; "Edit (review in progress)" while pending)
// and "Remove". draftEditable: the SMS list also lets a draft be edited, so that its DLT ID can
// be added later.
QList<MenuItem> menu(MessageTemplateStatus status, bool draftEditable = false);

// The picker's 14 languages in order: (code, label).
const QList<std::pair<QString, QString>>& languages();
// The label of the code compared exactly; the code itself when unknown.
QString languageLabel(const QString& code);

} // namespace template_rows
