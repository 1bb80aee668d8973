#pragma once

// What a calendar decision shows: a new, changed or cancelled event, an answer to an
// invitation (or a counter-proposal of another time), or the resolution of two events that
// want the same slot. Read from the record each time it changes; times, durations and people
// are shown as the server wrote them. Whether the user sees the leader's buttons or the notice
// that the draft waits for the leader is set by the page.

#include "reply_sections.h"

#include <QVariantMap>

class CalendarSection : public PendingContentSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the pending action detail controller")
    // Action (create, update, delete), Rsvp (answer, new time) or Conflict.
    Q_PROPERTY(Form form READ form NOTIFY changed)
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY changed)
    Q_PROPERTY(QString headerIcon READ headerIcon NOTIFY changed)
    Q_PROPERTY(QString headerSubtitle READ headerSubtitle NOTIFY changed)
    Q_PROPERTY(QString eventTitle READ eventTitle NOTIFY changed)
    // The facts card's lines, each {label, value}, only those with a value.
    Q_PROPERTY(QVariantList facts READ facts NOTIFY changed)
    Q_PROPERTY(QString conflictChip READ conflictChip NOTIFY changed)
    Q_PROPERTY(QString reasoning READ reasoning NOTIFY changed)
    Q_PROPERTY(QStringList bullets READ bullets NOTIFY changed)
    // Shown when there is neither reasoning nor a bullet, else "".
    Q_PROPERTY(QString fallbackSentence READ fallbackSentence NOTIFY changed)
    // The proposal: an advisory card for event changes, a solid chip for the others.
    Q_PROPERTY(bool advisory READ advisory NOTIFY changed)
    Q_PROPERTY(QString advisoryLabel READ advisoryLabel NOTIFY changed)
    Q_PROPERTY(QString proposalText READ proposalText NOTIFY changed)
    Q_PROPERTY(int proposalTone READ proposalTone NOTIFY changed)
    Q_PROPERTY(QString draftMessage READ draftMessage NOTIFY changed)
    Q_PROPERTY(QString alternativeTime READ alternativeTime NOTIFY changed)
    // The two events of a conflict: {title, facts, highlighted, chipLabel, tone}.
    Q_PROPERTY(QVariantMap newEvent READ newEvent NOTIFY changed)
    Q_PROPERTY(QVariantMap existingEvent READ existingEvent NOTIFY changed)
    // The leader's bar, left to right: {label, action ("decline", "edit", "propose",
    // "approve"), primary}; the primary's label is replaced by "Sending..." while busy.
    Q_PROPERTY(QVariantList buttons READ buttons NOTIFY changed)
    // The same from the primary back, for a bar laid out from its end.
    Q_PROPERTY(QVariantList buttonsFromEnd READ buttonsFromEnd NOTIFY changed)
    Q_PROPERTY(bool barWraps READ barWraps NOTIFY changed)
    Q_PROPERTY(bool leader READ leader NOTIFY changed)
public:
    // One side of a conflict.
    struct ConflictEvent {
        QString title, organizer, when, duration;
        // Reads an event map (anything else as an empty one).
        static ConflictEvent from(const Json& value, const QString& fallbackTitle = QStringLiteral("Event"));
    };

    using PendingContentSection::PendingContentSection;
    void setRecord(const Json& record);
    void setLeader(bool leader);

    enum class Form { Action, Rsvp, Conflict };
    Q_ENUM(Form)
    Form form() const
    {
        if (m_kind == QLatin1String("conflict")) return Form::Conflict;
        return m_kind == QLatin1String("rsvp") ? Form::Rsvp : Form::Action;
    }
    // "action", "rsvp" or "conflict", for logs and tests.
    QString kind() const { return m_kind; }
    QString headerTitle() const { return m_headerTitle; }
    QString headerIcon() const { return m_headerIcon; }
    QString headerSubtitle() const { return m_headerSubtitle; }
    QString eventTitle() const { return m_eventTitle; }
    QVariantList facts() const { return m_facts; }
    QString conflictChip() const { return m_conflictChip; }
    QString reasoning() const { return m_reasoning; }
    QStringList bullets() const { return m_bullets; }
    QString fallbackSentence() const;
    bool advisory() const { return m_advisory; }
    QString advisoryLabel() const { return m_advisoryLabel; }
    QString proposalText() const { return m_proposalText; }
    int proposalTone() const { return m_proposalTone; }
    QString draftMessage() const { return m_draftMessage; }
    QString alternativeTime() const { return m_alternative; }
    QVariantMap newEvent() const { return m_newEvent; }
    QVariantMap existingEvent() const { return m_existingEvent; }
    QVariantList buttons() const { return m_buttons; }
    QVariantList buttonsFromEnd() const { return QVariantList(m_buttons.rbegin(), m_buttons.rend()); }
    bool barWraps() const { return m_kind != QLatin1String("conflict"); }
    bool leader() const { return m_leader; }

    // The titles of `conflictsWith`: an object's title (or "(untitled)"), a non-empty text.
    static QStringList conflictTitles(const Json* value);
    // The chip of a suggested action (lower-case): its text and tone.
    static QPair<QString, int> suggestedActionChip(const QString& action);

private:
    void readAction(const Json& p, const QString& type);
    void readRsvp(const Json& p, const QString& type);
    void readConflict(const Json& p);

    QString m_kind, m_headerTitle, m_headerIcon, m_headerSubtitle, m_eventTitle, m_conflictChip, m_reasoning;
    QString m_fallback, m_advisoryLabel, m_proposalText, m_draftMessage, m_alternative;
    QVariantList m_facts, m_buttons;
    QStringList m_bullets;
    QVariantMap m_newEvent, m_existingEvent;
    bool m_advisory = false;
    int m_proposalTone = 0;
    bool m_leader = false;
};
