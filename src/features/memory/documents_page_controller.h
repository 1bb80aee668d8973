#pragma once

// The document library page: what the user uploaded and what the assistant wrote, searched and
// filtered, one opened in the artifact panel. The format keys go to the server (a change loads
// again, an older set's reply never replacing a newer one's list); the recency, search and
// status filters are applied here, in that order. Opening a document is carried to its end on
// the panel's side, so a page left mid-open never leaves the panel loading.

#include "models/document.h"
#include "models/document_format.h"
#include "view_models/page_view.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class ArtifactPanelController;
class Clock;
class ToastQueue;

namespace library_documents {
// The format keys in menu order, and their labels ("" for an unknown key).
QStringList formatKeys();
QString formatKeyLabel(const QString& key);
// "All formats", the one key's label ("Format" without one), else "<n> formats".
QString formatLabel(const QStringList& keys);
// "All statuses", else the status's label.
QString statusLabel(std::optional<DocumentStatus> status);
QString statusMenuLabel(DocumentStatus status);
// The panel format: the file name's, else the MIME type's (lower-cased); none: the panel
// cannot show it.
std::optional<DocumentFormat> formatFor(const Document& document);
// The recency (created after now minus seven days), the query (lower-cased, not trimmed, over
// the file name, description, summary and each tag) and the status, in that order.
QList<Document> filtered(const QList<Document>& documents, bool recentOnly, const QDateTime& now, const QString& query,
                         std::optional<DocumentStatus> status);
} // namespace library_documents

// One card of the list.
struct LibraryDocumentCard {
    Q_GADGET
    Q_PROPERTY(QString documentId MEMBER documentId CONSTANT)
    Q_PROPERTY(QString fileName MEMBER fileName CONSTANT)
    Q_PROPERTY(bool openable MEMBER openable CONSTANT)
    Q_PROPERTY(int status MEMBER status CONSTANT)
    Q_PROPERTY(QString badgeText MEMBER badgeText CONSTANT)
    Q_PROPERTY(bool hasDescription MEMBER hasDescription CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QStringList tags MEMBER tags CONSTANT)
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
    Q_PROPERTY(QString ageText MEMBER ageText CONSTANT)
    Q_PROPERTY(QString errorText MEMBER errorText CONSTANT)
public:
    QString documentId;
    QString fileName;
    bool openable = false;   // the panel can show it
    int status = 0;          // DocumentsPageController::Status
    QString badgeText;       // "READY", "PROCESSING", "FAILED", "QUEUED"
    bool hasDescription = false;
    QString description;     // the document's descriptionPreview
    QStringList tags;        // the first three
    QString sizeText;        // "" when the size is unknown
    QString ageText;
    QString errorText;       // a failed document's error; "" for no box
};

class DocumentsPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(PageView::State view READ view NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    Q_PROPERTY(QString emptyHeading READ emptyHeading NOTIFY changed)
    Q_PROPERTY(QString emptyLine READ emptyLine NOTIFY changed)
    Q_PROPERTY(QString query READ query NOTIFY changed)
    Q_PROPERTY(QString formatLabel READ formatLabel NOTIFY changed)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    // The menus' rows: {value, label, selected}.
    Q_PROPERTY(QVariantList formatItems READ formatItems NOTIFY changed)
    Q_PROPERTY(QVariantList statusItems READ statusItems NOTIFY changed)
public:
    enum class Status { Ready, Processing, Failed, Queued };
    Q_ENUM(Status)

    struct Deps {
        // The library's first page of the chosen format keys (none: every format).
        std::function<QCoro::Task<QList<Document>>(QStringList formats)> list;
        // A document's fresh record; none on any failure.
        std::function<QCoro::Task<std::optional<Document>>(QString id)> record;
        std::function<ArtifactPanelController*()> panel;
        const Clock& clock;
        ToastQueue& toasts;
    };

    DocumentsPageController(Deps deps, bool recentOnly, QObject* parent = nullptr);

    QString title() const;
    PageView::State view() const;
    bool loading() const { return m_loading; }
    QVariantList cards() const;
    QList<Document> shown() const { return m_shown; }
    QString emptyHeading() const;
    QString emptyLine() const;
    QString query() const { return m_query; }
    QString formatLabel() const { return library_documents::formatLabel(m_formats); }
    QString statusLabel() const { return library_documents::statusLabel(m_status); }
    QVariantList formatItems() const;
    QVariantList statusItems() const;

    // Every change of the search text (lower-cased, not trimmed); no request.
    Q_INVOKABLE void setSearchText(const QString& text);
    // "all" or a status's name ("ready", ...); no request.
    Q_INVOKABLE void pickStatus(const QString& value);
    // Adds or removes the key and loads again.
    Q_INVOKABLE void toggleFormat(const QString& key);
    // Pull to refresh: a new load.
    Q_INVOKABLE void refresh();
    // Opens the shown document at the row in the panel (or says the panel cannot show it).
    Q_INVOKABLE void openDocument(int row);

    // The open itself, independent of any page: it ends with the panel opened or showing why not.
    static QCoro::Task<void> openInPanel(Document listed, DocumentFormat format,
                                         std::function<QCoro::Task<std::optional<Document>>(QString)> record,
                                         QPointer<ArtifactPanelController> panel);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> load();
    void applyFilters();

    Deps m_deps;
    bool m_recentOnly = false;
    bool m_loading = true;
    int m_generation = 0;
    QList<Document> m_all;
    QList<Document> m_shown;
    QString m_query;
    std::optional<DocumentStatus> m_status;
    QStringList m_formats;
};
