#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace servers {

// Runs a task on a thread of its own every `seconds` until destroyed.
class PeriodicTask {
public:
    PeriodicTask(int seconds, std::function<void()> task)
        : _thread([this, seconds, task = std::move(task)] {
              std::unique_lock<std::mutex> lock(_mutex);
              while (!_stopping.wait_for(lock, std::chrono::seconds(seconds),
                                         [this] { return _stop; })) {
                  lock.unlock();
                  task();
                  lock.lock();
              }
          }) {}
    ~PeriodicTask() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _stop = true;
        }
        _stopping.notify_all();
        _thread.join();
    }
    PeriodicTask(const PeriodicTask&) = delete;
    PeriodicTask& operator=(const PeriodicTask&) = delete;

private:
    std::mutex _mutex;
    std::condition_variable _stopping;
    bool _stop = false;
    std::thread _thread;  // last: it starts once the members it uses are made
};

}  // namespace servers
