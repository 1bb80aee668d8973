#pragma once

// The toasts a queue holds (a test root's own), oldest first, each as "variant|title|message" (variant
// one of success, error, info, warning): what a test compares the toasts it expects with.

#include "app/toast_queue.h"

#include <QStringList>

inline QStringList toastLines(const ToastQueue& q)
{
    static const char* names[] = {"success", "error", "info", "warning"};
    QStringList out;
    for (int row = 0; row < q.rowCount(); ++row) {
        const QModelIndex at = q.index(row);
        out << QString::fromLatin1(names[q.data(at, ToastQueue::VariantRole).toInt() & 3]) + QLatin1Char('|')
                + q.data(at, ToastQueue::TitleRole).toString() + QLatin1Char('|')
                + q.data(at, ToastQueue::MessageRole).toString();
    }
    return out;
}
