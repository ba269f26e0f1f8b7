#pragma once

#include <utility>

#include <QCoreApplication>
#include <QThread>

// Runs f on the user-interface thread and gives its result. From a worker the call blocks that
// worker alone until the user-interface thread has run f; that thread must be pumping events
// (every wait of ours for a worker does).
template <class F>
auto OnUiThread(F f) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return f();
    using Result = decltype(f());
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(app, std::move(f), Qt::BlockingQueuedConnection);
    } else {
        Result result{};
        QMetaObject::invokeMethod(app, std::move(f), Qt::BlockingQueuedConnection, &result);
        return result;
    }
}
