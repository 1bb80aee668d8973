#pragma once

#include <QFont>
#include <QList>
#include <QTimer>

// Makes the font engines of the given fonts ahead of the text that will use them, one font
// per turn of the event loop, so that nothing waits on it. Qt keeps each engine in this
// thread's font cache, where the first layout with an equal font then finds it; making one
// costs about a millisecond (fontconfig's match, the font file's face, the shaper's plan).
class FontWarmup {
public:
    explicit FontWarmup(QList<QFont> fonts);

    // Goes on from the next font not made yet; returns at once.
    void start();
    void stop();
    int warmed() const { return int(m_next); }
    bool finished() const { return m_next >= m_fonts.size(); }

private:
    void step();
    QList<QFont> m_fonts;
    qsizetype m_next = 0;
    QTimer m_timer;
};
