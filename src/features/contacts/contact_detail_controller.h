#pragma once

// "/contacts/:id": one contact with every section its record fills, the lists it belongs to, and
// the actions on it: edit (a reload when the edit page closes with true), add to lists, remove
// from a list, delete. Each load carries a generation, so an older answer never replaces a
// newer one; a failed load after a good one shows the error view and keeps the actions. The
// assistant's snapshot "contacts.detail" describes the contact held.

#include "features/contacts/contact_detail_rows_model.h"
#include "features/contacts/contact_list.h"
#include "models/contact.h"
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

class ContactDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(DetailView view READ view NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasContact READ hasContact NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString initials READ initials NOTIFY changed)
    Q_PROPERTY(QString displayTitle READ displayTitle NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(bool isPrivate READ isPrivate NOTIFY changed)
    Q_PROPERTY(QStringList tags READ tags NOTIFY changed)
    Q_PROPERTY(ContactDetailRowsModel* infoRows READ infoRows CONSTANT)
    Q_PROPERTY(ContactDetailRowsModel* addresses READ addresses CONSTANT)
    Q_PROPERTY(ContactDetailRowsModel* webRows READ webRows CONSTANT)
    Q_PROPERTY(ContactDetailRowsModel* specialDays READ specialDays CONSTANT)
    Q_PROPERTY(ContactDetailRowsModel* lists READ lists CONSTANT)
    Q_PROPERTY(ContactDetailRowsModel* picker READ picker CONSTANT)
    Q_PROPERTY(bool pickerOpen READ pickerOpen NOTIFY pickerChanged)
    Q_PROPERTY(QString pickerButtonText READ pickerButtonText NOTIFY pickerChanged)
    Q_PROPERTY(QString busyMessage READ busyMessage NOTIFY busyChanged)
public:
    enum class DetailView { Skeleton, Error, Details };
    Q_ENUM(DetailView)

    ContactDetailController(QString id, ContactService& contacts, ContactListService& lists, Clock& clock, ToastQueue& toasts,
                            Router* router, ScreenContextPublisher::Environment screen, QObject* parent = nullptr);
    ~ContactDetailController() override;

    DetailView view() const;
    bool loading() const { return m_loading; }
    bool hasContact() const { return m_contact.has_value(); }
    QString errorText() const { return m_error; }
    QString name() const { return m_contact ? m_contact->name : QString(); }
    QString initials() const;
    QString displayTitle() const { return m_contact ? m_contact->displayTitle() : QString(); }
    QString description() const { return m_contact ? m_contact->description : QString(); }
    bool isPrivate() const { return m_contact && m_contact->type == ContactType::PRIVATE; }
    QStringList tags() const { return m_contact ? m_contact->tags : QStringList(); }
    ContactDetailRowsModel* infoRows() const { return m_infoRows; }
    ContactDetailRowsModel* addresses() const { return m_addresses; }
    ContactDetailRowsModel* webRows() const { return m_webRows; }
    ContactDetailRowsModel* specialDays() const { return m_days; }
    ContactDetailRowsModel* lists() const { return m_lists; }
    ContactDetailRowsModel* picker() const { return m_picker; }
    bool pickerOpen() const { return m_pickerOpen; }
    QString pickerButtonText() const;
    QString busyMessage() const { return m_busy; }
    const std::optional<Contact>& contact() const { return m_contact; }
    const SingleEntityScreenContext& screenContext() const { return *m_screen; }

    // The first load and the snapshot; the route's builder calls it.
    void start();
    // Pull-to-refresh and "Retry".
    Q_INVOKABLE void reload();
    Q_INVOKABLE void edit();
    Q_INVOKABLE void openAddToList();
    Q_INVOKABLE void togglePick(int row);
    // The picker's button: the ticked lists that are new, in the picker's order.
    Q_INVOKABLE void confirmPick();
    // The picker closed without its button.
    Q_INVOKABLE void dismissPick();
    Q_INVOKABLE void askRemove(const QString& listId, const QString& listName);
    Q_INVOKABLE void askDelete();
    // The answer to the last confirmRequested.
    Q_INVOKABLE void answerConfirm(bool confirmed);

    QCoro::Task<void> load();

Q_SIGNALS:
    void changed();
    void pickerChanged();
    void busyChanged();
    // Each answer of a load, taken or dropped as overtaken.
    void loadAnswered();
    void confirmRequested(const QString& title, const QString& body, const QString& confirmLabel, bool destructive);

private:
    struct PendingConfirm {
        bool deleting = false;
        QString listId;
        QString listName;
    };
    void rebuild();
    void setBusy(const QString& message);
    QCoro::Task<void> editAndReload();
    QCoro::Task<void> fetchListsForPicker();
    QCoro::Task<void> addToLists(QList<ContactList> chosen);
    QCoro::Task<void> removeFromList(QString listId, QString listName);
    QCoro::Task<void> deleteContact();

    QString m_id;
    ContactService& m_contacts;
    ContactListService& m_listService;
    Clock& m_clock;
    ToastQueue& m_toasts;
    QPointer<Router> m_router;
    std::unique_ptr<SingleEntityScreenContext> m_screen;
    ContactDetailRowsModel* m_infoRows;
    ContactDetailRowsModel* m_addresses;
    ContactDetailRowsModel* m_webRows;
    ContactDetailRowsModel* m_days;
    ContactDetailRowsModel* m_lists;
    ContactDetailRowsModel* m_picker;
    std::optional<Contact> m_contact;
    QList<ContactList> m_pickerLists;
    QStringList m_memberOf;
    std::optional<PendingConfirm> m_confirm;
    QString m_error;
    QString m_busy;
    quint64 m_generation = 0;
    bool m_loading = true;
    bool m_pickerOpen = false;
};
