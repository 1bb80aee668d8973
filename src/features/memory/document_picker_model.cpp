/*
 * Loads the library's documents once and offers those of a supported kind as a list model,
 * narrowed by search text and chosen kinds. The constructor starts run(), which stores the
 * outcome; after that, each change of search or kinds goes through rebuild(), which filters the
 * stored list again and resets the model. A pick takes two steps: pick() stores the artifact and
 * asks the dialog to close, and dialogClosed() hands it to the callback.
 */
#include "features/memory/document_picker_model.h"

#include "utils/async.h"
#include "utils/clock.h"

namespace {
// Both the order of the chips and the only keys toggleKind() accepts. The keys must match what
// kindOf() returns, or a chip would filter everything out.
const QStringList kPickerKinds{QStringLiteral("markdown"), QStringLiteral("csv"), QStringLiteral("xlsx")};
} // namespace

namespace document_picker {
// The extension wins over the MIME type: "a.csv" sent as text/plain is csv. "Report.Final.MD"
// gives "md" after the last dot and so markdown.
QString kindOf(const Document& document)
{
    const QString name = document.fileName.toLower();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot >= 0 ? name.mid(dot + 1) : QString();
    if (extension == QLatin1String("md") || extension == QLatin1String("markdown") || extension == QLatin1String("txt")
        || extension == QLatin1String("text"))
        return QStringLiteral("markdown");
    if (extension == QLatin1String("csv")) return QStringLiteral("csv");
    if (extension == QLatin1String("xlsx")) return QStringLiteral("xlsx");
    // Reached when the extension is missing or not known here: "table.xls" with
    // application/vnd.ms-excel becomes xlsx. A document with neither gets an empty kind, which
    // visible() leaves out.
    const QString mime = document.mimeType.value_or(QString()).toLower();
    if (mime == QLatin1String("text/csv") || mime == QLatin1String("application/csv")) return QStringLiteral("csv");
    if (mime == QLatin1String("text/markdown") || mime == QLatin1String("text/x-markdown") || mime == QLatin1String("text/plain"))
        return QStringLiteral("markdown");
    if (mime == QLatin1String("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")
        || mime == QLatin1String("application/vnd.ms-excel"))
        return QStringLiteral("xlsx");
    return {};
}

// No chosen kinds means no filter by kind. The query is trimmed, so one made of blanks filters
// nothing; a missing summary is treated as empty text.
QList<Document> visible(const QList<Document>& documents, const QString& search, const QStringList& kinds)
{
    const QString query = search.trimmed().toLower();
    QList<Document> out;
    for (const Document& document : documents) {
        const QString kind = kindOf(document);
        if (kind.isEmpty()) continue;
        if (!kinds.isEmpty() && !kinds.contains(kind)) continue;
        if (!query.isEmpty() && !document.fileName.toLower().contains(query)
            && !document.summary.value_or(QString()).toLower().contains(query))
            continue;
        out.append(document);
    }
    return out;
}

BoundArtifact toBoundArtifact(const Document& document)
{
    BoundArtifact artifact;
    artifact.artifactId = document.id;
    artifact.kind = kindOf(document);
    artifact.fileName = document.fileName;
    artifact.role = BoundArtifactRole::referenced;
    artifact.downloadUrl = document.documentUrl;
    return artifact;
}
} // namespace document_picker

// The clock is kept by reference and must outlive the model.
DocumentPickerModel::DocumentPickerModel(Loader load, const Clock& clock, Picked onPicked, QObject* parent)
    : QAbstractListModel(parent)
    , m_clock(clock)
    , m_onPicked(std::move(onPicked))
{
    detach(run(std::move(load)), QStringLiteral("DocumentPickerSheet.load"));
}

// The loader is taken by value so that it lives in the coroutine frame: a lambda coroutine reads
// its captures from the closure object, which must still exist while its task is awaited.
QCoro::Task<void> DocumentPickerModel::run(Loader load)
{
    const QPointer<DocumentPickerModel> self(this);
    QList<Document> documents;
    QString failure;
    bool failed = false;
    try {
        documents = co_await load();
    } catch (const std::exception& error) {
        failed = true;
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        // Something other than a std::exception leaves the error text empty, so the Error state
        // rests on the flag and not on the text.
        failed = true;
    }
    // The picker may be closed and deleted before the list arrives; the result is then dropped.
    if (!self) co_return;
    m_loading = false;
    m_failed = failed;
    m_error = failure;
    m_documents = documents;
    rebuild();
}

// Also runs when the user types during the load: it then filters an empty list while state() stays
// Loading, and the search takes effect once the documents are in. The swap sits between the reset
// calls so that views drop their old indexes.
void DocumentPickerModel::rebuild()
{
    beginResetModel();
    m_shown = m_failed ? QList<Document>() : document_picker::visible(m_documents, m_search, m_kinds);
    endResetModel();
    Q_EMIT changed();
}

// A flat list: a valid parent is a row, and rows have no children.
int DocumentPickerModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_shown.size()); }

QVariant DocumentPickerModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size()) return {};
    const Document& document = m_shown.at(index.row());
    switch (role) {
    case FileNameRole: return document.fileName;
    case SummaryRole: return document.summary.value_or(QString());
    case KindRole: return document_picker::kindOf(document);
    // Worked out at each read from the clock, so the age is as fresh as the view's last read.
    case AgeRole: return document.formattedCreatedAt(m_clock.now());
    case IdRole: return document.id;
    default: return {};
    }
}

QHash<int, QByteArray> DocumentPickerModel::roleNames() const
{
    return {{FileNameRole, "fileName"}, {SummaryRole, "summary"}, {KindRole, "kind"}, {AgeRole, "ageText"}, {IdRole, "documentId"}};
}

DocumentPickerModel::State DocumentPickerModel::state() const
{
    if (m_loading) return State::Loading;
    if (m_failed) return State::Error;
    return m_shown.isEmpty() ? State::Empty : State::Entries;
}

QString DocumentPickerModel::emptyText() const
{
    // Blanks count as a search here, though they filter nothing.
    if (!m_search.isEmpty() || !m_kinds.isEmpty()) return QStringLiteral("No matches.");
    return QStringLiteral("No supported documents in your library yet.\nUpload a CSV, Markdown, or Excel file via the Documents page.");
}

void DocumentPickerModel::setSearchText(const QString& text)
{
    if (text == m_search) return;
    m_search = text;
    rebuild();
}

QStringList DocumentPickerModel::kindKeys() const { return kPickerKinds; }

QString DocumentPickerModel::kindLabel(const QString& kind) const
{
    if (kind == QLatin1String("markdown")) return QStringLiteral("Markdown");
    if (kind == QLatin1String("csv")) return QStringLiteral("CSV");
    if (kind == QLatin1String("xlsx")) return QStringLiteral("Excel");
    return {};
}

// removeOne() returns false when the kind was not chosen, and only then is it added. Switching off
// the last chosen kind shows all kinds again.
void DocumentPickerModel::toggleKind(const QString& kind)
{
    if (!kPickerKinds.contains(kind)) return;
    if (!m_kinds.removeOne(kind)) m_kinds.append(kind);
    rebuild();
}

// A second click while the dialog is closing is ignored, so the first pick stands. The artifact
// itself is stored, not the row number, because a rebuild before dialogClosed() could move the
// rows.
void DocumentPickerModel::pick(int row)
{
    if (row < 0 || row >= m_shown.size() || m_pending) return;
    m_pending = document_picker::toBoundArtifact(m_shown.at(row));
    Q_EMIT closeRequested();
}

void DocumentPickerModel::dialogClosed()
{
    if (!m_pending) return;
    // Emptied before the callback runs, so a repeated dialogClosed() cannot deliver the same pick
    // twice. A dialog closed without a pick has already returned above.
    const BoundArtifact artifact = *std::exchange(m_pending, std::nullopt);
    if (m_onPicked) m_onPicked(artifact);
}
