#pragma once

// "/subjects": what the assistant watches for the leader, sorted by name, each with its kind,
// aliases and matched details. A user who may manage subjects can stop watching one (the row
// leaves only after the server agreed) and is handed to the composer to start watching
// something new. The page loads again whenever the assistant reports changed subjects; every
// load carries a generation, so an older answer never replaces a newer one.

#include "repositories/subject_repository.h"
#include "view_models/page_view.h"
#include "features/chat/context/contextual_list_view.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class EntityRefreshBus;
class FloatingComposerSession;

// One subject as its row shows it, prepared once.
struct SubjectRow {
    Subject subject;
    QString title;          // the name, or "(Untitled)"
    QString categoryLabel;
    int tone = 4;           // the kit's ElegantTone: Neutral
    QString aliasesPreview; // empty without aliases
    QVariantList details;   // {label, value} maps: "Matched" and the shown metadata
    bool hasDetails = false;
};

class SubjectRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page")
public:
    enum Role { SubjectIdRole = Qt::UserRole + 1, TitleRole, CategoryLabelRole, ToneRole, AliasesRole, DetailsRole, HasDetailsRole, ExpandedRole };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_rows.size()); }
    const SubjectRow& at(int row) const { return m_rows.at(row); }
    bool expanded(int row) const { return m_expanded.contains(m_rows.at(row).subject.id); }
    QList<Subject> subjects() const;
    void reset(QList<SubjectRow> rows);
    // Removes every row of the id.
    void removeId(const QString& id);
    void toggle(int row);

private:
    QList<SubjectRow> m_rows;
    QSet<QString> m_expanded; // by id, kept across reloads
};

class SubjectsPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(ViewState viewState READ viewState NOTIFY changed)
    Q_PROPERTY(PageView::State view READ view NOTIFY changed)
    Q_PROPERTY(SubjectRowsModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool mayManage READ mayManage NOTIFY changed)
public:
    enum class ViewState { Loading, Error, Empty, List };
    Q_ENUM(ViewState)

    static inline const QString startSeed = QStringLiteral("I'd like to start watching ");

    struct Seams {
        std::function<bool()> mayManage;   // "subjects_management" in the active team
        QPointer<QObject> teamContext;     // its changed() re-reads mayManage
        QPointer<EntityRefreshBus> bus;
        QPointer<FloatingComposerSession> composer;
        QPointer<ActiveScreenContext> screen;
        std::shared_ptr<FrameScheduler> frames;
    };

    SubjectsPageController(SubjectRepository repository, Seams seams, QObject* parent = nullptr);
    ~SubjectsPageController() override;

    static SubjectRow rowOf(const Subject& subject);
    static QString aliasesPreview(const QStringList& aliases);
    static QList<Subject> sorted(QList<Subject> subjects);
    static Json snapshotItem(const Subject& subject);
    static QString snapshotSummary(const QList<Subject>& subjects);

    ViewState viewState() const;
    PageView::State view() const;
    SubjectRowsModel* rows() { return &m_rows; }
    bool loading() const { return m_loading; }
    QString errorText() const { return m_error; }
    bool mayManage() const { return m_mayManage; }
    const ContextualListView<Subject>& snapshot() const { return *m_snapshot; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void reload();
    // A tap: opens or closes the row's details, only when it has some.
    Q_INVOKABLE void toggle(int row);
    // The confirmation's title for the row: Stop watching "<name>"?
    Q_INVOKABLE QString stopTitle(int row) const;
    // The confirmation answered yes.
    Q_INVOKABLE void stopWatching(int row);
    Q_INVOKABLE void startWatching();

Q_SIGNALS:
    void changed();
    // A removal the server refused: the snack bar's text.
    void stopFailed(const QString& message);

private Q_SLOTS:
    void onTeamChanged() { readPermission(); }

private:
    QCoro::Task<void> load();
    QCoro::Task<void> runStop(Subject subject);
    void followBus();
    void readPermission();

    SubjectRepository m_repository;
    Seams m_seams;
    SubjectRowsModel m_rows;
    std::unique_ptr<ContextualListView<Subject>> m_snapshot;
    bool m_started = false;
    bool m_loading = true;
    bool m_mayManage = false;
    QString m_error;
    int m_seenRevision = 0;
    quint64 m_generation = 0;
};
