#pragma once
#include <cstdint>
#include <vector>

namespace zorvel
{
/// Turns the pairs of colliders touching after each step into enter, stay and exit events. Pairs are
/// named by the colliders' ids, so a pair stays the same pair however the simulation rebuilds its
/// own contact data. Bullet-free, so it can be tested on its own.
class ContactTracker
{
public:
    enum class Phase : std::uint8_t
    {
        Enter,
        Stay,
        Exit
    };

    /// One touching pair seen this step; the same pair may be listed more than once.
    struct Touch
    {
        std::uint64_t a = 0;    ///< the lower collider id
        std::uint64_t b = 0;    ///< the higher collider id
        bool trigger = false;   ///< either side is a trigger
        std::uint32_t user = 0; ///< the caller's index for its own data about this touch
    };

    struct Event
    {
        Phase phase = Phase::Enter;
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        bool trigger = false;
        std::uint32_t first = 0; ///< Enter/Stay: the pair's touches are touches[first, first + count) after update
        std::uint32_t count = 0; ///< 0 for Exit
    };

    /// Compares this step's touches with the last step's and appends the events, ordered by pair
    /// (lower id, then higher id). Sorts `touches` in place so that a pair's touches sit together.
    void update(std::vector<Touch>& touches, std::vector<Event>& out);

    /// The collider stopped taking part: its pairs are dropped without an exit event, so that it
    /// enters afresh if it comes back while still overlapping.
    void forget(std::uint64_t id);
    /// Room for this many touching pairs and touches a step before any list grows.
    void reserve(std::size_t pairs);
    /// Drops every pair (scene teardown).
    void clear() { m_pairs.clear(); }

    std::size_t pairCount() const { return m_pairs.size(); }

private:
    struct Pair
    {
        std::uint64_t a;
        std::uint64_t b;
        bool trigger;
    };
    /// Sorts by pair, keeping the order of a pair's touches (their contact points are in that order).
    void sortTouches(std::vector<Touch>& touches);

    std::vector<Pair> m_pairs;       ///< touching after the last step, sorted by (a, b)
    std::vector<Pair> m_next;        ///< reused buffer for the next list
    std::vector<Touch> m_sortBuffer; ///< reused buffer of the touch sort
};
} // namespace zorvel
