#pragma once

// What the person has done to a proposed creative project (a comic, a book, a story or a
// course): the texts, the type, the chapter list and the target date. Made once per card and
// kept for the card's life; composeEditedSpec() gives what Approve sends.

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Declared only: the payload header must stay out of the QML module's generated sources, where
// the kit's question card names clash with the payload's.
struct StoryProjectProposalPayloadV1;

class Clock;

class StoryProjectProposalCardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the interrupt card")
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    Q_PROPERTY(int workKind READ workKind NOTIFY changed)
    Q_PROPERTY(QString workKindLabel READ workKindLabel NOTIFY changed)
    // { value, label } per kind, in the picker's order.
    Q_PROPERTY(QVariantList workKindOptions READ workKindOptions CONSTANT)
    Q_PROPERTY(QString heroTitle READ heroTitle NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString premise READ premise NOTIFY changed)
    Q_PROPERTY(QString characters READ characters NOTIFY changed)
    Q_PROPERTY(QString setting READ setting NOTIFY changed)
    Q_PROPERTY(QString visualStyle READ visualStyle NOTIFY changed)
    Q_PROPERTY(QString cadence READ cadence NOTIFY changed)
    Q_PROPERTY(QStringList chapters READ chapters NOTIFY changed)
    Q_PROPERTY(QStringList chapterHints READ chapterHints NOTIFY changed)
    Q_PROPERTY(QStringList readChapters READ readChapters NOTIFY changed)
    Q_PROPERTY(bool hasCadence READ hasCadence NOTIFY changed)
    Q_PROPERTY(bool hasTargetDate READ hasTargetDate NOTIFY changed)
    Q_PROPERTY(QString targetDateText READ targetDateText NOTIFY changed)
    Q_PROPERTY(QDateTime pickerFirstDay READ pickerFirstDay NOTIFY changed)
    Q_PROPERTY(QDateTime pickerInitialDay READ pickerInitialDay NOTIFY changed)
    Q_PROPERTY(QDateTime pickerLastDay READ pickerLastDay NOTIFY changed)
    Q_PROPERTY(bool valid READ valid CONSTANT)
public:
    // clock: where the date picker starts (today).
    StoryProjectProposalCardState(const StoryProjectProposalPayloadV1& payload, QString heading, const Clock& clock,
                                  QObject* parent = nullptr);

    QString heading() const { return m_heading; }
    bool editing() const { return m_editing; }
    int workKind() const { return m_workKind; }
    QString workKindLabel() const { return labelOf(m_workKind); }
    QVariantList workKindOptions() const;
    // The trimmed title, or the kind's placeholder ("New course") when it is blank.
    QString heroTitle() const;
    QString title() const { return m_title; }
    QString premise() const { return m_premise; }
    QString characters() const { return m_characters; }
    QString setting() const { return m_setting; }
    QString visualStyle() const { return m_visualStyle; }
    QString cadence() const { return m_cadence; }
    QStringList chapters() const { return m_chapters; }
    // "Chapter 1 title", following the current positions.
    QStringList chapterHints() const;
    // The chapters trimmed, without the blank ones.
    QStringList readChapters() const;
    bool hasCadence() const { return !m_cadence.trimmed().isEmpty(); }
    bool hasTargetDate() const { return !m_targetDate.trimmed().isEmpty(); }
    // "9 Mar 2027"; a text that does not read as a date is shown as it is.
    QString targetDateText() const { return formatDate(m_targetDate); }
    bool valid() const { return true; }

    Q_INVOKABLE void toggleEditing();
    Q_INVOKABLE void setWorkKind(int kind);
    Q_INVOKABLE void setTitle(const QString& text) { setText(m_title, text); }
    Q_INVOKABLE void setPremise(const QString& text) { setText(m_premise, text); }
    Q_INVOKABLE void setCharacters(const QString& text) { setText(m_characters, text); }
    Q_INVOKABLE void setSetting(const QString& text) { setText(m_setting, text); }
    Q_INVOKABLE void setVisualStyle(const QString& text) { setText(m_visualStyle, text); }
    Q_INVOKABLE void setCadence(const QString& text) { setText(m_cadence, text); }
    Q_INVOKABLE void setChapter(int index, const QString& text);
    Q_INVOKABLE void addChapter();
    Q_INVOKABLE void removeChapter(int index);

    // The date picker's range: today up to 1 January five years on; the first date it shows
    // is the stored date, or today, kept inside that range.
    QDate pickerFirstDate() const;
    QDate pickerLastDate() const;
    QDate pickerInitialDate() const;
    // The picked day, stored as "2027-03-09".
    void setTargetDate(const QDate& date);
    // Year, month and day of the first, the initial and the last date.
    QList<int> pickerDateParts() const;
    void setTargetDateParts(int year, int month, int day) { setTargetDate(QDate(year, month, day)); }
    // For the view: the picker's dates at local midnight, which a QML date shows as that day.
    QDateTime pickerFirstDay() const { return pickerFirstDate().startOfDay(); }
    QDateTime pickerInitialDay() const { return pickerInitialDate().startOfDay(); }
    QDateTime pickerLastDay() const { return pickerLastDate().startOfDay(); }
    // The day the picker chose, read in local time.
    Q_INVOKABLE void setTargetDay(const QDateTime& day) { setTargetDate(day.toLocalTime().date()); }

    StoryProjectProposalPayloadV1 composeEditedSpec() const;

    static QString formatDate(const QString& text);
    // A lenient ISO-8601 date or date-time; invalid when the text is none.
    static QDate parseDate(const QString& text);

Q_SIGNALS:
    void changed();

private:
    const Clock* m_clock;
    static QString labelOf(int kind);
    void setText(QString& field, const QString& text);

    QString m_proposalId;
    QString m_heading;
    bool m_editing = false;
    int m_workKind;
    QString m_title;
    QString m_premise;
    QString m_characters;
    QString m_setting;
    QString m_visualStyle;
    QString m_cadence;
    QStringList m_chapters;
    QString m_targetDate;
};
