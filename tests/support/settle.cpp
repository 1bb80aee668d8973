#include "support/settle.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QMetaEnum>
#include <QObject>

namespace {
// Counts what the loop delivers to the main thread's objects (an application event filter
// sees every event of those objects).
class DeliveryCounter final : public QObject {
public:
    int count = 0;
    QString last;

    // The receiver is named by its address alone: the filter also sees objects in the middle of
    // their destruction (a window's last events), where calling into them is undefined.
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        ++count;
        last = QStringLiteral("%1 to the object at 0x%2")
                   .arg(QString::fromLatin1(QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type())),
                        QString::number(reinterpret_cast<quintptr>(receiver), 16));
        return false;
    }
};
} // namespace

bool settle(int maxRounds)
{
    DeliveryCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    // Two quiet rounds in a row: the event loop takes one source kind per pass when several are
    // ready, so one pass that found nothing of one kind is not yet rest.
    int quiet = 0;
    int rounds = 0;
    while (quiet < 2 && rounds < maxRounds) {
        ++rounds;
        counter.count = 0;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        quiet = counter.count == 0 ? quiet + 1 : 0;
    }
    QCoreApplication::instance()->removeEventFilter(&counter);
    if (quiet < 2) {
        qWarning().noquote() << "settle(): the event loop was still busy after" << maxRounds << "rounds; the last"
                             << "round delivered" << counter.count << "events, the last of them" << counter.last;
        return false;
    }
    return true;
}
