#pragma once

// "/contact-lists/:id": one list with its members 25 to a page, a member search (300 ms after the
// last change), a selection mode for removing several at once, the people picker for adding,
// and deleting the list. Every members fetch carries a generation, so an older answer never
// replaces the rows or the page of a newer one; each explicit fetch cancels a pending search. A
// step back in selection mode ends the mode and stays.

#include "features/contacts/contact_list.h"
#include "features/contacts/contact_picker_controller.h"
#include "features/contacts/contact_rows_model.h"
#include "state/screen_context_mixins.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>

class Clock;
class ContactListService;
class ContactService;
class Router;
class ToastQueue;

class ContactListDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(PageState view READ view NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool membersLoading READ membersLoading NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString listName READ listName NOTIFY changed)
    Q_PROPERTY(QString memberCountText READ memberCountText NOTIFY changed)
    Q_PROPERTY(bool listPrivate READ listPrivate NOTIFY changed)
    Q_PROPERTY(QString listDescription READ listDescription NOTIFY changed)
    Q_PROPERTY(QStringList listTags READ listTags NOTIFY changed)
    Q_PROPERTY(ContactRowsModel* members READ members CONSTANT)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY changed)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY changed)
    Q_PROPERTY(bool selectionMode READ selectionMode NOTIFY changed)
    Q_PROPERTY(bool removing READ removing NOTIFY changed)
    Q_PROPERTY(ContactPickerController* picker READ picker NOTIFY pickerChanged)
public:
    enum class PageState { Loading, Error, Shown };
    Q_ENUM(PageState)
    static constexpr int kPageSize = 25;

    ContactListDetailController(QString id, ContactListService& lists, ContactService& contacts, Clock& clock, ToastQueue& toasts,
                                Router* router, QString location, ScreenContextPublisher::Environment screen, QObject* parent = nullptr);
    ~ContactListDetailController() override;

    PageState view() const;
    bool loading() const { return m_loading; }
    bool membersLoading() const { return m_membersLoading; }
    QString errorText() const { return m_error; }
    QString title() const;
    QString listName() const { return m_list ? m_list->name : QString(); }
    QString memberCountText() const { return m_list ? m_list->memberCountText() : QString(); }
    bool listPrivate() const { return m_list && m_list->type == ContactListType::PRIVATE; }
    QString listDescription() const { return m_list ? m_list->description.value_or(QString()) : QString(); }
    QStringList listTags() const { return m_list ? m_list->tags : QStringList(); }
    ContactRowsModel* members() const { return m_rows; }
    QString emptyText() const { return m_applied.isEmpty() ? QStringLiteral("No members yet") : QStringLiteral("No matching members"); }
    int currentPage() const { return m_page; }
    int pageCount() const { return m_pageCount; }
    bool selectionMode() const { return m_selectionMode; }
    bool removing() const { return m_removing; }
    const QStringList& selection() const { return m_selected; }
    ContactPickerController* picker() const { return m_picker; }
    QString appliedSearch() const { return m_applied; }
    const SingleEntityScreenContext& screenContext() const { return *m_screen; }
    // {"id", "name", "type", "memberCount", then "description" when not blank and "tags" when any}.
    static Json snapshotEnvelope(const ContactList& list);

    void start();
    Q_INVOKABLE void reload();
    Q_INVOKABLE void goToPage(int page);
    Q_INVOKABLE void refreshMembers();
    Q_INVOKABLE void setSearchText(const QString& text);
    Q_INVOKABLE void clearSearch();
    Q_INVOKABLE void tapRow(int row);
    Q_INVOKABLE void longPressRow(int row);
    Q_INVOKABLE void selectAllOnPage();
    Q_INVOKABLE void exitSelection();
    Q_INVOKABLE void removeMember(int row);
    Q_INVOKABLE void askRemoveSelected();
    Q_INVOKABLE void askDelete();
    Q_INVOKABLE void answerConfirm(bool confirmed);
    // The floating button: the picker opens (pickerChanged).
    Q_INVOKABLE void openPicker();
    // The picker's "Add" (adding the ticked ids) or "Cancel" / a dismissal (nothing).
    Q_INVOKABLE void closePicker(bool add);

    QCoro::Task<void> load();
    QCoro::Task<void> loadMembers(int page);
    QCoro::Task<void> removeMemberById(QString contactId);
    QCoro::Task<void> removeSelected();
    QCoro::Task<void> addMembers(QStringList ids);

Q_SIGNALS:
    void changed();
    void pickerChanged();
    void confirmRequested(const QString& title, const QString& body, const QString& confirmLabel);
    // Each answer of a members fetch, taken or dropped as overtaken.
    void membersAnswered();

private:
    void setMembers(const QList<ContactListMember>& members);
    void refreshSelectionMarks();
    QCoro::Task<void> loadListMetadata();
    QCoro::Task<void> settleSearch(quint64 generation);
    QCoro::Task<void> deleteList();

    QString m_id;
    ContactListService& m_lists;
    ContactService& m_contacts;
    Clock& m_clock;
    ToastQueue& m_toasts;
    QPointer<Router> m_router;
    QString m_location;
    std::unique_ptr<SingleEntityScreenContext> m_screen;
    ContactRowsModel* m_rows;
    ContactPickerController* m_picker = nullptr;
    std::optional<ContactList> m_list;
    QList<ContactListMember> m_members; // the page's members, repeats removed
    QStringList m_selected;             // contact ids, in the order selected
    QString m_searchText;
    QString m_applied;
    QString m_error;
    int m_page = 1;
    int m_pageCount = 1;
    quint64 m_membersGeneration = 0;
    quint64 m_searchGeneration = 0;
    quint64 m_loadGeneration = 0;
    bool m_loading = true;
    bool m_membersLoading = false;
    bool m_selectionMode = false;
    bool m_removing = false;
    bool m_confirmDelete = false;
};
