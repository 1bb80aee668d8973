#pragma once

// What the side panel's frame and header show for a state of the panel controller, as pure
// functions of plain inputs: the frame's state with its banners and placeholder, the save
// button's tooltip, the rows of the download and "More" menus, whether "add to conversation"
// is offered, and the small texts (the versions' labels, a sheet's CSV title, the placeholder
// bar's file name). The views' controllers only gather the inputs and publish the answers.

#include "models/bound_artifact.h"
#include "models/document_format.h"

#include <QList>
#include <QString>

#include <optional>

class ArtifactPanelController;
class Artifact;

namespace panel_frame {

enum class FrameState { empty, loading, failed, open };
enum class Banner { none, leaseLocked, readOnlySource };

struct FrameInputs {
    bool hasArtifact = false;
    bool loading = false;
    std::optional<QString> loadingTitle;
    std::optional<QString> error;
    // Of the open artifact: one of the four editable buffers, saving in place possible, dirty.
    bool editable = false;
    bool canSaveToSource = false;
    bool dirty = false;
    // The edit session's locked message.
    std::optional<QString> lockedMessage;
};

struct FrameLayout {
    FrameState state = FrameState::empty;
    Banner banner = Banner::none;
    QString bannerText;      // the locked or read-only banner's text
    QString errorBanner;     // "" for none
    QString placeholderText; // "Loading <title>…" or the error placeholder's text
};

inline const QString kReadOnlySourceText =
    QStringLiteral("Changes here stay in this panel until you download or save a copy.");
inline const QString kLeaseLockedDefault = QStringLiteral(
    "Someone else is editing this document right now. Your changes stay here until you save a copy.");

FrameLayout decideFrame(const FrameInputs& in);

// The save button of an editable buffer.
struct SaveInputs {
    bool canSaveToSource = false; // editable with a save path
    bool sessionActive = false;
    bool holdsLease = false;
    bool locked = false;
    bool leaseSettled = false;
    bool dirty = false;
};
struct SaveButton {
    QString tooltip;
    bool enabled = false;
};
SaveButton decideSave(const SaveInputs& in);

// One of the four kinds the user edits: markdown, CSV, XLSX and an editable video.
bool isEditableBuffer(const Artifact* artifact);

enum class DownloadTarget { native, markdown, pdf, docx };
struct DownloadRow {
    DownloadTarget target;
    QString label;
};
// The menu of a markdown or CSV artifact; empty for every other format (the button then
// downloads at once).
QList<DownloadRow> downloadMenu(std::optional<DocumentFormat> format);

enum class KebabAction { addToConversation, saveAsNew, exportSheetAsCsv, discard };
struct KebabRow {
    KebabAction action;
    QString label;
    bool destructive = false;
};
struct KebabInputs {
    bool offerAdd = false;
    bool hasBackendId = false;
    std::optional<QString> activeSheet; // of an XLSX buffer
    bool dirty = false;                 // an editable buffer with unsaved changes
};
QList<KebabRow> kebabMenu(const KebabInputs& in);

// An active conversation, an editable buffer, not opened from that conversation and not bound
// to it already.
bool shouldOfferAddToConversation(const ArtifactPanelController& controller);

// "<title less its last extension> - <sheet>.csv".
QString sheetCsvTitle(const QString& title, const QString& sheet);
// The placeholder bar's form of a file name ("q3_sales-report.md" -> "Q3 sales report").
QString prettifyFileName(const QString& name);

// The versions popup, in the reverse of the server's order: "Version <k>" counting down, and
// " (current)" for the open one.
struct VersionRow {
    int index; // into the server's list
    QString label;
    bool current = false;
};
QList<VersionRow> versionRows(const QList<BoundArtifact>& versions, const std::optional<QString>& openId);

// The MIME type a snapshot is uploaded with; "application/octet-stream" without a format.
QString snapshotMimeType(std::optional<DocumentFormat> format);

} // namespace panel_frame
