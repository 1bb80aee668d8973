#pragma once

// The playbook library (ready-made playbooks per line of work, in a grid, searched over the
// title and the raw vertical key, filtered by vertical, each added in one tap, one add at a time)
// and one library playbook's read page (its chapters and the same add), which closes with
// whether it added the playbook; the library then reloads silently.

#include "features/notes/playbook_library_entry.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class NoteClient;
class ToastQueue;

namespace playbook_library {
// "" reads "Other"; else the pieces between "-" and "_", each capitalised, joined by blanks.
QString verticalLabel(const QString& vertical);
// The non-empty verticals in order of first appearance, then "" when some entry has none.
QStringList verticalOrder(const QList<PlaybookLibraryEntry>& entries);
QList<PlaybookLibraryEntry> filtered(const QList<PlaybookLibraryEntry>& entries, const std::optional<QString>& vertical,
                                     const QString& search);
} // namespace playbook_library

struct PlaybookLibraryCard {
    Q_GADGET
    Q_PROPERTY(QString tag MEMBER tag CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString verticalLabel MEMBER verticalLabel CONSTANT)
    Q_PROPERTY(bool imported MEMBER imported CONSTANT)
    Q_PROPERTY(bool importing MEMBER importing CONSTANT)
public:
    QString tag;
    QString title;
    QString verticalLabel;
    bool imported = false;
    bool importing = false;
};

class PlaybookLibraryController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool showsControls READ showsControls NOTIFY changed)
    Q_PROPERTY(Body body READ body NOTIFY changed)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    Q_PROPERTY(bool adding READ adding NOTIFY changed)
    Q_PROPERTY(QString verticalFilterLabel READ verticalFilterLabel NOTIFY changed)
    Q_PROPERTY(QVariantList verticalItems READ verticalItems NOTIFY changed)
public:
    enum class Body { Empty, Grid, NoMatch };
    Q_ENUM(Body)
    struct Deps {
        NoteClient& notes;
        ToastQueue& toasts;
        // Pushes the read page and completes with its result (true: it added the playbook).
        std::function<QCoro::Task<QVariant>(QString location, QVariant extra)> pushForResult;
    };
    explicit PlaybookLibraryController(Deps deps, QObject* parent = nullptr);

    bool loading() const { return m_loading; }
    QString errorText() const { return m_error; }
    bool showsControls() const { return !m_loading && m_error.isEmpty() && !m_entries.isEmpty(); }
    Body body() const;
    QVariantList cards() const;
    QList<PlaybookLibraryEntry> entries() const { return m_entries; }
    QList<PlaybookLibraryEntry> shown() const;
    bool adding() const { return m_importing.has_value(); }
    QString verticalFilterLabel() const;
    QVariantList verticalItems() const;

    Q_INVOKABLE void reload();       // the error card's tap
    Q_INVOKABLE void silentReload(); // the pull
    Q_INVOKABLE void setSearchText(const QString& text);
    // "<all>" for every vertical, else a vertical key ("" the entries without one).
    Q_INVOKABLE void setVertical(const QString& value);
    Q_INVOKABLE void add(const QString& tag);
    Q_INVOKABLE void open(const QString& tag);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> load(bool silent);
    QCoro::Task<void> runImport(QString tag);
    QCoro::Task<void> runOpen(PlaybookLibraryEntry entry);

    Deps m_deps;
    QList<PlaybookLibraryEntry> m_entries;
    bool m_loading = true;
    QString m_error;
    std::optional<QString> m_importing;
    QString m_search;
    std::optional<QString> m_vertical;
    int m_generation = 0;
};

class PlaybookReadController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString content READ content NOTIFY changed)
    Q_PROPERTY(QString verticalLabel READ verticalLabel CONSTANT)
    Q_PROPERTY(bool imported READ imported NOTIFY changed)
    Q_PROPERTY(bool importing READ importing NOTIFY changed)
public:
    struct Deps {
        NoteClient& notes;
        ToastQueue& toasts;
        std::function<void(const QVariant&)> close; // pops the page with its result
    };
    PlaybookReadController(Deps deps, QString tag, std::optional<PlaybookLibraryEntry> entry, QObject* parent = nullptr);

    QString title() const;
    bool loading() const { return m_loading; }
    QString errorText() const { return m_error; }
    QString content() const { return m_detail ? m_detail->content : QString(); }
    QString verticalLabel() const;
    bool imported() const { return m_imported; }
    bool importing() const { return m_importing; }

    Q_INVOKABLE void reload(); // the pull: silent
    Q_INVOKABLE void add();
    // The back button: pops with the imported flag.
    Q_INVOKABLE void back();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> load(bool silent);
    QCoro::Task<void> runImport();

    Deps m_deps;
    QString m_tag;
    std::optional<PlaybookLibraryEntry> m_entry;
    std::optional<LibraryPlaybookDetail> m_detail;
    bool m_loading = true;
    QString m_error;
    bool m_imported = false;
    bool m_importing = false;
};
