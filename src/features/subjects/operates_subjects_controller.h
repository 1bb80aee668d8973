#pragma once

// "/profile/operates-subjects" ("What you run"): the business, branches, constituencies, sites
// and farms the user runs, grouped by category. The list is the app root's scope context, which
// the scope menu reads too; the page only asks it to load, add, rename and remove. A
// constituency is picked from the backend's catalogue; anything else is added by its name.

#include "models/subject.h"
#include "services/scope_service.h"

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Clock;
class ScopeContextViewModel;
class ToastQueue;

namespace operates_rules {
// "REGION" in any case: added from the catalogue.
bool isCanonicalCategory(const QString& category);
// The group's heading: the singular noun capitalised with a plain "s", in capitals
// (CONSTITUENCYS, BRANCHS, PLACES).
QString sectionLabel(const QString& category);
// {category, label, noun, canonical, subjects: [{id, name}]} per group: names sorted lower-cased,
// groups in the order their stored category first occurs.
QVariantList groups(const QList<Subject>& subjects);
// "Stop tracking "<name>"?"
QString removeTitle(const QString& name);
} // namespace operates_rules

// The page's list as rows: per group its heading, its subjects and its "Add another" button. A
// change that keeps every row where it was (a rename that leaves the order) updates the rows in
// place, so a row being edited keeps its field.
class WhatYouRunRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page")
public:
    enum class Kind { Heading, Subject, AddAnother };
    Q_ENUM(Kind)
    enum Role { KindRole = Qt::UserRole + 1, SubjectIdRole, TextRole, CategoryRole, LastInGroupRole };
    struct Row {
        Kind kind = Kind::Subject;
        QString subjectId;
        QString text; // the heading, the subject's name, or the button's words
        QString category;
        bool lastInGroup = false;
        bool sameSlot(const Row& other) const
        {
            return kind == other.kind && subjectId == other.subjectId && category == other.category;
        }
    };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    static QList<Row> rowsOf(const QList<Subject>& subjects);
    void update(const QList<Subject>& subjects);
    const QList<Row>& rows() const { return m_rows; }

private:
    QList<Row> m_rows;
};

// The name dialog of one category.
class DiscoveredAddDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString hint READ hint CONSTANT)
    Q_PROPERTY(bool adding READ adding NOTIFY changed)
public:
    DiscoveredAddDialogModel(ScopeContextViewModel* scope, ToastQueue& toasts, QString category, QObject* parent = nullptr);

    QString category() const { return m_category; }
    QString title() const;
    QString hint() const;
    bool adding() const { return m_adding; }

    // "Add" or Enter: the trimmed name; nothing while an add runs or for a blank name.
    Q_INVOKABLE void submit(const QString& name);

Q_SIGNALS:
    void changed();
    void added(const QString& subjectName);

private:
    QCoro::Task<void> runAdd(QString name);

    QPointer<ScopeContextViewModel> m_scope;
    ToastQueue& m_toasts;
    QString m_category;
    bool m_adding = false;
};

// The constituency picker: the country and the optional state and level filters, the name
// search (once the text has rested for 250 ms), the results of the newest search, a pick by
// catalogue id and the custom entry.
class CanonicalPickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page")
    Q_PROPERTY(QString country READ country NOTIFY changed)
    Q_PROPERTY(QString stateFilter READ stateFilter NOTIFY changed)
    Q_PROPERTY(QString levelFilter READ levelFilter NOTIFY changed)
    Q_PROPERTY(bool searching READ searching NOTIFY changed)
    Q_PROPERTY(bool customMode READ customMode WRITE setCustomMode NOTIFY changed)
    Q_PROPERTY(bool adding READ adding NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText NOTIFY changed)
    Q_PROPERTY(QString customName READ customName WRITE setCustomName NOTIFY changed)
    Q_PROPERTY(QVariantList results READ results NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
public:
    static constexpr int debounceMs = 250;

    CanonicalPickerModel(ScopeContextViewModel* scope, DioClient& http, Clock& clock, ToastQueue& toasts, QObject* parent = nullptr);

    QString country() const { return m_country; }
    QString stateFilter() const { return m_state.value_or(QString()); }
    QString levelFilter() const { return m_level.value_or(QString()); }
    bool searching() const { return m_searching; }
    bool customMode() const { return m_customMode; }
    void setCustomMode(bool on);
    bool adding() const { return m_adding; }
    QString searchText() const { return m_searchText; }
    QString customName() const { return m_customName; }
    void setCustomName(const QString& name);
    // {id, name, subtitle} per entry; the subtitle joins state, district and level with " · ".
    QVariantList results() const;
    const QList<CanonicalConstituency>& entries() const { return m_results; }
    QString title() const;

    // The dialog opened: searches at once.
    Q_INVOKABLE void open();
    Q_INVOKABLE void setCountry(const QString& country);
    // Enter in the state or level field: the trimmed text, none when empty.
    Q_INVOKABLE void submitState(const QString& text);
    Q_INVOKABLE void submitLevel(const QString& text);
    // Every change of the name field; the search follows once the text rested.
    Q_INVOKABLE void setSearchText(const QString& text);
    Q_INVOKABLE void pick(const QString& catalogueId);
    Q_INVOKABLE void submitCustom();

Q_SIGNALS:
    void changed();
    void added(const QString& subjectName);

private:
    void search();
    QCoro::Task<void> runSearch(quint64 generation, QString country, std::optional<QString> level, std::optional<QString> q,
                                std::optional<QString> state);
    QCoro::Task<void> settleThenSearch(quint64 ticket);
    QCoro::Task<void> runAdd(std::optional<QString> catalogueId, std::optional<QString> name, const char* failureLine);

    QPointer<ScopeContextViewModel> m_scope;
    Clock& m_clock;
    ToastQueue& m_toasts;
    ScopeService m_service;
    QString m_country = QStringLiteral("IN");
    std::optional<QString> m_state;
    std::optional<QString> m_level;
    QString m_searchText;
    QString m_customName;
    QList<CanonicalConstituency> m_results;
    bool m_searching = false;
    bool m_customMode = false;
    bool m_adding = false;
    quint64 m_generation = 0;
    quint64 m_ticket = 0;
};

class OperatesSubjectsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    Q_PROPERTY(WhatYouRunRowsModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(DiscoveredAddDialogModel* nameDialog READ nameDialog NOTIFY dialogChanged)
    Q_PROPERTY(CanonicalPickerModel* picker READ picker NOTIFY dialogChanged)
public:
    // http: what the catalogue picker searches through.
    OperatesSubjectsController(ScopeContextViewModel* scope, DioClient& http, Clock& clock, ToastQueue& toasts, QObject* parent = nullptr);

    bool loading() const { return m_loading; }
    QVariantList groups() const;
    WhatYouRunRowsModel* rows() { return &m_rows; }
    bool empty() const;
    DiscoveredAddDialogModel* nameDialog() const { return m_nameDialog; }
    CanonicalPickerModel* picker() const { return m_picker; }

    // The page opened: loads once.
    Q_INVOKABLE void start();
    // "Reload": ignored while loading.
    Q_INVOKABLE void reload();
    // "Add another <noun>", or the empty state's "Add" with no category: the picker for a
    // constituency, the name dialog for anything else.
    Q_INVOKABLE void openAdd(const QString& category = QString());
    // A dialog closed with nothing.
    Q_INVOKABLE void closeDialog();
    Q_INVOKABLE void rename(const QString& id, const QString& entered);
    Q_INVOKABLE QString removeTitle(const QString& name) const { return operates_rules::removeTitle(name); }
    // The confirmation answered "Remove".
    Q_INVOKABLE void remove(const QString& id);

Q_SIGNALS:
    void changed();
    void dialogChanged();

private:
    QCoro::Task<void> runLoad();
    QCoro::Task<void> runRename(QString id, QString name);
    QCoro::Task<void> runRemove(QString id);
    QCoro::Task<void> afterAdd(QString name);
    void dropDialogs();

    QPointer<ScopeContextViewModel> m_scope;
    DioClient& m_http;
    Clock& m_clock;
    ToastQueue& m_toasts;
    WhatYouRunRowsModel m_rows;
    QPointer<DiscoveredAddDialogModel> m_nameDialog;
    QPointer<CanonicalPickerModel> m_picker;
    bool m_loading = true;
    bool m_started = false;
};
