/*
 * Runs jobs one at a time, in posting order, on its own thread.
 */
#include "app/link_thread.h"

namespace kaldor {

LinkThread::LinkThread() : context_(new QObject) {
  thread_.setObjectName(QStringLiteral("kaldor link"));
  context_->moveToThread(&thread_);
  // Deferred deletion still runs after finished, so context_ dies on its thread.
  QObject::connect(&thread_, &QThread::finished, context_, &QObject::deleteLater);
  thread_.start();
}

LinkThread::~LinkThread() {
  thread_.quit();
  thread_.wait();
}

void LinkThread::Start(std::function<void()> job) {
  QMetaObject::invokeMethod(context_, std::move(job), Qt::QueuedConnection);
}

}  // namespace kaldor
