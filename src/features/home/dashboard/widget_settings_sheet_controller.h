#pragma once

// The state behind "Tune this widget": the two texts, the watched subject, the saving flag and
// the error line, and the save that sends only what changed. Made by the dashboard body's
// controller, it saves through the dashboard widget repository of the root it is made over and
// tells a saved change through that root's toasts.

#include "utils/json_fwd.h"
#include "features/home/dashboard/widget_settings_patch.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppServices;

class WidgetSettingsSheetController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the dashboard body's controller")
    Q_PROPERTY(QString focusText READ focusText WRITE setFocusText NOTIFY changed)
    Q_PROPERTY(QString policyText READ policyText WRITE setPolicyText NOTIFY changed)
    Q_PROPERTY(QString subjectName READ subjectName NOTIFY changed)
    // The subject field's clear button: only while a subject is set.
    Q_PROPERTY(bool hasSubject READ hasSubject NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(int maxLength READ maxLength CONSTANT)
public:
    explicit WidgetSettingsSheetController(AppServices& services, QObject* parent = nullptr);

    // The card's values at the moment the sheet opens: both texts and the subject start over.
    void setValues(WidgetSettingsValues values);
    const WidgetSettingsValues& values() const { return m_values; }

    QString focusText() const { return m_focus; }
    // Kept to its first maxLength characters.
    void setFocusText(const QString& text);
    QString policyText() const { return m_policy; }
    void setPolicyText(const QString& text);
    QString subjectName() const { return m_subject ? m_subject->name : QString(); }
    bool hasSubject() const { return m_subject.has_value(); }
    bool saving() const { return m_saving; }
    QString errorText() const { return m_error; }
    static int maxLength() { return widget_settings::kMaxLength; }
    // What Save would send now: the changed keys, an empty object when nothing changed.
    Json pendingPatch() const;

    // "Stop watching this": the subject goes; ignored while saving.
    Q_INVOKABLE void clearSubject();
    // Sends what changed, or closes when nothing did; ignored while a save runs.
    Q_INVOKABLE void save();
    // "Cancel": closes; ignored while saving.
    Q_INVOKABLE void cancel();
    // A window at least 600 wide shows the dialog, a narrower one the phone sheet.
    Q_INVOKABLE static bool desktopFormFor(double windowWidth);

Q_SIGNALS:
    void changed();
    // The view closes the sheet; nothing further of a save reaches it after this.
    void closeRequested();

private:
    void close();

    AppServices& m_services;
    WidgetSettingsValues m_values;
    QString m_focus;
    QString m_policy;
    std::optional<WidgetSettingsSubject> m_subject;
    bool m_saving = false;
    bool m_shown = true;
    QString m_error;
};
