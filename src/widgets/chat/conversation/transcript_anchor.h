#pragma once

// Keeps the reader's place in the transcript while older rows arrive above it. The view holds
// the top row on screen before the older page is asked for; the first change of the row count
// after that puts that row back at the top, and until the rows around it have settled their
// heights (or the user scrolls, or 500 ms pass) the row's bottom edge is put back after every
// change of the content. The bottom edge is what stays put: a row that stops being the first
// loses the first row's spacing above its content, so its top edge would move the text.
//
// The view reports the list's geometry and carries out the two requests (position a row at the
// top; put the anchored row back); every rule of when and where lives here. The waits run on
// the event loop: "after this change" is a zero timer, as the list finishes its own pass first.

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class TranscriptAnchor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The list's row count, bound by the view.
    Q_PROPERTY(int rowCount READ rowCount WRITE setRowCount NOTIFY rowCountChanged)
    // An older page is being loaded, bound by the view.
    Q_PROPERTY(bool loadingOlder READ loadingOlder WRITE setLoadingOlder NOTIFY loadingOlderChanged)
    // The row held for the older page to come; -1 when none is.
    Q_PROPERTY(int heldIndex READ heldIndex NOTIFY anchorChanged)
    // The restored row kept in place while its neighbours settle; -1 when none is.
    Q_PROPERTY(int anchoredIndex READ anchoredIndex NOTIFY anchorChanged)
public:
    explicit TranscriptAnchor(QObject* parent = nullptr);

    int rowCount() const { return m_rowCount; }
    void setRowCount(int count);
    bool loadingOlder() const { return m_loadingOlder; }
    void setLoadingOlder(bool loading);
    int heldIndex() const { return m_heldIndex; }
    int anchoredIndex() const { return m_anchoredIndex; }

    // Holds the row `index` whose bottom edge is at `rowBottom` while the list shows `contentY`;
    // nothing for a negative index. What an earlier hold still had pending is dropped: the rows
    // on screen now are the reader's place.
    Q_INVOKABLE void hold(int index, qreal rowBottom, qreal contentY);
    // The model's row count changed: the anchored row lets go, and a held row is restored after
    // the list has taken the change in.
    Q_INVOKABLE void rowsChanged();
    // The user started to scroll: the anchored row lets go.
    Q_INVOKABLE void userMoved();
    // The content's height or origin moved: the anchored row is put back after the change.
    Q_INVOKABLE void contentMoved();
    // Where the list must show to put the anchored row's bottom edge back, given where that
    // edge is now; NaN while it is within half a pixel of its place.
    Q_INVOKABLE qreal keptContentY(qreal rowBottom, qreal contentY) const;

    // The row the held row has become once `count` rows show, the rows having arrived above
    // it; -1 when it is gone (fewer rows than it needs).
    static int restoredIndex(int heldIndex, int heldCount, int count);

    // How long a restored row is kept in place at most.
    static constexpr int kAnchorMs = 500;

Q_SIGNALS:
    void rowCountChanged();
    void loadingOlderChanged();
    void anchorChanged();
    // Put row `index` at the top of the list (ListView.Beginning).
    void positionRequested(int index);
    // Put the anchored row back: lay the list out, read the row's bottom edge and apply
    // keptContentY.
    void keepRequested();

private:
    void restore();
    void setAnchored(int index);

    int m_rowCount = 0;
    bool m_loadingOlder = false;
    int m_heldIndex = -1;
    int m_heldCount = 0;
    qreal m_heldOffset = 0;
    int m_anchoredIndex = -1;
    QTimer m_restoreTimer;
    QTimer m_releaseTimer;
    QTimer m_keepTimer;
    QTimer m_anchorTimer;
};
