#pragma once

// Keeps the reader's place in the transcript while older rows arrive above it.
//
// The view holds the top row on screen before the older page is asked for. The first change of
// the row count after that puts that row back at the top, and until the rows around it have
// settled their heights (or the user scrolls, or kAnchorMs pass) the row's bottom edge is put
// back after every change of the content's height or origin. The bottom edge is what stays
// put: a row that stops being the first loses the first row's spacing above its content, so its
// top edge would move the text.
//
// TranscriptPlace holds the rules as plain numbers; TranscriptAnchor carries them out on the
// list view it is given. Rows are counted from the model, which knows of an insert at once,
// while the list takes changes in at its next layout: every step that reads the list lays it
// out first, so a restore that comes before the frame sees the rows that arrived.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQuickItem;

class TranscriptPlace {
public:
    // Holds row `index` of `count` rows, whose bottom edge is at `rowBottom` while the list
    // shows `contentY`; nothing for a negative index. What an earlier hold or anchor still had
    // pending is dropped: the rows on screen now are the reader's place.
    void hold(int index, qreal rowBottom, qreal contentY, int count);
    // The rows are now `count`: the row to put at the top, the held row moved down by the rows
    // that arrived above it, which becomes the anchored row. -1 when nothing is held, when the
    // count is the held one (the hold stays), or when the held row is gone (the hold goes).
    int restore(int count);
    // The older load ended with `count` rows: when none arrived the hold goes, so that a later
    // change of the rows (a new message below) does not put the view back to the held row.
    // True when it let go.
    bool loadEnded(int count);
    // Where the list must show so that the anchored row, whose bottom edge is now at
    // `rowBottom`, sits where it was held; nullopt while it is within half a pixel of it.
    std::optional<qreal> keptContentY(qreal rowBottom, qreal contentY) const;
    // The anchored row lets go (the user scrolled, the rows changed, the time is up).
    void release() { m_anchoredIndex = -1; }

    int heldIndex() const { return m_heldIndex; }
    int anchoredIndex() const { return m_anchoredIndex; }
    bool holds() const { return m_heldIndex >= 0 || m_anchoredIndex >= 0; }

private:
    int m_heldIndex = -1;
    int m_heldCount = 0;
    qreal m_heldOffset = 0;
    int m_anchoredIndex = -1;
};

// Made by the conversation's source (ConversationDataSource::anchor), which gives it the row
// count and the older page's load; the view hands it the list.
class TranscriptAnchor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its conversation's source")
    // The transcript's list view (a ListView), set by the view.
    Q_PROPERTY(QQuickItem* list READ list WRITE setList NOTIFY listChanged)
    // The model's row count.
    Q_PROPERTY(int rowCount READ rowCount NOTIFY rowCountChanged)
    // An older page is being loaded.
    Q_PROPERTY(bool loadingOlder READ loadingOlder NOTIFY loadingOlderChanged)
    // The row held for the older page to come; -1 when none is.
    Q_PROPERTY(int heldIndex READ heldIndex NOTIFY placeChanged)
    // The restored row kept in place while its neighbours settle; -1 when none is.
    Q_PROPERTY(int anchoredIndex READ anchoredIndex NOTIFY placeChanged)
    // The rows on screen stay where they are: an older page is loading, a row is held for it or
    // has just been put back. The end of the transcript is not followed meanwhile.
    Q_PROPERTY(bool holdsRows READ holdsRows NOTIFY placeChanged)
public:
    explicit TranscriptAnchor(QObject* parent = nullptr);

    QQuickItem* list() const { return m_list; }
    void setList(QQuickItem* list);
    int rowCount() const { return m_rowCount; }
    void setRowCount(int count);
    bool loadingOlder() const { return m_loadingOlder; }
    void setLoadingOlder(bool loading);
    int heldIndex() const { return m_place.heldIndex(); }
    int anchoredIndex() const { return m_place.anchoredIndex(); }
    bool holdsRows() const { return m_loadingOlder || m_place.holds(); }

    // Holds the row at the top of the list, before an older page is asked for.
    Q_INVOKABLE void holdTopRow();

    // How long a restored row is kept in place at most.
    static constexpr int kAnchorMs = 500;

Q_SIGNALS:
    void listChanged();
    void rowCountChanged();
    void loadingOlderChanged();
    void placeChanged();

private Q_SLOTS:
    void contentMoved();
    void userMoved();

private:
    void restore();
    void keepAnchoredRow();
    void releaseAnchor();
    void layOut();
    int listCount() const;
    QQuickItem* rowItem(int index) const;

    QPointer<QQuickItem> m_list;
    int m_rowCount = 0;
    bool m_loadingOlder = false;
    TranscriptPlace m_place;
    // "After this change": zero timers, so the model's signal and the list's own handling of
    // it are over before the list is read.
    QTimer m_restoreTimer;
    QTimer m_releaseTimer;
    QTimer m_keepTimer;
    QTimer m_anchorTimer;
};
