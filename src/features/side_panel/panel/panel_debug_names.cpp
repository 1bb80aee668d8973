/*
 * Turns enumeration values into readable "Type.member" text for debug lines. Except for
 * DocumentFormat, each overload passes a list of names to debugNameOf(), which picks one by the
 * value's number. The lists therefore have to follow the order of the enumerations, which must
 * count from 0 without gaps: a member inserted in the middle of an enumeration shifts the names
 * after it unless its list is changed too.
 */
#include "features/side_panel/panel/panel_debug_names.h"

#include <initializer_list>

namespace {

QString debugNameOf(const char* type, std::initializer_list<const char*> members, int index)
{
    // A number outside the list prints as a question mark instead of reading past the end: with
    // the two view modes, 1 gives "ArtifactViewMode.edit" and 2 gives "ArtifactViewMode.?".
    const char* member = index >= 0 && index < int(members.size()) ? members.begin()[index] : "?";
    return QLatin1String(type) + QLatin1Char('.') + QLatin1String(member);
}

} // namespace

namespace panel_debug {

QString debugName(ArtifactViewMode::Value mode)
{
    return debugNameOf("ArtifactViewMode", {"preview", "edit"}, int(mode));
}

QString debugName(DocumentFormat format)
{
    // Takes its word from the format's own table, so no list has to be kept in step here.
    return QStringLiteral("DocumentFormat.") + document_format::kindWord(format);
}

QString debugName(DocumentStatus status)
{
    return debugNameOf("DocumentStatus", {"queued", "processing", "ready", "failed"}, int(status));
}

QString debugName(ConvertSheetModel::ConvertTarget target)
{
    return debugNameOf("ConvertTarget", {"illustration", "narration", "slides"}, int(target));
}

QString debugName(panel_header::PublishArtifactKind kind)
{
    return debugNameOf("PublishArtifactKind", {"deck", "image", "video", "markdown"}, int(kind));
}

QString debugName(CsvGridController::RowAction action)
{
    return debugNameOf("_RowAction", {"insertAbove", "insertBelow", "duplicate", "copy", "pasteAbove", "pasteBelow", "delete"},
                       int(action));
}

QString debugName(CsvGridController::ColAction action)
{
    return debugNameOf("_ColAction",
                       {"insertLeft", "insertRight", "moveLeft", "moveRight", "rename", "copy", "pasteBefore", "pasteAfter", "delete"},
                       int(action));
}

QString debugName(panel_frame::DownloadTarget target)
{
    return debugNameOf("_DownloadTarget", {"native", "markdown", "pdf", "docx"}, int(target));
}

QString debugName(panel_frame::KebabAction action)
{
    return debugNameOf("_KebabAction", {"addToConversation", "saveAsNew", "exportSheetAsCsv", "discard"}, int(action));
}

} // namespace panel_debug
