// Background work where only the newest request counts.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "support/qt/AppFixture.h"
#include "views/analysis/LatestWork.h"

using namespace tolvex;
using namespace tolvex::test;

TEST(LatestWork, OnlyTheNewestRequestIsDeliveredAndWaitingOnesAreReplaced) {
  QObject owner;
  auto* work = new LatestWork(&owner);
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

  work->request<std::string>(job("first", true), deliver);
  ASSERT_TRUE(waitUntil([&] { return gate.someoneWaiting(); }));
  work->request<std::string>(job("second", false), deliver);  // waits, then is replaced
  work->request<std::string>(job("third", false), deliver);
  EXPECT_TRUE(work->busy());
  gate.open();
  ASSERT_TRUE(waitUntil([&] { return !work->busy(); }));
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
  EXPECT_EQ(delivered, std::vector<std::string>{"third"});

  // Dropped: the running request's result goes nowhere.
  work->request<std::string>(job("fourth", false), deliver);
  work->drop();
  ASSERT_TRUE(waitUntil([&] { return !work->busy(); }));
  EXPECT_EQ(delivered, std::vector<std::string>{"third"});
}

TEST(LatestWork, NothingArrivesOnceTheOwnerIsGone) {
  std::atomic<int> delivered{0};
  Gate gate;
  {
    QObject owner;
    auto* work = new LatestWork(&owner);
    work->request<int>(
        [&] {
          gate.wait();
          return 1;
        },
        [&](int&) { ++delivered; });
    ASSERT_TRUE(waitUntil([&] { return gate.someoneWaiting(); }));
    gate.open();  // the owner goes while the work may still be running: it is waited for
  }
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(delivered.load(), 0);
}

TEST(LatestWork, WorkInStepsShowsItsEarlyPartUnlessANewerRequestCame) {
  QObject owner;
  auto* work = new LatestWork(&owner);
  using Steps = LatestWork::Steps<std::string>;
  std::vector<std::string> shown;
  auto early = [&](std::string& s) { shown.push_back("early " + s); };
  auto deliver = [&](std::string& s) { shown.push_back(s); };

  // Alone: the early part, then the result.
  work->requestInSteps<std::string, std::string>(
      [](const Steps& steps) {
        steps.post("one");
        return std::string("one");
      },
      early, deliver);
  ASSERT_TRUE(waitUntil([&] { return !work->busy(); }));
  EXPECT_EQ(shown, (std::vector<std::string>{"early one", "one"}));

  // A newer request while the first one runs: the first learns it is stale and neither of its parts
  // is shown, not even the one it posted before the newer request came.
  shown.clear();
  Gate posted, gate;
  std::atomic<bool> sawStale = false;
  work->requestInSteps<std::string, std::string>(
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
  work->requestInSteps<std::string, std::string>(
      [](const Steps& steps) {
        EXPECT_FALSE(steps.stale());
        return std::string("three");
      },
      early, deliver);
  gate.open();
  ASSERT_TRUE(waitUntil([&] { return !work->busy(); }));
  EXPECT_TRUE(sawStale.load());
  EXPECT_EQ(shown, std::vector<std::string>{"three"});
}
