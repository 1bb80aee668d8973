#pragma once

// The two plain-text editors a page opens over itself to steer the assistant: one instruction
// prompt, and the research context ("About You"). The instruction editor only hands its text
// back; the research-context editor loads (when opened without a text) and saves on its own.
// Each ends once with finished(); the page that opened it then drops it.

#include "theme/view_services.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <optional>

// What the full-page editor view draws and answers, whichever text it edits.
class ProfileTextSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the page that opens an editor")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY textChanged)
public:
    using QObject::QObject;
    QString text() const { return m_text; }
    void setText(const QString& text);
    virtual bool hasUnsavedChanges() const = 0;
    // "Save".
    Q_INVOKABLE virtual void save() = 0;
    // The back control: leaves at once when nothing changed, else asks first.
    Q_INVOKABLE virtual void backPressed() = 0;

Q_SIGNALS:
    void textChanged();
    void unsavedChangesAsked();

protected:
    QString m_text;
};

class InstructionsEditor : public ProfileTextSession {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the page that opens it")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY textChanged)
public:
    InstructionsEditor(QString title, QString initialText, QObject* parent = nullptr);

    QString title() const { return m_title; }
    bool hasUnsavedChanges() const override { return m_text != m_initial; }

    // "Save": ends with the current text.
    void save() override;
    // Leaving without saving ends with nothing.
    Q_INVOKABLE void discard();
    void backPressed() override;

Q_SIGNALS:
    void finished(std::optional<QString> text);

private:
    void finish(std::optional<QString> text);
    QString m_title;
    QString m_initial;
    bool m_done = false;
};

class ResearchContextEditor : public ProfileTextSession {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the page that opens it")
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
public:
    // An empty text makes the editor load the research context itself.
    ResearchContextEditor(AppServices* services, QString researchContext, QObject* parent = nullptr);

    bool hasUnsavedChanges() const override { return m_text != m_saved; }
    bool loading() const { return m_loading; }
    bool saving() const { return m_saving; }

    // "Save": PUT the text; the editor stays open. Ignored while a save runs.
    void save() override;
    void backPressed() override;
    // From the unsaved-changes question: saves, and leaves only once the save went through.
    Q_INVOKABLE void saveAndLeave();
    Q_INVOKABLE void leave();

Q_SIGNALS:
    void stateChanged();
    void finished();

private:
    QCoro::Task<void> fetch();
    QCoro::Task<bool> saveContent();
    QPointer<AppServices> m_services;
    QString m_saved;
    bool m_loading = true;
    bool m_saving = false;
    bool m_done = false;
};
