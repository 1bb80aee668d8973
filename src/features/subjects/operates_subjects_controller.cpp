/*
 * Backs a page that lists the subjects a user runs and lets them add, rename and remove entries.
 * The shared scope view model holds the list: its changed signal makes the controller rebuild the
 * rows, and edits go out as coroutine calls on that same view model. Adding goes through one of
 * two dialog models, which report success by an added signal that closes the dialog and reloads
 * the list. Each coroutine catches std::exception and logs it, and those that touch their object
 * after a wait hold a QPointer to it, since the page or dialog may be gone by then.
 */
#include "features/subjects/operates_subjects_controller.h"

#include "app/toast_queue.h"
#include "utils/clock.h"
#include "view_models/scope_context_view_model.h"
#include "widgets/shell/shell_nav_rules.h"

#include <QDebug>

#include <chrono>

namespace {

// Reads what() as UTF-8. The text goes to the debug log only; the toasts show fixed wording
// instead.
QString describeOperatesFailure(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Makes a blank filter and a missing one the same thing: "  Goa " becomes "Goa", while "   "
// becomes nullopt, so the search never receives an empty string as a filter.
std::optional<QString> trimmedOrNone(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

} // namespace

namespace operates_rules {

// Both the canonical flag in groups() and the choice of dialog in openAdd() come from this test,
// so a change here moves the two together.
bool isCanonicalCategory(const QString& category) { return category.toUpper() == QLatin1String("REGION"); }

QString sectionLabel(const QString& category)
{
    const QString noun = shell_nav::categorySingular(category);
    return (noun.left(1).toUpper() + noun.mid(1) + QLatin1Char('s')).toUpper();
}

// Builds plain maps that QML can read directly. The keys are the contract with the page, so
// renaming one here breaks bindings without a compile error.
QVariantList groups(const QList<Subject>& subjects)
{
    QVariantList out;
    for (const ScopeGroup& group : shell_nav::groupByCategory(subjects)) {
        QVariantList rows;
        for (const Subject& s : group.subjects) rows << QVariantMap{{QStringLiteral("id"), s.id}, {QStringLiteral("name"), s.name}};
        out << QVariantMap{{QStringLiteral("category"), group.category},
                           {QStringLiteral("label"), sectionLabel(group.category)},
                           {QStringLiteral("noun"), shell_nav::categorySingular(group.category)},
                           {QStringLiteral("canonical"), isCanonicalCategory(group.category)},
                           {QStringLiteral("subjects"), rows}};
    }
    return out;
}

QString removeTitle(const QString& name) { return QStringLiteral("Stop tracking \"") + name + QStringLiteral("\"?"); }

} // namespace operates_rules

// --- the rows ---

int WhatYouRunRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(m_rows.size()); }

// An invalid index, a row past the end or an unknown role gives an empty QVariant. The kind goes
// out as an int.
QVariant WhatYouRunRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case KindRole: return static_cast<int>(row.kind);
    case SubjectIdRole: return row.subjectId;
    case TextRole: return row.text;
    case CategoryRole: return row.category;
    case LastInGroupRole: return row.lastInGroup;
    default: return {};
    }
}

// QML delegates reach the roles by these names, so they must stay in step with the Role enum and
// with data().
QHash<int, QByteArray> WhatYouRunRowsModel::roleNames() const
{
    return {{KindRole, "kind"}, {SubjectIdRole, "subjectId"}, {TextRole, "text"}, {CategoryRole, "category"}, {LastInGroupRole, "lastInGroup"}};
}

// Lays the groups out flat: one heading, the subjects, then one button. Three subjects in two
// groups give 3 + 2 * 2 = 7 rows. Only the button row carries lastInGroup, and only subject rows
// carry an id.
QList<WhatYouRunRowsModel::Row> WhatYouRunRowsModel::rowsOf(const QList<Subject>& subjects)
{
    QList<Row> rows;
    for (const ScopeGroup& group : shell_nav::groupByCategory(subjects)) {
        rows.append({Kind::Heading, QString(), operates_rules::sectionLabel(group.category), group.category, false});
        for (const Subject& s : group.subjects) rows.append({Kind::Subject, s.id, s.name, group.category, false});
        rows.append({Kind::AddAnother, QString(), QStringLiteral("Add another ") + shell_nav::categorySingular(group.category),
                     group.category, true});
    }
    return rows;
}

// Chooses between a full reset and single-row updates. Slots are compared by kind, id and
// category, not by text. If a rename from "Alpha" to "Zeta" moves the subject below "Beta", the
// ids no longer line up and the model resets; if the order holds, only that row reports a change.
void WhatYouRunRowsModel::update(const QList<Subject>& subjects)
{
    QList<Row> next = rowsOf(subjects);
    bool sameSlots = next.size() == m_rows.size();
    // The size test has to come first: with unequal lists sameSlots is already false, so the loop
    // never reads past the end of m_rows.
    for (qsizetype i = 0; sameSlots && i < next.size(); ++i) sameSlots = next.at(i).sameSlot(m_rows.at(i));
    if (!sameSlots) {
        beginResetModel();
        m_rows = std::move(next);
        endResetModel();
        return;
    }
    // Text is the only field that can still differ here. The slot test covered kind, id and
    // category, and lastInGroup follows from the kind.
    for (qsizetype i = 0; i < next.size(); ++i) {
        if (next.at(i).text == m_rows.at(i).text) continue;
        m_rows[i].text = next.at(i).text;
        const QModelIndex at = index(static_cast<int>(i));
        Q_EMIT dataChanged(at, at, {TextRole});
    }
}

// --- the name dialog ---

DiscoveredAddDialogModel::DiscoveredAddDialogModel(ScopeContextViewModel* scope, ToastQueue& toasts, QString category, QObject* parent)
    : QObject(parent)
    , m_scope(scope)
    , m_toasts(toasts)
    , m_category(std::move(category))
{
}

QString DiscoveredAddDialogModel::title() const { return QStringLiteral("Add a ") + shell_nav::categorySingular(m_category); }

QString DiscoveredAddDialogModel::hint() const { return QStringLiteral("Name of the ") + shell_nav::categorySingular(m_category); }

// m_adding is set before the coroutine starts, so a second Enter during the request is ignored. It
// returns to false only when the add fails, because success ends with the dialog being closed.
void DiscoveredAddDialogModel::submit(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || m_adding || !m_scope) return;
    m_adding = true;
    Q_EMIT changed();
    runAdd(trimmed);
}

// The name is taken by value because the coroutine outlives the caller's reference once it
// suspends. Either the subject is filled or the failure path runs, so an add ends in the added
// signal or in an error toast, never both.
QCoro::Task<void> DiscoveredAddDialogModel::runAdd(QString name)
{
    QPointer<DiscoveredAddDialogModel> self(this);
    QPointer<ScopeContextViewModel> scope = m_scope;
    std::optional<Subject> subject;
    QString failure;
    try {
        // No catalogue id is sent here, only category and name. The category goes out in capitals,
        // so "farm" is sent as "FARM". The local variable hides the added signal inside this block
        // only.
        Subject added = co_await scope->addOperates(std::nullopt, m_category.toUpper(), name);
        subject = added;
    } catch (const std::exception& e) {
        failure = describeOperatesFailure(e);
    }
    // The dialog may have been deleted during the wait, so no member may be touched before this
    // test.
    if (!self) co_return;
    if (!subject) {
        qDebug().noquote() << "[DiscoveredAddDialog] add failed: " + failure;
        m_adding = false;
        Q_EMIT changed();
        m_toasts.show(QStringLiteral("Could not add"), QStringLiteral("Please try again."), ToastVariant::error);
        co_return;
    }
    Q_EMIT added(subject->name);
}

// --- the catalogue picker ---

CanonicalPickerModel::CanonicalPickerModel(ScopeContextViewModel* scope, DioClient& http, Clock& clock, ToastQueue& toasts, QObject* parent)
    : QObject(parent)
    , m_scope(scope)
    , m_clock(clock)
    , m_toasts(toasts)
    , m_service(http)
{
}

// Returns early on an equal value, so writing the same mode again from QML sends no further change
// signal.
void CanonicalPickerModel::setCustomMode(bool on)
{
    if (on == m_customMode) return;
    m_customMode = on;
    Q_EMIT changed();
}

void CanonicalPickerModel::setCustomName(const QString& name)
{
    if (name == m_customName) return;
    m_customName = name;
    Q_EMIT changed();
}

// Empty parts are left out before joining, so no stray separator appears: state "Goa" without a
// district and with level "X" gives "Goa · X", and an entry with none of the three gets an empty
// subtitle.
QVariantList CanonicalPickerModel::results() const
{
    QVariantList out;
    for (const CanonicalConstituency& c : m_results) {
        QStringList parts;
        if (!c.state.isEmpty()) parts << c.state;
        if (c.district && !c.district->isEmpty()) parts << *c.district;
        if (!c.level.isEmpty()) parts << c.level;
        out << QVariantMap{{QStringLiteral("id"), c.id}, {QStringLiteral("name"), c.name},
                           {QStringLiteral("subtitle"), parts.join(QStringLiteral(" \u00b7 "))}};
    }
    return out;
}

QString CanonicalPickerModel::title() const
{
    return m_customMode ? QStringLiteral("Add a constituency") : QStringLiteral("Pick a constituency");
}

void CanonicalPickerModel::open() { search(); }

// State and level belong to the country chosen before, so both are cleared before the new search.
// There is no equality test: setting the current country again also clears them and searches.
void CanonicalPickerModel::setCountry(const QString& country)
{
    m_country = country;
    m_state.reset();
    m_level.reset();
    Q_EMIT changed();
    search();
}

void CanonicalPickerModel::submitState(const QString& text)
{
    m_state = trimmedOrNone(text);
    Q_EMIT changed();
    search();
}

void CanonicalPickerModel::submitLevel(const QString& text)
{
    m_level = trimmedOrNone(text);
    Q_EMIT changed();
    search();
}

// Each real change takes a new ticket and starts its own wait. Typing "a", "ab", "abc" quickly
// starts three waits, and only the one whose ticket is still current goes on to search.
void CanonicalPickerModel::setSearchText(const QString& text)
{
    if (text == m_searchText) return;
    m_searchText = text;
    Q_EMIT changed();
    settleThenSearch(++m_ticket);
}

QCoro::Task<void> CanonicalPickerModel::settleThenSearch(quint64 ticket)
{
    QPointer<CanonicalPickerModel> self(this);
    co_await m_clock.delay(std::chrono::milliseconds(debounceMs), self.data());
    // A later keystroke started its own wait; only the last one searches.
    if (!self || ticket != self->m_ticket) co_return;
    self->search();
}

// Raising the ticket cancels a pending keystroke wait. If typing took ticket 7 and the user then
// submits a state, the ticket becomes 8, and the wait for 7 ends without a second search. The
// generation is a separate count that numbers requests, not keystrokes.
void CanonicalPickerModel::search()
{
    // A search run now answers for every keystroke before it.
    ++m_ticket;
    m_searching = true;
    Q_EMIT changed();
    runSearch(++m_generation, m_country, m_level, trimmedOrNone(m_searchText), m_state);
}

// The filters arrive by value, so the request keeps the values it was started with even if the
// user edits them during the wait.
QCoro::Task<void> CanonicalPickerModel::runSearch(quint64 generation, QString country, std::optional<QString> level,
                                                  std::optional<QString> q, std::optional<QString> state)
{
    QPointer<CanonicalPickerModel> self(this);
    std::optional<QList<CanonicalConstituency>> found;
    QString failure;
    try {
        QList<CanonicalConstituency> entries = co_await m_service.searchConstituenciesOrThrow(country, level, q, state);
        found = std::move(entries);
    } catch (const std::exception& e) {
        failure = describeOperatesFailure(e);
    }
    if (!self) co_return;
    // Any newer search makes this answer stale, even if the newer one is still running. With 4 and
    // 5 in flight, the answer to 4 is dropped and m_searching stays true until 5 finishes.
    if (generation != m_generation) {
        qDebug().noquote() << "[CanonicalPickerDialog] an older search answered after a newer one; dropped";
        co_return;
    }
    // A failed search leaves the earlier results in place and only ends the searching state.
    if (found) {
        m_results = std::move(*found);
    } else {
        qDebug().noquote() << "[CanonicalPickerDialog] search failed: " + failure;
    }
    m_searching = false;
    Q_EMIT changed();
}

// Shares m_adding with submitCustom(), so a pick and a custom entry cannot run at the same time.
void CanonicalPickerModel::pick(const QString& catalogueId)
{
    if (m_adding || !m_scope) return;
    m_adding = true;
    Q_EMIT changed();
    runAdd(catalogueId, std::nullopt, "[CanonicalPickerDialog] pick failed: ");
}

void CanonicalPickerModel::submitCustom()
{
    const QString name = m_customName.trimmed();
    if (name.isEmpty() || m_adding || !m_scope) return;
    m_adding = true;
    Q_EMIT changed();
    runAdd(std::nullopt, name, "[CanonicalPickerDialog] custom add failed: ");
}

// Callers pass either a catalogue id or a name, with the other empty. The category is sent only
// with a name; a catalogue pick goes out with its id alone.
QCoro::Task<void> CanonicalPickerModel::runAdd(std::optional<QString> catalogueId, std::optional<QString> name,
                                               const char* failureLine)
{
    QPointer<CanonicalPickerModel> self(this);
    QPointer<ScopeContextViewModel> scope = m_scope;
    std::optional<QString> category;
    if (name) category = QStringLiteral("REGION");
    std::optional<Subject> subject;
    QString failure;
    try {
        Subject added = co_await scope->addOperates(catalogueId, category, name);
        subject = added;
    } catch (const std::exception& e) {
        failure = describeOperatesFailure(e);
    }
    if (!self) co_return;
    if (!subject) {
        qDebug().noquote() << QString::fromLatin1(failureLine) + failure;
        m_adding = false;
        Q_EMIT changed();
        m_toasts.show(QStringLiteral("Could not add"), QStringLiteral("Please try again."), ToastVariant::error);
        co_return;
    }
    Q_EMIT added(subject->name);
}

// --- the page ---

OperatesSubjectsController::OperatesSubjectsController(ScopeContextViewModel* scope, DioClient& http, Clock& clock, ToastQueue& toasts,
                                                       QObject* parent)
    : QObject(parent)
    , m_scope(scope)
    , m_http(http)
    , m_clock(clock)
    , m_toasts(toasts)
{
    // The rows are updated before changed is emitted, so whoever reacts to the signal finds them
    // current. The direct update afterwards covers subjects that were loaded before this page
    // existed.
    if (m_scope) {
        connect(m_scope, &ScopeContextViewModel::changed, this, [this] {
            m_rows.update(m_scope->availableSubjects());
            Q_EMIT changed();
        });
        m_rows.update(m_scope->availableSubjects());
    }
}

QVariantList OperatesSubjectsController::groups() const
{
    return m_scope ? operates_rules::groups(m_scope->availableSubjects()) : QVariantList();
}

bool OperatesSubjectsController::empty() const { return !m_scope || m_scope->availableSubjects().isEmpty(); }

// Does not set m_loading, which is already true from construction. For the same reason reload()
// does nothing until the first load has ended.
void OperatesSubjectsController::start()
{
    if (m_started) return;
    m_started = true;
    runLoad();
}

void OperatesSubjectsController::reload()
{
    if (m_loading) return;
    m_loading = true;
    Q_EMIT changed();
    runLoad();
}

// Loading ends after success, after a failure and without a scope alike, so reload() becomes
// usable again in all three cases.
QCoro::Task<void> OperatesSubjectsController::runLoad()
{
    QPointer<OperatesSubjectsController> self(this);
    QPointer<ScopeContextViewModel> scope = m_scope;
    if (scope) {
        try {
            co_await scope->loadAvailable();
        } catch (const std::exception& e) {
            qDebug().noquote() << "[OperatesSubjectsPage] load failed: " + describeOperatesFailure(e);
        }
    }
    if (!self) co_return;
    m_loading = false;
    Q_EMIT changed();
}

// Old dialogs are dropped first, so at most one of the two pointers is set. An empty category
// falls back to "ORGANIZATION" and so opens the name dialog, while "region" opens the picker.
void OperatesSubjectsController::openAdd(const QString& category)
{
    dropDialogs();
    const QString chosen = category.isEmpty() ? QStringLiteral("ORGANIZATION") : category;
    if (operates_rules::isCanonicalCategory(chosen)) {
        m_picker = new CanonicalPickerModel(m_scope, m_http, m_clock, m_toasts, this);
        connect(m_picker, &CanonicalPickerModel::added, this, [this](const QString& name) { afterAdd(name); });
    } else {
        m_nameDialog = new DiscoveredAddDialogModel(m_scope, m_toasts, chosen, this);
        connect(m_nameDialog, &DiscoveredAddDialogModel::added, this, [this](const QString& name) { afterAdd(name); });
    }
    // Announced before open(), so the view can bind to the picker before its first search changes
    // state.
    Q_EMIT dialogChanged();
    if (m_picker) m_picker->open();
}

void OperatesSubjectsController::closeDialog()
{
    dropDialogs();
    Q_EMIT dialogChanged();
}

// deleteLater() is needed because afterAdd() gets here while the dialog is still emitting added;
// deleting it at once would destroy the sender mid-signal. The pointers are cleared by hand since
// a QPointer stays set until the object is really destroyed.
void OperatesSubjectsController::dropDialogs()
{
    if (m_nameDialog) m_nameDialog->deleteLater();
    if (m_picker) m_picker->deleteLater();
    m_nameDialog = nullptr;
    m_picker = nullptr;
}

// Leaves m_loading alone, so the list refreshes without the page going back to its loading state.
// No member is used after the wait, so no guard on this object is needed.
QCoro::Task<void> OperatesSubjectsController::afterAdd(QString name)
{
    closeDialog();
    m_toasts.show(QStringLiteral("Added \"") + name + QLatin1Char('"'), {}, ToastVariant::success);
    QPointer<ScopeContextViewModel> scope = m_scope;
    if (!scope) co_return;
    try {
        co_await scope->loadAvailable();
    } catch (const std::exception& e) {
        qDebug().noquote() << "[OperatesSubjectsPage] load failed: " + describeOperatesFailure(e);
    }
}

// Sends nothing when the trimmed name is blank or equals the current one: " Farm A " against "Farm
// A" is no change. An id not in the list leaves current empty, so any name that isn't blank is
// sent.
void OperatesSubjectsController::rename(const QString& id, const QString& entered)
{
    if (!m_scope) return;
    const QString name = entered.trimmed();
    QString current;
    for (const Subject& s : m_scope->availableSubjects()) {
        if (s.id == id) current = s.name;
    }
    if (name.isEmpty() || name == current.trimmed()) return;
    runRename(id, name);
}

// Does not edit the row itself. The new name appears once the scope emits changed and the
// constructor's handler updates the rows.
QCoro::Task<void> OperatesSubjectsController::runRename(QString id, QString name)
{
    QPointer<OperatesSubjectsController> self(this);
    QPointer<ScopeContextViewModel> scope = m_scope;
    bool ok = false;
    QString failure;
    try {
        co_await scope->renameOperates(id, name);
        ok = true;
    } catch (const std::exception& e) {
        failure = describeOperatesFailure(e);
    }
    if (ok) {
        if (self) m_toasts.show(QStringLiteral("Renamed"), {}, ToastVariant::success);
        co_return;
    }
    qDebug().noquote() << "[OperatesSubjectsPage] rename failed: " + failure;
    m_toasts.show(QStringLiteral("Rename failed"), QStringLiteral("Please try again."), ToastVariant::error);
}

void OperatesSubjectsController::remove(const QString& id)
{
    if (!m_scope) return;
    runRemove(id);
}

// As with a rename, the row disappears only through the scope's changed signal, not through this
// coroutine.
QCoro::Task<void> OperatesSubjectsController::runRemove(QString id)
{
    QPointer<OperatesSubjectsController> self(this);
    QPointer<ScopeContextViewModel> scope = m_scope;
    bool ok = false;
    QString failure;
    try {
        co_await scope->removeOperates(id);
        ok = true;
    } catch (const std::exception& e) {
        failure = describeOperatesFailure(e);
    }
    if (ok) {
        if (self) m_toasts.show(QStringLiteral("Removed"), {}, ToastVariant::success);
        co_return;
    }
    qDebug().noquote() << "[OperatesSubjectsPage] remove failed: " + failure;
    m_toasts.show(QStringLiteral("Remove failed"), QStringLiteral("Please try again."), ToastVariant::error);
}
