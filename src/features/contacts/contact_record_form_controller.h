#pragma once

// "/contacts/new" and "/contacts/:id/edit": the one form through which a contact is written. The
// edit page loads the contact once and changes on the server exactly what the user changed (an
// emptied field is sent as "" so the server clears it); leaving with changes asks first (the back
// control, the window's back keys and a sidebar entry alike); a special day keeps its calendar
// date in every zone. A save while one runs is refused.

#include "features/contacts/contact_detail_rows_model.h"
#include "models/contact.h"
#include "routing/router.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

class Clock;
class ContactService;
class ToastQueue;

class ContactRecordFormController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(Mode mode READ mode CONSTANT)
    Q_PROPERTY(FormView view READ view NOTIFY loadChanged)
    Q_PROPERTY(QString loadError READ loadError NOTIFY loadChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool isPrivate READ isPrivate WRITE setPrivate NOTIFY fieldsChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY fieldsChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY fieldsChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY fieldsChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY fieldsChanged)
    Q_PROPERTY(QString organization READ organization WRITE setOrganization NOTIFY fieldsChanged)
    Q_PROPERTY(QString jobTitle READ jobTitle WRITE setJobTitle NOTIFY fieldsChanged)
    Q_PROPERTY(QString tagsText READ tagsText WRITE setTagsText NOTIFY fieldsChanged)
    Q_PROPERTY(QString nameError READ nameError NOTIFY errorsChanged)
    Q_PROPERTY(QString descriptionError READ descriptionError NOTIFY errorsChanged)
    Q_PROPERTY(QString emailError READ emailError NOTIFY errorsChanged)
    Q_PROPERTY(ContactDetailRowsModel* specialDays READ specialDays CONSTANT)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY savingChanged)
    Q_PROPERTY(bool fieldFocused READ fieldFocused WRITE setFieldFocused NOTIFY focusChanged)
    Q_PROPERTY(bool daySheetOpen READ daySheetOpen NOTIFY daySheetChanged)
    Q_PROPERTY(int sheetType READ sheetType WRITE setSheetType NOTIFY daySheetChanged)
    Q_PROPERTY(QString sheetCustomName READ sheetCustomName WRITE setSheetCustomName NOTIFY daySheetChanged)
    // The picker's date-time (its local midnight); only its calendar date is kept.
    Q_PROPERTY(QDateTime sheetDate READ sheetDateTime WRITE setSheetDateTime NOTIFY daySheetChanged)
    Q_PROPERTY(QString sheetDateText READ sheetDateText NOTIFY daySheetChanged)
    Q_PROPERTY(bool sheetShowsCustomName READ sheetShowsCustomName NOTIFY daySheetChanged)
    Q_PROPERTY(QDateTime firstDate READ firstDateTime CONSTANT)
    Q_PROPERTY(QDateTime lastDate READ lastDateTime CONSTANT)
public:
    enum class Mode { New, Edit };
    Q_ENUM(Mode)
    enum class FormView { Loading, Failed, Editing };
    Q_ENUM(FormView)
    enum class LeaveChoice { Discard, Cancel, Save };
    Q_ENUM(LeaveChoice)

    ContactRecordFormController(Mode mode, QString id, ContactService& contacts, Clock& clock, ToastQueue& toasts, Router* router,
                          QString location, QObject* parent = nullptr);
    ~ContactRecordFormController() override;

    Mode mode() const { return m_mode; }
    FormView view() const;
    QString loadError() const { return m_loadError; }
    QString title() const { return m_mode == Mode::New ? QStringLiteral("New Contact") : QStringLiteral("Edit Contact"); }
    bool isPrivate() const { return m_private; }
    void setPrivate(bool value);
    QString name() const { return m_name; }
    void setName(const QString& text) { setText(m_name, text); }
    QString description() const { return m_description; }
    void setDescription(const QString& text) { setText(m_description, text); }
    QString email() const { return m_email; }
    void setEmail(const QString& text) { setText(m_email, text); }
    QString phone() const { return m_phone; }
    void setPhone(const QString& text) { setText(m_phone, text); }
    QString organization() const { return m_organization; }
    void setOrganization(const QString& text) { setText(m_organization, text); }
    QString jobTitle() const { return m_title; }
    void setJobTitle(const QString& text) { setText(m_title, text); }
    QString tagsText() const { return m_tags; }
    void setTagsText(const QString& text) { setText(m_tags, text); }
    QString nameError() const { return m_nameError; }
    QString descriptionError() const { return m_descriptionError; }
    QString emailError() const { return m_emailError; }
    ContactDetailRowsModel* specialDays() const { return m_dayRows; }
    const QList<SpecialDay>& days() const { return m_days; }
    bool saving() const { return m_saving; }
    QString saveLabel() const;
    bool fieldFocused() const { return m_focused; }
    void setFieldFocused(bool focused);
    bool daySheetOpen() const { return m_sheetOpen; }
    int sheetType() const { return m_sheetType; }
    void setSheetType(int index);
    QString sheetCustomName() const { return m_sheetCustomName; }
    void setSheetCustomName(const QString& text);
    QDate sheetDate() const { return m_sheetDate; }
    void setSheetDate(const QDate& date);
    QDateTime sheetDateTime() const { return QDateTime(m_sheetDate, QTime(0, 0)); }
    void setSheetDateTime(const QDateTime& picked) { setSheetDate(picked.date()); }
    static QDateTime firstDateTime() { return QDateTime(firstDate(), QTime(0, 0)); }
    static QDateTime lastDateTime() { return QDateTime(lastDate(), QTime(0, 0)); }
    QString sheetDateText() const;
    bool sheetShowsCustomName() const { return m_sheetType == int(SpecialDayType::OTHER); }
    static QDate firstDate() { return QDate(1900, 1, 1); }
    static QDate lastDate() { return QDate(2100, 1, 1); }

    // The split tags: at every comma, each piece trimmed, the empty ones dropped.
    static QStringList tagsOf(const QString& text);
    // New page: any text in a field (blanks count) or a special day. Edit page: a text, the
    // type or the special days (by value) differ from the stored contact.
    bool hasChanges() const;

    // The edit page's load and the leave guards; the route's builder calls it.
    void start();
    Q_INVOKABLE void save();
    // The back control: leaves, or asks first (leavePromptRequested) when there are changes.
    Q_INVOKABLE void back();
    Q_INVOKABLE void answerLeave(LeaveChoice choice);
    Q_INVOKABLE void openDaySheet();
    Q_INVOKABLE void closeDaySheet();
    Q_INVOKABLE void addSheetDay();
    Q_INVOKABLE void removeDay(int index);

    // The save, awaited (tests and the prompt's "Save"); true when it went through.
    QCoro::Task<bool> saveAndWait();

Q_SIGNALS:
    void loadChanged();
    void fieldsChanged();
    void errorsChanged();
    void savingChanged();
    void focusChanged();
    void daySheetChanged();
    void leavePromptRequested(const QString& title, const QString& message);

private:
    void setText(QString& field, const QString& text);
    bool validate();
    void rebuildDays();
    void leave(bool saved);
    void guard();
    QCoro::Task<void> loadContact();
    QCoro::Task<void> saveFromPrompt();

    Mode m_mode;
    QString m_id;
    ContactService& m_contacts;
    Clock& m_clock;
    ToastQueue& m_toasts;
    QPointer<Router> m_router;
    QString m_location;
    ContactDetailRowsModel* m_dayRows;
    std::optional<Contact> m_baseline;
    bool m_loading = false;
    QString m_loadError;
    bool m_private = false;
    QString m_name, m_description, m_email, m_phone, m_organization, m_title, m_tags;
    QString m_nameError, m_descriptionError, m_emailError;
    QList<SpecialDay> m_days;
    bool m_saving = false;
    bool m_focused = false;
    bool m_prompting = false;
    std::optional<Router::LeaveRequest> m_pendingLeave;
    bool m_sheetOpen = false;
    int m_sheetType = 0;
    QString m_sheetCustomName;
    QDate m_sheetDate;
};
