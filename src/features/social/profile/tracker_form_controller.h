#pragma once

// The start of the form that adds a tracker of one type ("news", "twitter", "youtube",
// "facebook", "instagram", "reddit"): the three fields and the texts they started from (all
// empty, so any typed text is a change), the saving flag, and the focus flag, which holds the
// last focus change any field reported. The form's fields, checks and request are drawn over it.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class TrackerFormController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QString type READ type CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY changed)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool focused READ focused NOTIFY changed)
    Q_PROPERTY(bool changedFromStart READ changedFromStart NOTIFY changed)
public:
    explicit TrackerFormController(QString type, QObject* parent = nullptr);

    QString type() const { return m_type; }
    QString name() const { return m_name; }
    QString address() const { return m_address; }
    QString description() const { return m_description; }
    void setName(const QString& text);
    void setAddress(const QString& text);
    void setDescription(const QString& text);
    QString initialName() const { return m_initialName; }
    QString initialAddress() const { return m_initialAddress; }
    QString initialDescription() const { return m_initialDescription; }
    bool saving() const { return m_saving; }
    void setSaving(bool saving);
    bool focused() const { return m_focused; }
    // Any field's text differs from the text it started from.
    bool changedFromStart() const;

    // A field's focus changed: the last report wins, whichever field it came from.
    Q_INVOKABLE void onFocusChange(bool focused);

Q_SIGNALS:
    void changed();

private:
    QString m_type;
    QString m_name;
    QString m_address;
    QString m_description;
    QString m_initialName;
    QString m_initialAddress;
    QString m_initialDescription;
    bool m_saving = false;
    bool m_focused = false;
};
