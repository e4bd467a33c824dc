#include "app/BackgroundWork.h"

#include <QPointer>
#include <mutex>

namespace tolvex {

struct BackgroundWork::Shared {
  std::atomic<uint64_t> wantedFrom{1};  // the oldest ticket whose results are still wanted
  std::mutex mutex;
  std::shared_ptr<Request> waiting;  // the newest request, until a thread takes it
};

BackgroundWork::BackgroundWork(QObject* owner, Deliver deliver, WorkPool& pool)
    : QObject(owner),
      deliver_(deliver),
      pool_(pool),
      shared_(std::make_shared<Shared>()),
      queue_(new UiTaskQueue(this)) {}

BackgroundWork::BackgroundWork(QObject* owner, Deliver deliver, OwnThread)
    : QObject(owner),
      deliver_(deliver),
      ownPool_(std::make_unique<WorkPool>(1)),
      pool_(*ownPool_),
      shared_(std::make_shared<Shared>()),
      queue_(new UiTaskQueue(this)) {}

BackgroundWork::~BackgroundWork() {
  if (!ownPool_) return;
  drop();  // the running request may stop early; what it posts dies with the queue, unrun
  ownPool_->waitForDone();
}

WorkPool& BackgroundWork::screensPool() {
  static WorkPool pool;
  return pool;
}

void BackgroundWork::start(Erased work) {
  auto request = std::make_shared<Request>(Request{++issued_, std::move(work)});
  if (deliver_ == Deliver::every) {
    runOnPool(std::move(request));
    return;
  }
  shared_->wantedFrom = request->ticket;
  {
    std::lock_guard lock(shared_->mutex);
    const bool queued = shared_->waiting != nullptr;
    shared_->waiting = std::move(request);
    if (queued) return;  // the task still waiting for a thread takes this request instead
  }
  runOnPool(nullptr);
}

void BackgroundWork::runOnPool(std::shared_ptr<Request> own) {
  ++tasks_;
  // `this` is only reached from what the queue runs: the queue is this object's child, so whatever
  // it runs finds this object alive.
  pool_.start([this, shared = shared_, poster = queue_->poster(), own = std::move(own)]() mutable {
    if (!own) {
      std::lock_guard lock(shared->mutex);
      own = std::exchange(shared->waiting, nullptr);
    }
    if (!own) {  // dropped before a thread took it
      poster.post([this] { ended(0, {}); });
      return;
    }
    const uint64_t ticket = own->ticket;
    const Hooks hooks{[this, ticket, &poster](std::function<void()> early) {
                        poster.post([this, ticket, early = std::move(early)] {
                          if (wanted(ticket)) early();
                        });
                      },
                      [&shared, ticket] { return ticket < shared->wantedFrom; }};
    std::function<void()> deliver = own->work(hooks);
    poster.post([this, ticket, deliver = std::move(deliver)] { ended(ticket, deliver); });
  });
}

bool BackgroundWork::wanted(uint64_t ticket) const { return ticket >= shared_->wantedFrom; }

void BackgroundWork::ended(uint64_t ticket, const std::function<void()>& deliver) {
  --tasks_;
  if (deliver && wanted(ticket)) {
    QPointer<BackgroundWork> self(this);
    deliver();
    if (!self) return;  // the delivery closed the owner
  }
  if (tasks_ == 0) emit idle();
}

void BackgroundWork::drop() {
  shared_->wantedFrom = issued_ + 1;
  std::shared_ptr<Request> unwanted;  // let go of outside the lock
  std::lock_guard lock(shared_->mutex);
  unwanted.swap(shared_->waiting);
}

}  // namespace tolvex
