#pragma once

// The page where a pasted support link (or its slug) is looked up and its join page opened on
// top. One look-up at a time: a submit while one runs does nothing.

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

class SupporterRepository;

class SupportUrlEntryController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool resolving READ resolving NOTIFY changed)
    Q_PROPERTY(QString hint READ hint CONSTANT)
public:
    struct Deps {
        SupporterRepository& repository;
        std::function<void(const QString&)> push;
        std::function<void()> back;
        // The public web address the hint shows ("https://ostrel.app").
        QString publicWebUrl;
    };
    explicit SupportUrlEntryController(Deps deps, QObject* parent = nullptr);

    QString text() const { return m_text; }
    // Typing clears a shown error.
    void setText(const QString& text);
    QString errorText() const { return m_error; }
    bool resolving() const { return m_resolving; }
    QString hint() const;

    Q_INVOKABLE void submit();
    Q_INVOKABLE void leave();

Q_SIGNALS:
    void changed();
    void settled();

private:
    QCoro::Task<void> resolve(QString slug);

    Deps m_deps;
    QString m_text;
    QString m_error;
    bool m_resolving = false;
};
