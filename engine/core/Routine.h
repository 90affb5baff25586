#pragma once
#include <coroutine>
#include <exception>
#include <functional>

#include "engine/core/Pool.h"

namespace zorvel
{
/// A timed routine: a coroutine that waits in game time. Write it as a member returning Routine
/// and `co_await wait(2.0f)`; start it with Component::startRoutine. The routine belongs to its
/// component: it stops when the component is destroyed or its object is deactivated.
class Routine
{
public:
    enum class WaitKind
    {
        None,      ///< resume next frame
        GameTime,  ///< resume once game time reaches resumeAt
        RealTime,  ///< resume once unscaled time reaches resumeAt
        Condition, ///< resume once the predicate holds (checked each frame)
    };

    struct promise_type
    {
        WaitKind kind = WaitKind::None;
        double delay = 0.0;
        std::function<bool()> until;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        // A routine's frame is made at every start; components start them all the time.
        static void* operator new(std::size_t n) { return pool::allocate(n); }
        static void operator delete(void* p, std::size_t n) noexcept { pool::release(p, n); }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : m_h(h) {}
    Routine(Routine&& o) noexcept : m_h(o.m_h) { o.m_h = {}; }
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o)
        {
            reset();
            m_h = o.m_h;
            o.m_h = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(m_h); }
    bool done() const { return !m_h || m_h.done(); }
    /// Runs the routine to its next wait; false once it has finished.
    bool resume()
    {
        if (done())
            return false;
        m_h.promise().kind = WaitKind::None;
        m_h.resume();
        return !m_h.done();
    }
    const promise_type& promise() const { return m_h.promise(); }
    void reset()
    {
        if (m_h)
            m_h.destroy();
        m_h = {};
    }

private:
    std::coroutine_handle<promise_type> m_h;
};

/// `co_await wait(s)`: s seconds of game time (stands still at time scale 0, stretches in slow motion).
struct WaitSeconds
{
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept
    {
        h.promise().kind = Routine::WaitKind::GameTime;
        h.promise().delay = seconds;
    }
    void await_resume() const noexcept {}
};
/// `co_await waitRealtime(s)`: s seconds of real time.
struct WaitRealSeconds
{
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept
    {
        h.promise().kind = Routine::WaitKind::RealTime;
        h.promise().delay = seconds;
    }
    void await_resume() const noexcept {}
};
/// `co_await nextFrame()`: resume on the next frame.
struct WaitFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept
    {
        h.promise().kind = Routine::WaitKind::None;
    }
    void await_resume() const noexcept {}
};
/// `co_await waitUntil(pred)`: resume once pred() holds, checked every frame.
struct WaitUntil
{
    std::function<bool()> pred;
    bool await_ready() const { return pred(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h)
    {
        h.promise().kind = Routine::WaitKind::Condition;
        h.promise().until = std::move(pred);
    }
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(double seconds)
{
    return WaitSeconds{seconds};
}
inline WaitRealSeconds waitRealtime(double seconds)
{
    return WaitRealSeconds{seconds};
}
inline WaitFrame nextFrame()
{
    return {};
}
inline WaitUntil waitUntil(std::function<bool()> pred)
{
    return WaitUntil{std::move(pred)};
}
} // namespace zorvel
