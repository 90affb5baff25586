#include "engine/physics/ContactTracker.h"

#include <algorithm>

namespace zorvel
{
void ContactTracker::update(std::vector<Touch>& touches, std::vector<Event>& out)
{
    std::stable_sort(touches.begin(), touches.end(),
                     [](const Touch& l, const Touch& r) { return l.a != r.a ? l.a < r.a : l.b < r.b; });
    m_next.clear();
    std::size_t prev = 0;
    const auto before = [](std::uint64_t a1, std::uint64_t b1, std::uint64_t a2, std::uint64_t b2)
    { return a1 != a2 ? a1 < a2 : b1 < b2; };
    std::size_t i = 0;
    while (i < touches.size())
    {
        std::size_t j = i + 1;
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
        out.push_back({phase, a, b, trigger, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j - i)});
        m_next.push_back({a, b, trigger});
        i = j;
    }
    for (; prev < m_pairs.size(); ++prev)
        out.push_back({Phase::Exit, m_pairs[prev].a, m_pairs[prev].b, m_pairs[prev].trigger, 0, 0});
    m_pairs.swap(m_next);
}

void ContactTracker::forget(std::uint64_t id)
{
    m_pairs.erase(
        std::remove_if(m_pairs.begin(), m_pairs.end(), [id](const Pair& p) { return p.a == id || p.b == id; }),
        m_pairs.end());
}
} // namespace zorvel
