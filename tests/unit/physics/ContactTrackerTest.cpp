// Enter, stay and exit from the pairs touching after each step.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/ContactTracker.h"

using namespace zorvel;

namespace
{
using Phase = ContactTracker::Phase;

/// "E 1-2", "S 1-2", "X 1-2" for each event, in order.
std::vector<std::string> run(ContactTracker& t, std::vector<ContactTracker::Touch> touches)
{
    // update reorders the touches it is given, so they are taken by value and the caller's list
    // stays as written.
    std::vector<ContactTracker::Event> events;
    t.update(touches, events);
    std::vector<std::string> out;
    for (const auto& e : events)
    {
        const char* p = e.phase == Phase::Enter ? "E" : e.phase == Phase::Stay ? "S" : "X";
        // An exit has no touches in this step, so its text carries no count.
        out.push_back(std::string(p) + " " + std::to_string(e.a) + "-" + std::to_string(e.b) +
                      (e.phase == Phase::Exit ? "" : " x" + std::to_string(e.count)));
    }
    return out;
}

ContactTracker::Touch touch(std::uint64_t a, std::uint64_t b, std::uint32_t user = 0)
{
    return {a, b, false, user};
}
} // namespace

TEST(ContactTracker, pairs_enter_stay_and_exit_once_each_in_pair_order)
{
    ContactTracker t;
    struct Step
    {
        std::vector<ContactTracker::Touch> touching;
        std::vector<std::string> expected;
    };
    // Phases are mixed in one list ordered by pair: in the fourth step 1-2 ends, 2-5 begins and
    // 3-9 stays, and they come out in that order. A repeated touch raises the count without a
    // second event. The second empty step is silent because the exits were already given, and 1-2
    // then enters afresh.
    const std::vector<Step> script = {
        {{}, {}},
        {{touch(3, 9), touch(1, 2)}, {"E 1-2 x1", "E 3-9 x1"}},
        {{touch(1, 2), touch(3, 9), touch(1, 2)}, {"S 1-2 x2", "S 3-9 x1"}}, // two manifolds of one pair
        {{touch(3, 9), touch(2, 5)}, {"X 1-2", "E 2-5 x1", "S 3-9 x1"}},
        {{}, {"X 2-5", "X 3-9"}},
        {{}, {}},
        {{touch(1, 2)}, {"E 1-2 x1"}},
    };
    for (std::size_t i = 0; i < script.size(); ++i)
        EXPECT_EQ(run(t, script[i].touching), script[i].expected) << "step " << i;
}

TEST(ContactTracker, the_touches_of_a_pair_sit_together_after_update_for_merging_their_contacts)
{
    ContactTracker t;
    // Sorted, the users read 11, 10, 12: pair 1-2 takes index 0, and pair 4-7 has first = 1 and
    // count = 2, which leads to 10 and 12.
    std::vector<ContactTracker::Touch> touches = {touch(4, 7, 10), touch(1, 2, 11), touch(4, 7, 12)};
    std::vector<ContactTracker::Event> events;
    t.update(touches, events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].a, 4u);
    ASSERT_EQ(events[1].count, 2u);
    EXPECT_EQ(touches[events[1].first].user, 10u); // stable: the order they were found in
    EXPECT_EQ(touches[events[1].first + 1].user, 12u);
}

TEST(ContactTracker, a_crowd_of_touches_sorts_by_pair_and_keeps_each_pairs_touches_in_their_order)
{
    // Sizes round the sort's run length and its merge widths, a pair's touches spread far apart.
    for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 33u, 100u, 257u, 1000u})
    {
        // Seeded with the size, so a failing size fails again on the next run.
        std::mt19937 rng(static_cast<std::uint32_t>(n));
        std::vector<ContactTracker::Touch> touches;
        // At most 12 * 5 = 60 different pairs, so the larger sizes hold many touches of each. The
        // index goes in as user, which makes a swap within a pair visible.
        for (std::size_t i = 0; i < n; ++i)
            touches.push_back(touch(rng() % 12, 100 + rng() % 5, static_cast<std::uint32_t>(i)));
        // Copied before update, which sorts its argument in place.
        std::vector<ContactTracker::Touch> expected = touches;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& l, const auto& r) { return l.a != r.a ? l.a < r.a : l.b < r.b; });
        ContactTracker t;
        std::vector<ContactTracker::Event> events;
        t.update(touches, events);
        ASSERT_EQ(touches.size(), expected.size());
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_TRUE(touches[i].a == expected[i].a && touches[i].b == expected[i].b &&
                        touches[i].user == expected[i].user)
                << n << " touches, at " << i;
        // The counts must add up to n; a pair split badly or a touch left out of its event would
        // change the sum.
        std::size_t covered = 0;
        for (const auto& e : events)
            covered += e.count;
        EXPECT_EQ(covered, n) << "every touch belongs to one pair's event";
    }
}

TEST(ContactTracker, a_forgotten_collider_leaves_without_exit_and_comes_back_with_an_enter)
{
    ContactTracker t;
    run(t, {touch(1, 2), touch(2, 3), touch(4, 5)});
    // Both pairs containing 2 go, whichever side it is on, which leaves only 4-5.
    t.forget(2);
    EXPECT_EQ(t.pairCount(), 1u);
    EXPECT_EQ(run(t, {touch(4, 5)}), (std::vector<std::string>{"S 4-5 x1"}));
    // 1-2 returns as an enter, since forgetting removed its history along with the pair.
    EXPECT_EQ(run(t, {touch(1, 2), touch(4, 5)}), (std::vector<std::string>{"E 1-2 x1", "S 4-5 x1"}));
    t.clear();
    // Without the clear this empty step would give exits for 1-2 and 4-5.
    EXPECT_EQ(run(t, {}), std::vector<std::string>{});
}
