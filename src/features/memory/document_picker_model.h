#pragma once

// The document picker: the library's Markdown, CSV and Excel documents, searched and filtered by
// kind, one of which the user brings into a conversation as a referenced artifact. One list
// request when the picker opens, nothing after; the pick is handed over only once the dialog
// has closed (the dialog reports that through dialogClosed()).

#include "models/bound_artifact.h"
#include "models/document.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class Clock;

namespace document_picker {
// "markdown", "csv", "xlsx" by the file name's extension, then by the MIME type; "" for none.
QString kindOf(const Document& document);
// The documents offered, in their order: those with a kind, of a chosen kind when any is chosen,
// and, for a query (trimmed, lower-cased) that is not empty, whose file name or summary holds it.
QList<Document> visible(const QList<Document>& documents, const QString& search, const QStringList& kinds);
// The picked document as the conversation's referenced artifact.
BoundArtifact toBoundArtifact(const Document& document);
} // namespace document_picker

class DocumentPickerModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the chat view")
    Q_PROPERTY(State state READ state NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)
    Q_PROPERTY(QStringList chosenKinds READ chosenKinds NOTIFY changed)
public:
    enum class State { Loading, Error, Entries, Empty };
    Q_ENUM(State)
    enum Role { FileNameRole = Qt::UserRole + 1, SummaryRole, KindRole, AgeRole, IdRole };

    using Loader = std::function<QCoro::Task<QList<Document>>()>;
    using Picked = std::function<void(const BoundArtifact&)>;

    // Starts the one load at once.
    DocumentPickerModel(Loader load, const Clock& clock, Picked onPicked, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    State state() const;
    QString errorText() const { return m_error; }
    QString emptyText() const;
    QString searchText() const { return m_search; }
    void setSearchText(const QString& text);
    QStringList chosenKinds() const { return m_kinds; }

    // The chips in their order: keys and labels.
    Q_INVOKABLE QStringList kindKeys() const;
    Q_INVOKABLE QString kindLabel(const QString& kind) const;
    Q_INVOKABLE void toggleKind(const QString& kind);
    Q_INVOKABLE bool isChosen(const QString& kind) const { return m_kinds.contains(kind); }
    // Picks the row: the dialog is asked to close, and the pick goes out once it has.
    Q_INVOKABLE void pick(int row);
    Q_INVOKABLE void dialogClosed();

    QList<Document> entries() const { return m_shown; }

Q_SIGNALS:
    void changed();
    void closeRequested();

private:
    QCoro::Task<void> run(Loader load);
    void rebuild();

    const Clock& m_clock;
    Picked m_onPicked;
    QList<Document> m_documents;
    QList<Document> m_shown;
    QString m_search;
    QStringList m_kinds;
    QString m_error;
    bool m_loading = true;
    bool m_failed = false;
    std::optional<BoundArtifact> m_pending;
};
