/*
 * Holds the state of the new-list form and exposes it to QML as properties, with one notify signal
 * for the fields and another for the save. The form calls save(), back() and answerLeave(), while
 * leavePromptRequested() carries the title and message of a question out to the page. The getters
 * read plain members, so a change of state has to be followed by the matching signal for the
 * bindings to see it.
 */
#pragma once

// "/contact-lists/new": the visibility ("Private" at the start), the name, the description and
// the tags of a new list. A success goes to "/contacts" with the stack replaced; leaving with
// text in a field asks first; a save while one runs is refused.

#include "features/contacts/contact_list.h"
#include "routing/router.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

class ContactListService;
class ToastQueue;

class NewContactListController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(bool isPublic READ isPublic WRITE setPublic NOTIFY fieldsChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY fieldsChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY fieldsChanged)
    Q_PROPERTY(QString tagsText READ tagsText WRITE setTagsText NOTIFY fieldsChanged)
    Q_PROPERTY(QString nameError READ nameError NOTIFY fieldsChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY savingChanged)
    Q_PROPERTY(bool fieldFocused READ fieldFocused WRITE setFieldFocused NOTIFY fieldsChanged)
public:
    enum class LeaveChoice { Discard, Cancel, Save };
    Q_ENUM(LeaveChoice)

    NewContactListController(ContactListService& lists, ToastQueue& toasts, Router* router, QString location, QObject* parent = nullptr);
    ~NewContactListController() override;

    bool isPublic() const { return m_public; }
    void setPublic(bool value);
    QString name() const { return m_name; }
    void setName(const QString& text);
    QString description() const { return m_description; }
    void setDescription(const QString& text);
    QString tagsText() const { return m_tags; }
    void setTagsText(const QString& text);
    QString nameError() const { return m_nameError; }
    bool saving() const { return m_saving; }
    QString saveLabel() const { return m_saving ? QStringLiteral("Saving...") : QStringLiteral("Save List"); }
    bool fieldFocused() const { return m_focused; }
    void setFieldFocused(bool focused);
    // Any text in a field; the visibility takes no part.
    bool hasChanges() const { return !m_name.isEmpty() || !m_description.isEmpty() || !m_tags.isEmpty(); }

    void start();
    Q_INVOKABLE void save();
    Q_INVOKABLE void back();
    Q_INVOKABLE void answerLeave(LeaveChoice choice);
    QCoro::Task<bool> saveAndWait();

Q_SIGNALS:
    // Shared by the visibility, the three texts, the name error and the focus, so one emission
    // makes QML read all of those bindings again.
    void fieldsChanged();
    void savingChanged();
    void leavePromptRequested(const QString& title, const QString& message);

private:
    void leave();
    QCoro::Task<void> saveDetached();

    ContactListService& m_lists;
    ToastQueue& m_toasts;
    // Null once the router is destroyed or when none was passed, so it needs a check before use.
    QPointer<Router> m_router;
    QString m_location;
    bool m_public = false;
    // hasChanges() tests the first three untrimmed, so a single space already counts as a change;
    // the error text takes no part.
    QString m_name, m_description, m_tags, m_nameError;
    bool m_saving = false;
    bool m_focused = false;
    bool m_prompting = false;
    // Held by value, so router.h must be included in full; a forward declaration could not name
    // the nested type.
    std::optional<Router::LeaveRequest> m_pendingLeave;
};
