/*
 * Compares this step's touching pairs with the last step's in one walk over two sorted lists and
 * emits enter, stay and exit events. update() sorts the touches, folds the touches of a pair into
 * one event, and collects the pairs in m_next, which then takes the place of m_pairs. The walk
 * depends on both lists being sorted by (a, b); forget() keeps that order when it removes pairs.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

namespace zorvel
{
void ContactTracker::sortTouches(std::vector<Touch>& touches)
{
    // A stable sort without the heap: std::stable_sort asks for a temporary buffer at every call,
    // and this runs every step. Bottom-up merges between the list and a kept buffer of its size.
    const auto less = [](const Touch& l, const Touch& r) { return l.a != r.a ? l.a < r.a : l.b < r.b; };
    const std::size_t n = touches.size();
    constexpr std::size_t kRun = 16; // runs this short are sorted in place first
    for (std::size_t lo = 0; lo < n; lo += kRun)
    {
        const std::size_t hi = std::min(n, lo + kRun);
        for (std::size_t i = lo + 1; i < hi; ++i)
        {
            const Touch t = touches[i];
            std::size_t j = i;
            // The strict comparison stops at an equal pair, which is what keeps touches of the
            // same pair in their original order.
            for (; j > lo && less(t, touches[j - 1]); --j)
                touches[j] = touches[j - 1];
            touches[j] = t;
        }
    }
    if (n <= kRun)
        return;
    m_sortBuffer.resize(n);
    Touch* from = touches.data();
    Touch* to = m_sortBuffer.data();
    // With 40 touches the runs are 16, 16 and 8. Width 16 merges them into 32 and 8, and width 32
    // into 40.
    for (std::size_t width = kRun; width < n; width *= 2)
    {
        for (std::size_t lo = 0; lo < n; lo += 2 * width)
        {
            const std::size_t mid = std::min(n, lo + width);
            const std::size_t hi = std::min(n, lo + 2 * width);
            std::merge(from + lo, from + mid, from + mid, from + hi, to + lo, less);
        }
        std::swap(from, to);
    }
    // An odd number of passes leaves the result in the buffer: 20 touches take one pass and are
    // copied back, 40 take two and are not.
    if (from != touches.data())
        std::copy(from, from + n, touches.data());
}

void ContactTracker::update(std::vector<Touch>& touches, std::vector<Event>& out)
{
    sortTouches(touches);
    m_next.clear();
    std::size_t prev = 0;
    const auto before = [](std::uint64_t a1, std::uint64_t b1, std::uint64_t a2, std::uint64_t b2)
    { return a1 != a2 ? a1 < a2 : b1 < b2; };
    std::size_t i = 0;
    while (i < touches.size())
    {
        std::size_t j = i + 1;
        // One trigger touch marks the whole pair as a trigger.
        bool trigger = touches[i].trigger;
        while (j < touches.size() && touches[j].a == touches[i].a && touches[j].b == touches[i].b)
            trigger = trigger || touches[j++].trigger;
        const std::uint64_t a = touches[i].a;
        const std::uint64_t b = touches[i].b;
        // Pairs of the last step that sort before this one are over.
        while (prev < m_pairs.size() && before(m_pairs[prev].a, m_pairs[prev].b, a, b))
        {
            out.push_back({Phase::Exit, m_pairs[prev].a, m_pairs[prev].b, m_pairs[prev].trigger, 0, 0});
            ++prev;
        }
        Phase phase = Phase::Enter;
        if (prev < m_pairs.size() && m_pairs[prev].a == a && m_pairs[prev].b == b)
        {
            phase = Phase::Stay;
            ++prev;
        }
        // Touches (1,2), (1,2), (3,4) give first 0 with count 2, then first 2 with count 1.
        out.push_back({phase, a, b, trigger, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j - i)});
        m_next.push_back({a, b, trigger});
        i = j;
    }
    // What is left sorts after the last touch, so it has ended too; with no touches, this ends the
    // whole list.
    for (; prev < m_pairs.size(); ++prev)
        out.push_back({Phase::Exit, m_pairs[prev].a, m_pairs[prev].b, m_pairs[prev].trigger, 0, 0});
    m_pairs.swap(m_next);
}

void ContactTracker::reserve(std::size_t pairs)
{
    m_pairs.reserve(pairs);
    m_next.reserve(pairs);
    m_sortBuffer.reserve(pairs);
}

void ContactTracker::forget(std::uint64_t id)
{
    m_pairs.erase(
        std::remove_if(m_pairs.begin(), m_pairs.end(), [id](const Pair& p) { return p.a == id || p.b == id; }),
        m_pairs.end());
}
} // namespace zorvel
