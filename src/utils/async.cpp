/*
 * Holds the non-template coroutine helpers: logging the failure of a detached task, putting an
 * exception into words, and the time limit for a task without a value.
 */
#include "utils/async.h"

#include <QDebug>

namespace {
// Both parameters are taken by value so that they live in the coroutine's frame after detach has
// returned.
QCoro::Task<void> guarded(QCoro::Task<void> task, QString context)
{
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        qWarning().noquote() << context << "failed:" << e.what();
    } catch (...) {
        qWarning().noquote() << context << "failed with an unknown error";
    }
}
} // namespace

void detach(QCoro::Task<void> task, QString context)
{
    // The guarded coroutine starts at once and owns the task; its own Task handle may go.
    guarded(std::move(task), std::move(context));
}

QString describeException(const std::exception_ptr& error)
{
    try {
        // The pointer must not be null; rethrowing is how the exception's type is found.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

QCoro::Task<bool> withTimeLimit(QCoro::Task<void> task, Clock& clock, std::chrono::milliseconds limit)
{
    auto race = async_detail::startTimeLimitRace(std::move(task), clock, limit);
    // Does not suspend if the task ended while being started. The local race keeps the awaiter's
    // raw pointer valid.
    co_await async_detail::TimeLimitRace<std::monostate>::Awaiter{race.get()};
    if (race->error) std::rethrow_exception(race->error);
    co_return !race->timedOut;
}
