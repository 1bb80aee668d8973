#pragma once

// Behind the important dates page ("/onboarding/important-dates", walker module
// "important-dates", substep "confirm"): the dates proposed for reminders, most pressing first and
// all ticked after a load, and dates of the user's own added through a small form (title, date,
// recurrence, optional note). "Continue" commits the kept and dropped ids and the added dates;
// "Skip for now" (or the empty view's "Continue") commits {"skipped": true}. Both return to the
// walker. A proposal without a readable date keeps none: its card reads "Date to confirm".

#include "features/onboarding/proposals/proposal_page_controller.h"
#include "features/onboarding/proposals/proposal_page_rules.h"

#include <QDateTime>
#include <QQmlEngine>
#include <QVariantList>

class OnboardingImportantDatesController : public ProposalPageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(View view READ view NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // One map per proposal in display order: id, title, dateText, chipLabel (empty for none),
    // chipTone, meta, notes, ticked, striped.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    // One map per added date: id, title, line (the date and the recurrence copy), notes.
    Q_PROPERTY(QVariantList customDates READ customDates NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)
    Q_PROPERTY(bool formOpen READ formOpen NOTIFY changed)
    Q_PROPERTY(QString formTitle READ formTitle WRITE setFormTitle NOTIFY formTextChanged)
    Q_PROPERTY(QString formNote READ formNote WRITE setFormNote NOTIFY formTextChanged)
    // "Pick a date" while none is picked (formDatePicked false), else the formatted date.
    Q_PROPERTY(QString formDateText READ formDateText NOTIFY changed)
    Q_PROPERTY(bool formDatePicked READ formDatePicked NOTIFY changed)
    Q_PROPERTY(QString formRecurrenceLabel READ formRecurrenceLabel NOTIFY changed)
    // The recurrence menu's rows: value (a Recurrence), label, icon, selected.
    Q_PROPERTY(QVariantList recurrenceItems READ recurrenceItems NOTIFY changed)
    // The date picker's bounds and start, set when a pick is asked for.
    Q_PROPERTY(QDateTime pickerFirst READ pickerFirst NOTIFY changed)
    Q_PROPERTY(QDateTime pickerInitial READ pickerInitial NOTIFY changed)
    Q_PROPERTY(QDateTime pickerLast READ pickerLast NOTIFY changed)
public:
    enum class View { Skeleton, Error, Empty, List };
    Q_ENUM(View)
    enum class Recurrence { OneTime, Annual, Monthly, Quarterly };
    Q_ENUM(Recurrence)

    static constexpr const char* kModule = "important-dates";
    static constexpr const char* kSubstep = "confirm";
    static constexpr const char* kFormIncomplete = "Add a title and pick a date first.";
    static constexpr const char* kCommitFailed = "Couldn't save your picks. Try again.";
    static constexpr const char* kSkipFailed = "Couldn't skip. Try again.";
    explicit OnboardingImportantDatesController(AppServices& services, QObject* parent = nullptr);
    ~OnboardingImportantDatesController() override;

    View view() const;
    QString title() const { return m_config.title; }
    QVariantList cards() const;
    QVariantList customDates() const;
    bool canContinue() const { return !busy() && !loading(); }
    bool formOpen() const { return m_formOpen; }
    QString formTitle() const { return m_formTitle; }
    void setFormTitle(const QString& text);
    QString formNote() const { return m_formNote; }
    void setFormNote(const QString& text);
    QString formDateText() const;
    bool formDatePicked() const { return m_formDate.has_value(); }
    QString formRecurrenceLabel() const;
    QVariantList recurrenceItems() const;
    QDateTime pickerFirst() const { return m_pickFirst.startOfDay(); }
    QDateTime pickerInitial() const { return m_pickInitial.startOfDay(); }
    QDateTime pickerLast() const { return m_pickLast.startOfDay(); }
    QStringList ticked() const { return m_ticked; }
    Recurrence formRecurrence() const { return Recurrence(int(m_formRecurrence)); }

    Q_INVOKABLE void toggleProposal(const QString& id);
    Q_INVOKABLE void openAddForm();
    Q_INVOKABLE void cancelAddForm();
    // Sets the picker's bounds and start from today, then asks the view to open it.
    Q_INVOKABLE void pickFormDate();
    // The picker's answer: a day, or nothing when it was dismissed.
    Q_INVOKABLE void answerFormDate(const QDateTime& day);
    // The recurrence menu's pick.
    Q_INVOKABLE void chooseRecurrence(int recurrence);
    Q_INVOKABLE void submitAddForm();
    Q_INVOKABLE void removeCustomDate(const QString& id);
    Q_INVOKABLE void continueOnboarding();
    Q_INVOKABLE void skip();

Q_SIGNALS:
    void formTextChanged();
    void datePickRequested();

protected:
    void apply(const WalkerState& state) override;

private:
    dates_page::Config m_config;
    QStringList m_ticked; // insertion order
    QList<dates_page::CustomDate> m_custom;
    int m_nextCustom = 0;
    bool m_formOpen = false;
    QString m_formTitle;
    QString m_formNote;
    std::optional<QDate> m_formDate;
    dates_page::Recurrence m_formRecurrence = dates_page::Recurrence::Annual;
    QDate m_pickFirst;
    QDate m_pickInitial;
    QDate m_pickLast;
};
