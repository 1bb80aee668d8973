#pragma once

// The playbooks setup page: the rules the assistant follows (the leader's playbook notes) in six
// line-of-work sections, searched (title and content, any case, trimmed) and filtered by
// category, a rule's text edited in place or the rule removed after a confirmation. A change of
// the goals revision reloads silently and keeps the open editor and its text.

#include "features/memory/playbook_setup_rows.h"
#include "features/notes/playbook_library_entry.h"
#include "view_models/page_view.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class EntityRefreshBus;
class FloatingComposerSession;
class NoteClient;
class ToastQueue;

namespace playbooks_setup {
// The six bucket keys in their fixed order, and their section titles.
QStringList bucketKeys();
QString sectionTitle(const QString& key);
QString bucketFor(const PlaybookNoteEntry& entry);
QString platformLabel(const QString& tag);
// "d MMM yyyy" in English, in the zone the date carries.
QString shortDate(const QDateTime& at);
// "Valid from <date>", "Valid until <date>", "Valid from <a> until <b>", or "".
QString validityLine(const std::optional<QDateTime>& from, const std::optional<QDateTime>& until);
} // namespace playbooks_setup


class PlaybooksSetupController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(PageView::State view READ view NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool showsHeader READ showsHeader NOTIFY changed)
    Q_PROPERTY(bool noMatch READ noMatch NOTIFY changed)
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    // What the page's list shows: the sections' headers and the open sections' rows, as one list
    // brought up to date by differences.
    Q_PROPERTY(PlaybookSetupRows* rows READ rows CONSTANT)
    Q_PROPERTY(QString categoryLabel READ categoryLabel NOTIFY changed)
    Q_PROPERTY(QVariantList categoryItems READ categoryItems NOTIFY changed)
    Q_PROPERTY(QString editText READ editText WRITE setEditText NOTIFY editChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY editChanged)
public:
    struct Deps {
        NoteClient& notes;
        EntityRefreshBus& refresh;
        ToastQueue& toasts;
        FloatingComposerSession& composer;
        std::function<void(const QString&)> push; // a route pushed over the page
    };
    explicit PlaybooksSetupController(Deps deps, QObject* parent = nullptr);
    ~PlaybooksSetupController() override;

    PageView::State view() const;
    QString errorText() const { return m_error; }
    bool isEmpty() const;
    bool isFiltering() const;
    bool showsHeader() const { return !m_loading && m_error.isEmpty() && !isEmpty(); }
    bool noMatch() const;
    QVariantList sections() const;
    PlaybookSetupRows* rows() const { return m_rows.get(); }
    QList<PlaybookNoteEntry> visibleEntries(const QString& key) const;
    QString categoryLabel() const;
    QVariantList categoryItems() const;
    QString editingNoteId() const { return m_editing; }
    QString editText() const { return m_editText; }
    void setEditText(const QString& text);
    bool saving() const { return m_saving; }

    Q_INVOKABLE void reload();
    Q_INVOKABLE void setSearchText(const QString& text);
    // "" for all categories, else a bucket key.
    Q_INVOKABLE void setCategory(const QString& key);
    Q_INVOKABLE void toggleSection(const QString& key);
    Q_INVOKABLE void startEditing(const QString& noteId);
    Q_INVOKABLE void cancelEditing();
    Q_INVOKABLE void saveEdit();
    // After the confirmation's "Remove".
    Q_INVOKABLE void deleteConfirmed(const QString& noteId);
    Q_INVOKABLE void openLibrary();
    Q_INVOKABLE void newPlaybook();

Q_SIGNALS:
    void changed();
    void editChanged();

private:
    QCoro::Task<void> load(bool silent);
    QCoro::Task<void> save(PlaybookNoteEntry entry, QString text);
    QCoro::Task<void> remove(PlaybookNoteEntry entry);
    const PlaybookNoteEntry* entryOf(const QString& noteId) const;
    PlaybookRowView rowViewOf(const PlaybookNoteEntry& entry) const;
    bool matches(const PlaybookNoteEntry& entry, const QString& query) const;
    void prepare(const PlaybookNoteEntry& entry);
    void syncRows();

    // What a search reads of a rule, made once a load or a save: its title and content in lower
    // case, and whether it reads as chapters.
    struct Prepared {
        QString title;
        QString content;
        QString shownText; // the row's text: trimmed, or "(no content)"
        bool chaptered = false;
    };

    Deps m_deps;
    QHash<QString, QList<PlaybookNoteEntry>> m_buckets;
    QSet<QString> m_expanded;
    bool m_autoExpanded = false;
    bool m_loading = true;
    QString m_error;
    QString m_search;
    QString m_category;
    QString m_editing;
    QString m_editText;
    bool m_saving = false;
    int m_goalsRevision = 0;
    int m_generation = 0;
    QHash<QString, Prepared> m_prepared; // by note id
    std::unique_ptr<PlaybookSetupRows> m_rows;
};
