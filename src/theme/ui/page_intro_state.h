#pragma once

// The page intro band's state: whether the user hid it for good on this page (kept in the
// preference store per page key) and the texts as the band shows them.

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

class PreferenceStore;

class PageIntroState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY pageKeyChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY textsChanged)
    Q_PROPERTY(QString eyebrow READ eyebrow WRITE setEyebrow NOTIFY textsChanged)
    Q_PROPERTY(QString example READ example WRITE setExample NOTIFY textsChanged)
    // Pending (no page key read yet) counts as hidden, so a hidden band never flashes up.
    Q_PROPERTY(int dismissal READ dismissalInt NOTIFY dismissalChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY dismissalChanged)
    Q_PROPERTY(bool hasEyebrow READ hasEyebrow NOTIFY textsChanged)
    Q_PROPERTY(QString eyebrowText READ eyebrowText NOTIFY textsChanged)
    // The title in capitals under an eyebrow, else unchanged.
    Q_PROPERTY(QString titleText READ titleText NOTIFY textsChanged)
    // "e.g., " and the trimmed example; empty when the example is blank.
    Q_PROPERTY(QString exampleText READ exampleText NOTIFY textsChanged)
public:
    enum class Dismissal { pending, shown, hidden };
    Q_ENUM(Dismissal)

    // QML makes it over the preferences of its engine's root (classBegin()); C++ hands them in.
    explicit PageIntroState(QObject* parent = nullptr);
    explicit PageIntroState(PreferenceStore& preferences, QObject* parent = nullptr);
    ~PageIntroState() override;
    void classBegin() override;
    void componentComplete() override {}

    static QString prefsKey(const QString& pageKey) { return QStringLiteral("pageIntroCard.dismissed.") + pageKey; }

    QString pageKey() const { return m_pageKey; }
    void setPageKey(const QString& key);
    QString title() const { return m_title; }
    void setTitle(const QString& text);
    QString eyebrow() const { return m_eyebrow; }
    void setEyebrow(const QString& text);
    QString example() const { return m_example; }
    void setExample(const QString& text);

    Dismissal dismissal() const { return m_dismissal; }
    int dismissalInt() const { return static_cast<int>(m_dismissal); }
    bool shown() const { return m_dismissal == Dismissal::shown; }
    bool hasEyebrow() const { return !m_eyebrow.trimmed().isEmpty(); }
    QString eyebrowText() const { return m_eyebrow.trimmed(); }
    QString titleText() const { return hasEyebrow() ? m_title.toUpper() : m_title; }
    QString exampleText() const;

    // Hides the band at once, then stores the choice; a failed write leaves it hidden here.
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void pageKeyChanged();
    void textsChanged();
    void dismissalChanged();

private:
    void load();
    void setDismissal(Dismissal value);

    PreferenceStore* m_preferences = nullptr;
    QString m_pageKey;
    QString m_title;
    QString m_eyebrow;
    QString m_example;
    Dismissal m_dismissal = Dismissal::pending;
};
