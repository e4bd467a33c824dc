// Work handed off the UI thread and back: delivery on the UI thread, the newest request winning,
// early results, and what happens to work whose owner goes.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QThread>
#include <algorithm>
#include <mutex>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "app/BackgroundWork.h"
#include "support/qt/AppFixture.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

using Deliver = BackgroundWork::Deliver;

}  // namespace

TEST(BackgroundWork, EveryResultComesBackOnTheUiThreadAndIdleFollowsTheLast) {
  QObject owner;
  WorkPool pool(3);
  auto* work = new BackgroundWork(&owner, Deliver::every, pool);
  QSignalSpy idle(work, &BackgroundWork::idle);
  Gate gate;
  std::atomic<int> waiting = 0;
  std::vector<int> delivered;
  std::atomic<bool> offTheUiThread = true;
  QThread* const ui = QThread::currentThread();
  for (int i = 0; i < 3; ++i)
    work->run<int>(
        [&, i] {
          if (QThread::currentThread() == ui) offTheUiThread = false;
          ++waiting;
          gate.wait();
          return i;
        },
        [&, ui](int& value) {
          EXPECT_EQ(QThread::currentThread(), ui);
          delivered.push_back(value);
        });
  // All three run at once on the pool's three threads.
  waitOrFail([&] { return waiting == 3; }, "the three runs wait together");
  EXPECT_TRUE(work->busy());
  gate.open();
  waitOrFail([&] { return !work->busy(); }, "the runs end");
  std::sort(delivered.begin(), delivered.end());
  EXPECT_EQ(delivered, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(offTheUiThread.load());
  EXPECT_EQ(idle.count(), 1);
}

TEST(BackgroundWork, OnlyTheNewestRequestIsDeliveredAndWaitingOnesAreReplaced) {
  QObject owner;
  auto* work = new BackgroundWork(&owner, Deliver::newest, BackgroundWork::ownThread);
  Gate gate;
  std::vector<std::string> ran, delivered;
  std::mutex ranMutex;
  auto job = [&](std::string name, bool wait) {
    return std::function<std::string()>([&, name, wait] {
      if (wait) gate.wait();
      std::lock_guard lock(ranMutex);
      ran.push_back(name);
      return name;
    });
  };
  auto deliver = [&](std::string& name) { delivered.push_back(name); };

  work->run<std::string>(job("first", true), deliver);
  waitOrFail([&] { return gate.someoneWaiting(); }, "the first request runs");
  work->run<std::string>(job("second", false), deliver);  // waits, then is replaced
  work->run<std::string>(job("third", false), deliver);
  EXPECT_TRUE(work->busy());
  gate.open();
  waitOrFail([&] { return !work->busy(); }, "the requests end");
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
  EXPECT_EQ(delivered, std::vector<std::string>{"third"});

  // Dropped: the running request's result goes nowhere.
  work->run<std::string>(job("fourth", false), deliver);
  work->drop();
  waitOrFail([&] { return !work->busy(); }, "the dropped request ends");
  EXPECT_EQ(delivered, std::vector<std::string>{"third"});
}

// On a pool of several threads the newest request still wins when an older one ends after it.
TEST(BackgroundWork, AnOlderRequestEndingLastIsDroppedOnAPoolOfSeveralThreads) {
  QObject owner;
  WorkPool pool(2);
  auto* work = new BackgroundWork(&owner, Deliver::newest, pool);
  Gate gate;
  std::vector<int> delivered;
  work->run<int>(
      [&] {
        gate.wait();
        return 1;
      },
      [&](int& v) { delivered.push_back(v); });
  waitOrFail([&] { return gate.someoneWaiting(); }, "the older request runs");
  work->run<int>([] { return 2; }, [&](int& v) { delivered.push_back(v); });
  waitOrFail([&] { return !delivered.empty(); }, "the newer request delivers");
  EXPECT_TRUE(work->busy());  // the older one still runs
  gate.open();
  waitOrFail([&] { return !work->busy(); }, "the older request ends");
  EXPECT_EQ(delivered, std::vector<int>{2});
}

TEST(BackgroundWork, WorkInStepsShowsItsEarlyPartUnlessANewerRequestCame) {
  QObject owner;
  auto* work = new BackgroundWork(&owner, Deliver::newest, BackgroundWork::ownThread);
  using Steps = BackgroundWork::Steps<std::string>;
  std::vector<std::string> shown;
  auto early = [&](std::string& s) { shown.push_back("early " + s); };
  auto deliver = [&](std::string& s) { shown.push_back(s); };

  // Alone: the early part, then the result.
  work->runInSteps<std::string, std::string>(
      [](const Steps& steps) {
        steps.post("one");
        return std::string("one");
      },
      early, deliver);
  waitOrFail([&] { return !work->busy(); }, "the first request ends");
  EXPECT_EQ(shown, (std::vector<std::string>{"early one", "one"}));

  // A newer request while the first one runs: the first learns it is stale and neither of its parts
  // is shown, not even the one it posted before the newer request came.
  shown.clear();
  Gate posted, gate;
  std::atomic<bool> sawStale = false;
  work->runInSteps<std::string, std::string>(
      [&](const Steps& steps) {
        steps.post("two");
        posted.open();
        gate.wait();
        sawStale = steps.stale();
        return std::string("two");
      },
      early, deliver);
  // Waiting without running the event loop, so the early part stays queued until the newer request.
  posted.wait();
  while (!gate.someoneWaiting()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  work->runInSteps<std::string, std::string>(
      [](const Steps& steps) {
        EXPECT_FALSE(steps.stale());
        return std::string("three");
      },
      early, deliver);
  gate.open();
  waitOrFail([&] { return !work->busy(); }, "the newer request ends");
  EXPECT_TRUE(sawStale.load());
  EXPECT_EQ(shown, std::vector<std::string>{"three"});
}

// An owner going while its work runs: on a thread of the work's own it waits for the work; on a
// pool it does not (the work ends later). Either way nothing is delivered, and nothing is reached
// once the owner is gone (the address sanitizer build sees to the second).
TEST(BackgroundWork, NothingArrivesOnceTheOwnerIsGoneAndOnlyAThreadOfItsOwnIsWaitedFor) {
  for (const bool ownThread : {true, false}) {
    SCOPED_TRACE(ownThread ? "own thread" : "pool");
    WorkPool pool(1);
    std::atomic<int> delivered{0};
    std::atomic<bool> ended{false};
    Gate started;
    Gate release;
    {
      QObject owner;
      auto* work = ownThread ? new BackgroundWork(&owner, Deliver::every, BackgroundWork::ownThread)
                             : new BackgroundWork(&owner, Deliver::every, pool);
      work->run<std::string>(
          [&] {
            started.open();
            release.waitAtMost(10000);
            ended = true;
            return std::string(1000, 'x');
          },
          [&](std::string&) { ++delivered; });
      started.wait();
      // The owner's own thread is waited for: the work is let go first, so the wait ends.
      if (ownThread) release.open();
      auto progress = work->poster();
      progress.post([&] { ++delivered; });  // queued, never run: the owner goes first
    }
    EXPECT_EQ(ended.load(), ownThread) << "the owner waited for work on a pool, or not for its own thread";
    release.open();
    pool.waitForDone();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(delivered.load(), 0);
  }
}
