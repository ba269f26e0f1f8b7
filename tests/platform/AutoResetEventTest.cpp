/*
 * Tests AutoResetEvent's one-shot signal: Set marks the event once however often it is called, and
 * the next Poll, Wait or WaitFor takes the signal and clears it, also across threads.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/AutoResetEvent.h"

TEST(AutoResetEvent, OneSetIsTakenByOnePollOrWait) {
    AutoResetEvent event;
    EXPECT_FALSE(event.Poll());
    event.Set();
    event.Set();  // a second Set before anyone takes it is not counted
    EXPECT_TRUE(event.Poll());
    EXPECT_FALSE(event.Poll());

    event.Set();
    event.Wait();
    EXPECT_FALSE(event.Poll());
    EXPECT_FALSE(event.WaitFor(std::chrono::milliseconds(0)));
}

TEST(AutoResetEvent, WakesAWaiterOnAnotherThread) {
    AutoResetEvent request;
    AutoResetEvent answer;
    std::thread worker([&] {
        request.Wait();
        answer.Set();
    });
    request.Set();
    EXPECT_TRUE(answer.WaitFor(std::chrono::minutes(1)));
    worker.join();
    // The worker's Wait consumed the request, so nothing is left to poll.
    EXPECT_FALSE(request.Poll());
}
