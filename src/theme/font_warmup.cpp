#include "theme/font_warmup.h"

#include <QTextLayout>

FontWarmup::FontWarmup(QList<QFont> fonts)
    : m_fonts(std::move(fonts))
{
    // A zero interval fires once per pass of the event loop, after what is already queued.
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { step(); });
}

void FontWarmup::start()
{
    if (!finished()) m_timer.start();
}

void FontWarmup::stop() { m_timer.stop(); }

void FontWarmup::step()
{
    // Laying out a line loads the engine for the Latin script and shapes with it.
    QTextLayout layout(QStringLiteral("Aa"), m_fonts.at(m_next++));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    if (finished()) m_timer.stop();
}
