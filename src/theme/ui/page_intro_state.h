#pragma once

// The page intro band's state: whether the user hid it for good on this page (kept in the
// preference store per page key) and the texts as the band shows them.

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

class PageIntroState;
class PreferenceStore;

// The intro bands of one root alive now, over that root's preferences: hiding one hides the
// others of the same page key, and no band of another root.
class PageIntroBands : public QObject {
    Q_OBJECT
public:
    explicit PageIntroBands(PreferenceStore* preferences, QObject* parent = nullptr)
        : QObject(parent)
        , m_preferences(preferences)
    {
    }

private:
    friend class PageIntroState;
    PreferenceStore* m_preferences;
    QSet<PageIntroState*> m_live;
};

class PageIntroState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by KitParts.pageIntro, over the root's preferences")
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

    // One band among its root's (the view's is made by KitParts.pageIntro); without bands it
    // only shapes its texts and nothing is read or stored.
    explicit PageIntroState(PageIntroBands* bands, QObject* parent = nullptr);
    ~PageIntroState() override;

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

    PreferenceStore* preferences() const { return m_bands ? m_bands->m_preferences : nullptr; }

    QPointer<PageIntroBands> m_bands;
    QString m_pageKey;
    QString m_title;
    QString m_eyebrow;
    QString m_example;
    Dismissal m_dismissal = Dismissal::pending;
};
