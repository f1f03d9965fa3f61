#pragma once
// The thread the link works on. The ports are bound, every exchange is made
// and the ports are released there (the system grants port access to one
// thread), while the window's thread goes on painting and showing progress.
// One piece of work at a time; no widget is touched there.

#include <QEventLoop>
#include <QObject>
#include <QThread>

#include <functional>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

namespace kaldor {

class LinkThread {
 public:
  LinkThread();
  // Ends the thread once the work in hand is done.
  ~LinkThread();
  LinkThread(const LinkThread&) = delete;
  LinkThread& operator=(const LinkThread&) = delete;

  // Runs work on the link's thread and returns what it returned (or throws
  // what it threw) once it has ended. Meanwhile the calling thread handles
  // its events: the window repaints, and what it lets through reaches it.
  template <typename Work>
  std::invoke_result_t<Work&> Run(Work work) {
    QEventLoop loop;
    auto value = Post([work = std::move(work), &loop]() mutable {
      // Said before the value is ready: once it is, loop may be gone.
      const Finally quit([&loop] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); });
      return work();
    });
    loop.exec();
    return value.get();  // the loop ends early when the application quits; the work does not
  }

  // The same without handling events meanwhile, for what must not wait on
  // the user (letting the link go as the window closes).
  template <typename Work>
  std::invoke_result_t<Work&> RunBlocking(Work work) {
    return Post(std::move(work)).get();
  }

 private:
  // Runs f at the end of the scope.
  template <typename F>
  struct Finally {
    explicit Finally(F f) : f_(std::move(f)) {}
    ~Finally() { f_(); }
    Finally(const Finally&) = delete;
    Finally& operator=(const Finally&) = delete;
    F f_;
  };

  // Starts work on the link's thread; its value or exception arrives in the
  // future. The task is the job's own, so that it outlives its last step.
  template <typename Work>
  std::future<std::invoke_result_t<Work&>> Post(Work work) {
    auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Work&>()>>(std::move(work));
    auto value = task->get_future();
    Start([task] { (*task)(); });
    return value;
  }
  void Start(std::function<void()> job);

  QThread thread_;
  QObject* context_;  // lives on thread_: what jobs are posted to
};

}  // namespace kaldor
