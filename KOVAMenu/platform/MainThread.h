#pragma once
#include <QObject>
#include <functional>

namespace kova {

// Queues fn on the main thread (never waits for it). With a context, fn is dropped when the
// context has gone by the time it would run.
void runOnMain(std::function<void()> fn, QObject* context = nullptr);
bool isMainThread();
// Runs fn on a background thread of the shared pool.
void runInBackground(std::function<void()> fn);

} // namespace kova
