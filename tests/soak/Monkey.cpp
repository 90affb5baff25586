// The monkey soak: a seeded player that plays the game headless with random stick, buttons, clicks
// on every button the screen offers, pause, resume and restart, over every level and every menu.
// It must end without a crash, a hang, a sanitizer report or a leak; whatever goes wrong prints the
// seed and the event it happened at, and `monkey --seed S --events N` plays the same run again.
//
// usage: zorvel_monkey [--seed S] [--events N] [--hang-seconds T] [--fault-at E]
// (--fault-at makes a deliberate memory fault at event E: the check that a failure names its place)
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/soak/SoakKit.h"

// The sanitizers call this before they end the process, so their report carries the seed too.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace
{
volatile std::uint32_t g_seed = 0;
volatile long g_event = -1;
volatile std::sig_atomic_t g_kind = 0;

/// Writes "monkey: <what> at seed S event E (KIND)" with async-signal-safe calls only.
void reportPlace(const char* what)
{
    char buf[256];
    int n = 0;
    auto put = [&](const char* s)
    {
        while (*s && n < static_cast<int>(sizeof buf) - 1)
            buf[n++] = *s++;
    };
    auto putNumber = [&](unsigned long v)
    {
        char digits[24];
        int d = 0;
        do
        {
            digits[d++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v && d < 24);
        while (d && n < static_cast<int>(sizeof buf) - 1)
            buf[n++] = digits[--d];
    };
    put("monkey: ");
    put(what);
    put(" at seed ");
    putNumber(g_seed);
    put(" event ");
    putNumber(g_event < 0 ? 0ul : static_cast<unsigned long>(g_event));
    put(" (");
    put(zorvel::soak::kindName(static_cast<zorvel::soak::EventKind>(g_kind)));
    put(")\n");
    (void)!write(2, buf, static_cast<std::size_t>(n));
}

void onDeath()
{
    reportPlace("sanitizer report");
}

void onSignal(int sig)
{
    reportPlace(sig == SIGALRM ? "hang (no event finished in time)" : "crash");
    if (sig == SIGALRM)
        _exit(3);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

/// A read of freed memory: AddressSanitizer reports it; without the sanitizers the abort stands in.
void deliberateFault()
{
    volatile int* p = new int(7);
    delete p;
// The read after the free is the point: the sanitizers must catch it and the monkey name its place.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
    if (!__sanitizer_set_death_callback)
    {
        // Without the sanitizers there is nothing to catch the read: name the place and stop, as a
        // report would, without the abort that the test runner takes for a crash of its own.
        reportPlace("crash");
        _exit(1);
    }
    std::printf("monkey: freed memory still reads %d\n", *p);
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif
}

bool number(const char* s, unsigned long& out)
{
    char* end = nullptr;
    out = std::strtoul(s, &end, 10);
    return end && end != s && !*end;
}
} // namespace

int main(int argc, char** argv)
{
    unsigned long seed = 1, events = 5000, hangSeconds = 120, faultAt = 0;
    bool fault = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        unsigned long* out = a == "--seed"           ? &seed
                             : a == "--events"       ? &events
                             : a == "--hang-seconds" ? &hangSeconds
                             : a == "--fault-at"     ? &faultAt
                                                     : nullptr;
        fault = fault || a == "--fault-at";
        if (!out || i + 1 >= argc || !number(argv[++i], *out))
        {
            std::fprintf(stderr, "usage: %s [--seed S] [--events N] [--hang-seconds T] [--fault-at E]\n", argv[0]);
            return 2;
        }
    }
    g_seed = static_cast<std::uint32_t>(seed);
    std::printf("monkey: seed %lu, %lu events\n", seed, events);
    std::fflush(stdout);
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(onDeath);
    std::signal(SIGALRM, onSignal);
    // Under AddressSanitizer these stay with the sanitizer, which reports through the death callback.
    if (!__sanitizer_set_death_callback)
    {
        std::signal(SIGSEGV, onSignal);
        std::signal(SIGABRT, onSignal);
        std::signal(SIGFPE, onSignal);
    }

    int rc = 0;
    {
        zorvel::soak::Game game;
        std::string err;
        if (!game.open(g_seed, err))
        {
            std::fprintf(stderr, "monkey: %s\n", err.c_str());
            return 2;
        }
        if (!zorvel::Scenes::get().loadNow("Main_Menu", err))
        {
            std::fprintf(stderr, "monkey: cannot load Main_Menu: %s\n", err.c_str());
            return 2;
        }
        zorvel::soak::Monkey monkey(g_seed);
        zorvel::soak::Player player;
        std::int64_t frames = 0;
        long kinds[static_cast<int>(zorvel::soak::EventKind::Count)] = {};
        for (unsigned long i = 0; i < events; ++i)
        {
            const zorvel::soak::Event e = monkey.next();
            g_event = static_cast<long>(i);
            g_kind = static_cast<int>(e.kind);
            alarm(static_cast<unsigned>(hangSeconds));
            if (fault && i == faultAt)
                deliberateFault();
            if (!player.play(e, err))
            {
                std::fprintf(stderr, "monkey: %s\n", err.c_str());
                reportPlace("failed");
                rc = 1;
                break;
            }
            frames += e.frames;
            ++kinds[static_cast<int>(e.kind)];
            if ((i + 1) % 100000 == 0)
            {
                std::printf("monkey: %lu events, %lld frames, scene %s\n", i + 1, static_cast<long long>(frames),
                            zorvel::Scenes::get().activeName().c_str());
                std::fflush(stdout);
            }
        }
        alarm(0);
        std::printf("monkey: %lld frames, %llu scene loads, %zu live objects and components at the end\n",
                    static_cast<long long>(frames), static_cast<unsigned long long>(zorvel::Scenes::get().loadCount()),
                    zorvel::SlotTable::liveCount());
        for (int k = 0; k < static_cast<int>(zorvel::soak::EventKind::Count); ++k)
            std::printf("  %-10s %ld\n", zorvel::soak::kindName(static_cast<zorvel::soak::EventKind>(k)), kinds[k]);
    }
    // Everything the game made is gone with the world: what remains now is a leak.
    if (rc == 0 && zorvel::SlotTable::liveCount() != 0)
    {
        std::fprintf(stderr, "monkey: %zu objects or components outlive the world\n", zorvel::SlotTable::liveCount());
        reportPlace("leak");
        rc = 1;
    }
    if (rc == 0)
        std::printf("monkey: ok\n");
    return rc;
}
