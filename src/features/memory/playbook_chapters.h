#pragma once

// A playbook's markdown read as chapters: the text before the first line that starts with "## "
// is the preamble (a leading unindented "# " heading removed), and each such line opens a
// chapter. Lines are matched at column 0 and case-sensitively: "##x", "### x" and an indented
// "  ## x" open no chapter. Line ends "\r\n", then "\r", count as "\n".
//
// PlaybookChaptersModel is what the view shows: the text is parsed once when it is set, never at
// a frame.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace playbook_chapters {
struct Chapter {
    QString title; // after "## ", trimmed; empty when nothing follows
    QString body;  // up to the next chapter line, trimmed
};

struct Parsed {
    QString preamble;
    QList<Chapter> chapters;
};

Parsed parse(const QString& text);
bool hasChapters(const QString& text);
// Removes the first non-blank line when, as written, it starts with "# ".
QString stripLeadingH1(const QString& text);
} // namespace playbook_chapters

class PlaybookChaptersModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY parsedChanged)
    Q_PROPERTY(bool hasChapters READ hasChapters NOTIFY parsedChanged)
    // Without chapters: the one block (the preamble, else the whole text trimmed). With them:
    // the preamble block, "" for none.
    Q_PROPERTY(QString leadText READ leadText NOTIFY parsedChanged)
    Q_PROPERTY(QStringList titles READ titles NOTIFY parsedChanged)
    Q_PROPERTY(QStringList bodies READ bodies NOTIFY parsedChanged)
    Q_PROPERTY(int count READ count NOTIFY parsedChanged)
    Q_PROPERTY(int parses READ parses NOTIFY parsedChanged)
    // Which chapters are open, one flag a chapter (the first open after each parse). Held here,
    // not in the views, so a list that makes and drops its rows as it scrolls keeps them.
    Q_PROPERTY(QList<bool> opened READ opened NOTIFY openedChanged)
public:
    explicit PlaybookChaptersModel(QObject* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    bool hasChapters() const { return !m_parsed.chapters.isEmpty(); }
    QString leadText() const;
    QStringList titles() const;
    QStringList bodies() const;
    int parses() const { return m_parses; }
    // One chapter's body, "" out of range: what an opened chapter reads, without copying the rest.
    Q_INVOKABLE QString bodyAt(int index) const;
    Q_INVOKABLE QString titleAt(int index) const;
    int count() const { return int(m_parsed.chapters.size()); }
    QList<bool> opened() const { return m_opened; }
    Q_INVOKABLE void setOpen(int index, bool open);

    Q_INVOKABLE static bool textHasChapters(const QString& text) { return playbook_chapters::hasChapters(text); }

Q_SIGNALS:
    void parsedChanged();
    void openedChanged();

private:
    QString m_text;
    playbook_chapters::Parsed m_parsed;
    int m_parses = 0;
    QList<bool> m_opened;
};
