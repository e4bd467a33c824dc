/*
 * Keeps only the newest request. Each request or drop bumps ticket_, and a request replaces the
 * waiting work and starts it if nothing runs. Work posts back to the UI thread tagged with the
 * ticket it started under, and runs there only if that ticket is still current. running_ and
 * pending_ change only on the UI thread; the worker reads only ticket_.
 */
#include "views/analysis/LatestWork.h"

#include "app/UiDispatch.h"

namespace tolvex {

LatestWork::LatestWork(QObject* owner) : QObject(owner), ui_(new UiTaskQueue(this)) {}

LatestWork::~LatestWork() {
  pending_.reset();
  pool_.waitForDone();  // what it posts dies with the queue, unrun
}

void LatestWork::requestErased(Erased work) {
  ++ticket_;
  pending_ = std::make_unique<Erased>(std::move(work));
  if (!running_) startNext();
}

void LatestWork::drop() {
  ++ticket_;
  pending_.reset();
}

void LatestWork::startNext() {
  if (!pending_) return;
  running_ = true;
  const uint64_t ticket = ticket_;
  // Shared, so the pool's lambda can be copied while the work stays a single instance.
  std::shared_ptr<Erased> work(pending_.release());
  pool_.start([this, ticket, work] {
    const Hooks hooks{[this, ticket](std::function<void()> early) {
                        ui_->post([this, ticket, early = std::move(early)] {
                          if (ticket == ticket_) early();
                        });
                      },
                      [this, ticket] { return ticket != ticket_; }};
    std::function<void()> deliver = (*work)(hooks);
    ui_->post([this, ticket, deliver = std::move(deliver)] {
      running_ = false;
      if (ticket == ticket_) deliver();
      if (!running_) startNext();  // `deliver` may have started the next request itself
    });
  });
}

}  // namespace tolvex
