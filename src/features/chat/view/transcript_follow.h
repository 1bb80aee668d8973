#pragma once

// When the chat view follows the end of its transcript.
//
// The view reports the list's geometry at every change; these rules, in plain numbers, decide
// whether the end is followed after the frame, and when the user's distance from the end may be
// read. While the user is at the end, the end stays in view as it grows or moves: the reply while
// it streams, and what comes after the turn (the reply's cards and footer, an error row, the room
// the composer takes for the suggestions). A user who scrolled up, who drags the list, or whose
// rows on screen are held while older rows arrive above stays where they are.
//
// A jump lays out the rows where it lands, which changes the content's height, before the list
// reports the new position: until then the user seems to be where they were. So a move up by
// more than the slack since the last report takes the user away from the end, whatever the
// estimate of the end says meanwhile, and calls off a follow that was due.

#include <QtGlobal>

#include <algorithm>
#include <optional>

// The transcript list's geometry, as the view reports it.
struct TranscriptScroll {
    qreal contentY = 0;
    qreal originY = 0; // the content starts here; it moves as rows above the view settle their heights
    qreal contentHeight = 0;
    qreal topMargin = 0;
    qreal bottomMargin = 0; // the room kept below the last row (where a floating composer sits)
    qreal height = 0;
    bool laidOut = false;   // the list is shown and has rows
    bool moving = false;    // the user drags or flicks it
    bool holdsRows = false; // the rows on screen are held while older rows arrive above

    // Where the list shows its end, with the room kept below it.
    qreal endY() const { return originY + contentHeight + bottomMargin - height; }
    qreal distanceFromEnd() const { return std::max<qreal>(0, endY() - contentY); }
    qreal offsetFromTop() const { return contentY - originY + topMargin; }
};

// The user's place as read from the list: how far the view's end is from the list's.
struct TranscriptPlaceRead {
    qreal distanceFromEnd = 0;
    qreal contentExtent = 0;
    bool laidOut = false;
};

class TranscriptFollow {
public:
    explicit TranscriptFollow(qreal slack) : m_slack(slack) {}

    // Whether a read place is away from the end (the jump to the end is offered).
    static bool isAway(const TranscriptPlaceRead& place, qreal slack)
    {
        return place.laidOut && place.contentExtent > 0 && place.distanceFromEnd > slack;
    }

    // The content grew, shrank or moved (its height, origin or bottom margin). The end is due to
    // be followed after the frame unless the user is away from it, drags, has just moved up
    // by more than the slack, or rows are held. `awayFromEnd`: the last read said so.
    void contentMoved(const TranscriptScroll& now, bool awayFromEnd)
    {
        m_now = now;
        if (!awayFromEnd && !now.moving && !leavesEnd() && !now.holdsRows) m_followDue = true;
    }
    // The list's position changed: a move up by more than the slack calls off a due follow. Gives
    // the place to read now, or nothing while a follow is due (it puts the user back at the end,
    // so the content that grew below does not count as the user having scrolled up).
    std::optional<TranscriptPlaceRead> positionMoved(const TranscriptScroll& now)
    {
        m_now = now;
        if (leavesEnd()) m_followDue = false;
        m_reportedY = now.contentY;
        return read();
    }
    // Any other change of the geometry (its height, rows held, dragging, shown).
    void update(const TranscriptScroll& now) { m_now = now; }

    bool followDue() const { return m_followDue; }
    // The frame after a change has come: true when the view is to show its end now (no rows are
    // held by then). The due follow is spent either way.
    bool follow()
    {
        if (!m_followDue) return false;
        m_followDue = false;
        return !m_now.holdsRows;
    }
    // The place to read now; nothing while a follow is due.
    std::optional<TranscriptPlaceRead> read() const
    {
        if (m_followDue) return std::nullopt;
        return TranscriptPlaceRead{m_now.distanceFromEnd(), m_now.contentHeight, m_now.laidOut};
    }
    const TranscriptScroll& scroll() const { return m_now; }

private:
    bool leavesEnd() const { return m_now.contentY < m_reportedY - m_slack; }

    qreal m_slack;
    TranscriptScroll m_now;
    qreal m_reportedY = 0; // the position at the last report of a move
    bool m_followDue = false;
};
