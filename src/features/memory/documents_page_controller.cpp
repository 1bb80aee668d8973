/*
 * Shows the document library as cards and opens a chosen one in the artifact panel. Chosen formats
 * are part of the list request, so changing them loads again, while search text, status and the
 * recent-only window are applied here to the loaded list. load() fills the full list and
 * applyFilters() derives the shown one, from which both cards() and the row numbers of
 * openDocument() are taken. Opening runs apart from the page: it fetches a fresh record and works
 * only on the panel.
 */
#include "features/memory/documents_page_controller.h"

#include "app/toast_queue.h"
#include "net/error_translator.h"
#include "services/artifact_panel/artifact_format_detector.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/buffers/markdown_buffer.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/path_segment.h"

namespace {
constexpr qint64 kRecentSeconds = 604800; // seven days

// The order of the status menu, and the statuses pickStatus() can find; a status left out here
// could not be chosen as a filter.
const QList<DocumentStatus> kLibraryStatuses{DocumentStatus::ready, DocumentStatus::processing, DocumentStatus::failed,
                                             DocumentStatus::queued};

// These names serve as menu values, as what pickStatus() compares with, and, in upper case, as the
// card's badge. Changing one changes the visible badge too.
QString libraryStatusName(DocumentStatus status)
{
    switch (status) {
    case DocumentStatus::ready: return QStringLiteral("ready");
    case DocumentStatus::processing: return QStringLiteral("processing");
    case DocumentStatus::failed: return QStringLiteral("failed");
    case DocumentStatus::queued: return QStringLiteral("queued");
    }
    // Reached only by a value outside the enumerators, which is shown as queued;
    // libraryCardStatus() falls back the same way.
    return QStringLiteral("queued");
}

DocumentsPageController::Status libraryCardStatus(DocumentStatus status)
{
    switch (status) {
    case DocumentStatus::ready: return DocumentsPageController::Status::Ready;
    case DocumentStatus::processing: return DocumentsPageController::Status::Processing;
    case DocumentStatus::failed: return DocumentsPageController::Status::Failed;
    case DocumentStatus::queued: break;
    }
    return DocumentsPageController::Status::Queued;
}

QVariantMap libraryMenuRow(const QString& value, const QString& label, bool selected)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("label"), label}, {QStringLiteral("selected"), selected}};
}
} // namespace

namespace library_documents {
QStringList formatKeys()
{
    return {QStringLiteral("images"), QStringLiteral("videos"), QStringLiteral("documents"), QStringLiteral("data")};
}

QString formatKeyLabel(const QString& key)
{
    if (key == QLatin1String("images")) return QStringLiteral("Images");
    if (key == QLatin1String("videos")) return QStringLiteral("Videos");
    if (key == QLatin1String("documents")) return QStringLiteral("PDF");
    if (key == QLatin1String("data")) return QStringLiteral("XLS/CSV");
    return {};
}

// No keys give "All formats", the single key "data" gives "XLS/CSV", and two keys give "2
// formats". A single key without a label falls back to "Format".
QString formatLabel(const QStringList& keys)
{
    if (keys.isEmpty()) return QStringLiteral("All formats");
    if (keys.size() == 1) {
        const QString label = formatKeyLabel(keys.first());
        return label.isEmpty() ? QStringLiteral("Format") : label;
    }
    return QString::number(keys.size()) + QStringLiteral(" formats");
}

QString statusMenuLabel(DocumentStatus status)
{
    switch (status) {
    case DocumentStatus::ready: return QStringLiteral("Ready");
    case DocumentStatus::processing: return QStringLiteral("Processing");
    case DocumentStatus::failed: return QStringLiteral("Failed");
    case DocumentStatus::queued: return QStringLiteral("Queued");
    }
    return QStringLiteral("Status");
}

QString statusLabel(std::optional<DocumentStatus> status)
{
    return status ? statusMenuLabel(*status) : QStringLiteral("All statuses");
}

// The file name decides first and the MIME type only when the name tells nothing. No result means
// the document cannot be opened in the panel: its card is not openable and openDocument() shows a
// toast instead.
std::optional<DocumentFormat> formatFor(const Document& document)
{
    if (const std::optional<DocumentFormat> byName = DocumentFormatDetector::fromPath(document.fileName)) return byName;
    const QString mime = document.mimeType.value_or(QString()).toLower();
    if (mime == QLatin1String("text/csv") || mime == QLatin1String("application/csv")) return DocumentFormat::csv;
    if (mime == QLatin1String("text/markdown") || mime == QLatin1String("text/x-markdown") || mime == QLatin1String("text/plain"))
        return DocumentFormat::markdown;
    if (mime == QLatin1String("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")
        || mime == QLatin1String("application/vnd.ms-excel"))
        return DocumentFormat::xlsx;
    return std::nullopt;
}

// Keeps the order of the input; a document must pass every filter that is set. The query must
// already be in lower case, as setSearchText() makes it, because only the document's texts are
// lowered here.
QList<Document> filtered(const QList<Document>& documents, bool recentOnly, const QDateTime& now, const QString& query,
                         std::optional<DocumentStatus> status)
{
    const QDateTime since = now.addSecs(-kRecentSeconds);
    QList<Document> out;
    for (const Document& document : documents) {
        // The comparison is strict: a document created exactly 604800 seconds before now is left
        // out, one created a second later is kept.
        if (recentOnly && !(document.createdAt > since)) continue;
        if (!query.isEmpty()) {
            bool found = document.fileName.toLower().contains(query)
                         || document.description.value_or(QString()).toLower().contains(query)
                         || document.summary.value_or(QString()).toLower().contains(query);
            // Tags are looked at only when name, description and summary did not match, and the
            // loop ends at the first hit.
            for (qsizetype i = 0; !found && i < document.tags.size(); ++i) found = document.tags.at(i).toLower().contains(query);
            if (!found) continue;
        }
        if (status && document.status != *status) continue;
        out.append(document);
    }
    return out;
}
} // namespace library_documents

// The first load starts with construction, so there is no separate start call.
DocumentsPageController::DocumentsPageController(Deps deps, bool recentOnly, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_recentOnly(recentOnly)
{
    detach(load(), QStringLiteral("DocumentsPage.load"));
}

QString DocumentsPageController::title() const
{
    return m_recentOnly ? QStringLiteral("New Documents") : QStringLiteral("Documents");
}

// Loading comes first, so a refresh hides the old list while it runs. There is no error state:
// after a failed load the page shows the earlier list, or Empty if nothing is shown.
PageView::State DocumentsPageController::view() const
{
    if (m_loading) return PageView::State::Loading;
    return m_shown.isEmpty() ? PageView::State::Empty : PageView::State::Ready;
}

// Card i is made from shown document i, and openDocument() relies on that match. The time is read
// once, so all ages in one list are measured from the same moment.
QVariantList DocumentsPageController::cards() const
{
    const QDateTime now = m_deps.clock.now();
    QVariantList out;
    for (const Document& document : m_shown) {
        LibraryDocumentCard card;
        card.documentId = document.id;
        card.fileName = document.fileName;
        // The same test that openDocument() makes, so the card and the click agree.
        card.openable = library_documents::formatFor(document).has_value();
        card.status = int(libraryCardStatus(document.status));
        card.badgeText = libraryStatusName(document.status).toUpper();
        card.hasDescription = document.description.has_value() || document.summary.has_value();
        card.description = document.descriptionPreview();
        // At most the first three tags; mid() returns fewer when there are fewer.
        card.tags = document.tags.mid(0, 3);
        card.sizeText = document.size ? document.formattedSize() : QString();
        card.ageText = document.formattedCreatedAt(now);
        // An error text goes on the card only for a failed document, even if another one carries
        // an error.
        if (document.status == DocumentStatus::failed && document.error && !document.error->isEmpty()) card.errorText = *document.error;
        out.append(QVariant::fromValue(card));
    }
    return out;
}

QString DocumentsPageController::emptyHeading() const
{
    return m_query.isEmpty() ? QStringLiteral("No documents yet") : QStringLiteral("No documents found");
}

QString DocumentsPageController::emptyLine() const
{
    return m_query.isEmpty() ? QStringLiteral("Upload documents to get started") : QStringLiteral("Try adjusting your search terms or filters");
}

QVariantList DocumentsPageController::formatItems() const
{
    QVariantList rows;
    for (const QString& key : library_documents::formatKeys())
        rows << libraryMenuRow(key, library_documents::formatKeyLabel(key), m_formats.contains(key));
    return rows;
}

QVariantList DocumentsPageController::statusItems() const
{
    // The "all" row is selected exactly when no status is set. In the rows below, an empty
    // optional equals no status, so one row at most is marked.
    QVariantList rows{libraryMenuRow(QStringLiteral("all"), QStringLiteral("All statuses"), !m_status)};
    for (DocumentStatus status : kLibraryStatuses)
        rows << libraryMenuRow(libraryStatusName(status), library_documents::statusMenuLabel(status), m_status == status);
    return rows;
}

// The lowered text is what is stored and compared, so going from "Tax" to "tax" changes nothing.
// Other changes filter the loaded list without a request.
void DocumentsPageController::setSearchText(const QString& text)
{
    const QString query = text.toLower();
    if (query == m_query) return;
    m_query = query;
    applyFilters();
}

// The filter is cleared first, so "all", or any value that names no listed status, ends with no
// status filter; "failed" sets it to failed.
void DocumentsPageController::pickStatus(const QString& value)
{
    m_status.reset();
    for (DocumentStatus status : kLibraryStatuses)
        if (libraryStatusName(status) == value) m_status = status;
    applyFilters();
}

// Unknown keys are ignored. A key already chosen is removed, otherwise it is added, and the list
// is requested again because the formats are an argument of that request.
void DocumentsPageController::toggleFormat(const QString& key)
{
    if (!library_documents::formatKeys().contains(key)) return;
    if (!m_formats.removeOne(key)) m_formats.append(key);
    Q_EMIT changed();
    detach(load(), QStringLiteral("DocumentsPage.load"));
}

void DocumentsPageController::refresh() { detach(load(), QStringLiteral("DocumentsPage.load")); }

QCoro::Task<void> DocumentsPageController::load()
{
    const QPointer<DocumentsPageController> self(this);
    // A reply for an earlier set of formats never replaces the list of a later one.
    const int generation = ++m_generation;
    m_loading = true;
    Q_EMIT changed();
    QList<Document> documents;
    bool failed = false;
    try {
        documents = co_await m_deps.list(m_formats);
    } catch (...) {
        // Whatever was thrown is reduced to a flag; its text is not shown on this page.
        failed = true;
    }
    // An overtaken load leaves before clearing the loading flag, which then belongs to the newer
    // load.
    if (!self || generation != m_generation) co_return;
    m_loading = false;
    // A failure that escapes the service keeps the lists as they were.
    if (!failed) m_all = documents;
    // Needed after a failure as well: it emits the change that takes the view out of Loading, and
    // it measures the recent-only window from the present time.
    applyFilters();
}

// The clock is read on each call, so a document grows too old for the recent-only page when the
// filters next run, not by itself.
void DocumentsPageController::applyFilters()
{
    m_shown = library_documents::filtered(m_all, m_recentOnly, m_deps.clock.now(), m_query, m_status);
    Q_EMIT changed();
}

void DocumentsPageController::openDocument(int row)
{
    if (row < 0 || row >= m_shown.size()) return;
    // Copied, since a later load or filter replaces the shown list while the opening is still
    // under way.
    const Document listed = m_shown.at(row);
    const std::optional<DocumentFormat> format = library_documents::formatFor(listed);
    if (!format) {
        m_deps.toasts.show(QStringLiteral("Document: ") + listed.fileName, {}, ToastVariant::info);
        return;
    }
    // The panel is looked up at the click. The lookup function may be unset or return null, and
    // then the click does nothing.
    ArtifactPanelController* panel = m_deps.panel ? m_deps.panel() : nullptr;
    if (!panel) return;
    detach(openInPanel(listed, *format, m_deps.record, panel), QStringLiteral("DocumentsPage.openDocument"));
}

// Everything arrives by value and no member of the page is used, so the opening can go on after
// the page has closed. Only the panel has to be checked again after each await.
QCoro::Task<void> DocumentsPageController::openInPanel(Document listed, DocumentFormat format,
                                                      std::function<QCoro::Task<std::optional<Document>>(QString)> record,
                                                      QPointer<ArtifactPanelController> panel)
{
    if (!panel) co_return;
    // Called before the first await, so the panel shows the listed name while the record is being
    // fetched.
    panel->beginLoading(listed.fileName);
    std::exception_ptr failure;
    try {
        const std::optional<Document> fresh = co_await record(listed.id);
        if (!panel) co_return;
        // The URL is taken from the fresh record, not from the listed one. No record, or one
        // without a URL, ends the loading state with a message.
        if (!fresh || fresh->documentUrl.value_or(QString()).isEmpty()) {
            panel->cancelLoading(QStringLiteral("This document is still processing. Try again in a moment."));
            co_return;
        }
        // The id and the title of the fresh record are preferred, with the listed ones standing in
        // when they are empty.
        const QString backendId = fresh->id.isEmpty() ? listed.id : fresh->id;
        ArtifactPanelContent::UrlOpen open;
        open.format = format;
        open.title = fresh->fileName.isEmpty() ? listed.fileName : fresh->fileName;
        open.backendArtifactId = backendId;
        // The save address is set only when the record allows saving. An id "a1" that
        // pathSegment() leaves unchanged gives "/documents/a1/content".
        if (fresh->canSave) open.saveUrl = QStringLiteral("/documents/") + pathSegment(backendId) + QStringLiteral("/content");
        open.contentHash = fresh->contentHash;
        const bool manuscript = fresh->isManuscript();
        co_await panel->openFromUrl(*fresh->documentUrl, open);
        if (!panel) co_return;
        const std::optional<OpenArtifact>& opened = panel->openArtifact();
        // Another artifact may have been opened during the await, so the id is compared before the
        // manuscript mark is set. Content that is not a MarkdownBuffer makes the cast null and
        // gets no mark.
        if (opened && opened->backendArtifactId == backendId) {
            if (auto* markdown = qobject_cast<MarkdownBuffer*>(opened->artifact.data())) markdown->markManuscript(manuscript);
        }
    } catch (...) {
        // Kept as an exception_ptr so that it can be turned into a message after the handler has
        // ended.
        failure = std::current_exception();
    }
    // The panel may have gone during the await that failed; otherwise this ends the loading state
    // begun above, which would stay on without it.
    if (failure && panel) panel->cancelLoading(friendlyErrorMessage(failure));
}
