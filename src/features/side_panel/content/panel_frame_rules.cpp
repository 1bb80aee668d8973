/*
 * Decides what the panel shows around an artifact: its state and banners, the save button, the
 * menu rows, the version list and the names derived from titles. The functions work from their
 * arguments and keep nothing between calls except compiled patterns. In several of them the order
 * of the tests decides which of two conditions that hold at once is shown.
 */
#include "features/side_panel/content/panel_frame_rules.h"

#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/buffers/csv_buffer.h"
#include "features/side_panel/buffers/markdown_buffer.h"
#include "features/side_panel/buffers/xlsx_buffer.h"

#include <QRegularExpression>

namespace panel_frame {

// With no artifact, loading wins over an error, and with neither the default layout is returned.
// With one open, a lock wins over the read-only notice, while an error has its own field and can
// appear beside either.
FrameLayout decideFrame(const FrameInputs& in)
{
    FrameLayout out;
    if (!in.hasArtifact) {
        if (in.loading) {
            out.state = FrameState::loading;
            out.placeholderText = QStringLiteral("Loading ") + in.loadingTitle.value_or(QStringLiteral("Document")) + QStringLiteral("…");
        } else if (in.error) {
            out.state = FrameState::failed;
            out.placeholderText = in.error->isEmpty() ? QStringLiteral("Unknown error") : *in.error;
        }
        return out;
    }
    out.state = FrameState::open;
    // A lock is signalled by the message being present, even if empty; an empty one gets the
    // default text.
    if (in.editable && in.lockedMessage) {
        out.banner = Banner::leaseLocked;
        out.bannerText = in.lockedMessage->isEmpty() ? kLeaseLockedDefault : *in.lockedMessage;
    } else if (in.editable && !in.canSaveToSource && in.dirty) {
        out.banner = Banner::readOnlySource;
        out.bannerText = kReadOnlySourceText;
    }
    if (in.error) out.errorBanner = *in.error;
    return out;
}

// Saving needs all four conditions; the remaining tests pick the reason why not. The lock comes
// before the lease, so a locked document never reads "Preparing to edit". A lease that settled
// without being held ends at "Saved copy only".
SaveButton decideSave(const SaveInputs& in)
{
    const bool canSave = in.canSaveToSource && in.sessionActive && in.holdsLease && !in.locked;
    if (canSave) return {in.dirty ? QStringLiteral("Save") : QStringLiteral("Nothing to save"), in.dirty};
    if (in.canSaveToSource && in.locked) return {QStringLiteral("Locked by another editor"), false};
    if (in.canSaveToSource && in.sessionActive && !in.leaseSettled) return {QStringLiteral("Preparing to edit"), false};
    return {QStringLiteral("Saved copy only"), false};
}

bool isEditableBuffer(const Artifact* artifact)
{
    // The editable video joins these when it lands; every editable kind derives from
    // EditableArtifact, so the cast is the test.
    return qobject_cast<const EditableArtifact*>(artifact) != nullptr;
}

// An absent format equals none of the values compared, so it gets the empty menu like other
// formats.
QList<DownloadRow> downloadMenu(std::optional<DocumentFormat> format)
{
    if (format == DocumentFormat::markdown)
        return {{DownloadTarget::native, QStringLiteral("Markdown (.md)")},
                {DownloadTarget::pdf, QStringLiteral("PDF (.pdf)")},
                {DownloadTarget::docx, QStringLiteral("Word (.docx)")}};
    if (format == DocumentFormat::csv)
        return {{DownloadTarget::native, QStringLiteral("CSV (.csv)")}, {DownloadTarget::markdown, QStringLiteral("Markdown (.md)")}};
    return {};
}

// Rows are appended in a fixed order, and only "Save as new document" is there whatever the
// inputs.
QList<KebabRow> kebabMenu(const KebabInputs& in)
{
    QList<KebabRow> rows;
    if (in.offerAdd)
        rows.append({KebabAction::addToConversation,
                     in.hasBackendId ? QStringLiteral("Add to conversation") : QStringLiteral("Save and add to conversation")});
    rows.append({KebabAction::saveAsNew, QStringLiteral("Save as new document")});
    if (in.activeSheet)
        rows.append({KebabAction::exportSheetAsCsv, QStringLiteral("Export \u201C") + *in.activeSheet + QStringLiteral("\u201D as CSV")});
    if (in.dirty) rows.append({KebabAction::discard, QStringLiteral("Discard changes"), true});
    return rows;
}

bool shouldOfferAddToConversation(const ArtifactPanelController& controller)
{
    const std::optional<QString>& active = controller.activeConversationId();
    const std::optional<OpenArtifact>& open = controller.openArtifact();
    if (!active || active->isEmpty() || !open) return false;
    if (!isEditableBuffer(open->artifact.data())) return false;
    // An artifact opened from the active conversation is not offered to it again, nor is one
    // already bound to it.
    if (open->openedFromConversationId == *active) return false;
    return !controller.currentIsBoundToActiveConversation();
}

// Drops only the last extension: "Budget.v2.xlsx" with sheet "Q1" gives "Budget.v2 - Q1.csv".
QString sheetCsvTitle(const QString& title, const QString& sheet)
{
    static const QRegularExpression lastExtension(QStringLiteral("\\.[^.]+$"));
    QString base = title;
    base.remove(lastExtension);
    return base + QStringLiteral(" - ") + sheet + QStringLiteral(".csv");
}

QString prettifyFileName(const QString& name)
{
    // An extension must start with a letter and have at most eight characters, so "report-2.5"
    // keeps its ".5".
    static const QRegularExpression extension(QStringLiteral("\\.[A-Za-z][A-Za-z0-9]{0,7}$"));
    static const QRegularExpression dashes(QStringLiteral("[-_]+"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QRegularExpression upper(QStringLiteral("[A-Z]"));
    QString out = name;
    out.remove(extension);
    out.replace(dashes, QStringLiteral(" "));
    out.replace(blanks, QStringLiteral(" "));
    out = out.trimmed();
    // A name made only of separators, such as "---", comes back unchanged rather than empty.
    if (out.isEmpty()) return name;
    // Existing capitals are respected: "my-iPhone_pics.png" becomes "my iPhone pics", while
    // "sales_report-q3.csv" becomes "Sales report q3".
    if (out.contains(upper)) return out;
    out[0] = out[0].toUpper();
    return out;
}

QList<VersionRow> versionRows(const QList<BoundArtifact>& versions, const std::optional<QString>& openId)
{
    QList<VersionRow> rows;
    // Walks backwards so the last version comes first, yet each row keeps its index in the given
    // list: three versions give 2 "Version 3", 1 "Version 2", 0 "Version 1".
    for (qsizetype i = versions.size() - 1; i >= 0; --i) {
        const bool current = openId && versions[i].artifactId == *openId;
        rows.append({int(i), QStringLiteral("Version ") + QString::number(i + 1) + (current ? QStringLiteral(" (current)") : QString()),
                     current});
    }
    return rows;
}

QString snapshotMimeType(std::optional<DocumentFormat> format)
{
    return format ? document_format::mimeType(*format) : QStringLiteral("application/octet-stream");
}

} // namespace panel_frame
