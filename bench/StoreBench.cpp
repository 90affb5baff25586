// Saved settings store costs against the frame budget: a changed write goes to disk at once, an
// unchanged write and a read must cost no more than a hash lookup because game code does both
// every frame.
#include "engine/store/Store.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// A store in a fresh directory on the same disk as the system temp dir, removed afterwards.
class BenchStore
{
public:
    BenchStore()
    {
        std::string pattern = (fs::temp_directory_path() / "zorvel-store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_dir = pattern;
        std::string error;
        m_store = zorvel::Store::open(m_dir, error);
        if (!m_store)
            std::fprintf(stderr, "cannot open the bench store: %s\n", error.c_str());
    }
    ~BenchStore()
    {
        m_store.reset();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    zorvel::Store* get() { return m_store.get(); }

private:
    fs::path m_dir;                         ///< the bench's own data dir
    std::unique_ptr<zorvel::Store> m_store; ///< null when the dir could not be opened
};

/// Times blocks of opsPerSample operations; the median of the per-operation averages shrugs off
/// the odd WAL checkpoint or preemption that would drag the mean.
class MedianTimer
{
public:
    explicit MedianTimer(int opsPerSample) : m_opsPerSample(opsPerSample) { m_samples.reserve(1 << 16); }

    /// Call once per operation, after it.
    void tick()
    {
        if (++m_count < m_opsPerSample)
            return;
        const Clock::time_point now = Clock::now();
        m_samples.push_back(std::chrono::duration<double, std::micro>(now - m_start).count() / m_count);
        m_count = 0;
        m_start = Clock::now();
    }

    void start() { m_start = Clock::now(); }

    void report(benchmark::State& state, double budgetMicroseconds)
    {
        if (m_samples.empty())
            return;
        std::nth_element(m_samples.begin(), m_samples.begin() + m_samples.size() / 2, m_samples.end());
        const double median = m_samples[m_samples.size() / 2];
        state.counters["median_us"] = median;
        state.counters["budget_us"] = budgetMicroseconds;
        char label[96];
        std::snprintf(label, sizeof label, "median %.3f us, budget %.3f us: %s", median, budgetMicroseconds,
                      median <= budgetMicroseconds ? "within budget" : "OVER BUDGET");
        state.SetLabel(label);
    }

private:
    int m_opsPerSample;            ///< operations per timed block; 1 for slow ones
    int m_count = 0;               ///< operations in the current block
    Clock::time_point m_start;     ///< start of the current block
    std::vector<double> m_samples; ///< per-operation microseconds, one per block
};

void BM_StoreChangedSetInt(benchmark::State& state)
{
    BenchStore bench;
    zorvel::Store* store = bench.get();
    if (!store)
    {
        state.SkipWithError("cannot open the store");
        return;
    }
    int value = 0;
    MedianTimer timer(1);
    timer.start();
    for (auto _ : state)
    {
        store->setInt("timeTM", ++value);
        timer.tick();
    }
    timer.report(state, 100.0);
}
BENCHMARK(BM_StoreChangedSetInt)->Unit(benchmark::kMicrosecond);

void BM_StoreUnchangedSetInt(benchmark::State& state)
{
    BenchStore bench;
    zorvel::Store* store = bench.get();
    if (!store)
    {
        state.SkipWithError("cannot open the store");
        return;
    }
    store->setInt("InventoryStoredToLoad", 1);
    const std::size_t writesBefore = store->diskWrites();
    MedianTimer timer(1000);
    timer.start();
    for (auto _ : state)
    {
        store->setInt("InventoryStoredToLoad", 1);
        timer.tick();
    }
    timer.report(state, 1.0);
    state.counters["disk_writes"] = static_cast<double>(store->diskWrites() - writesBefore);
}
BENCHMARK(BM_StoreUnchangedSetInt)->Unit(benchmark::kNanosecond);

void BM_StoreGetInt(benchmark::State& state)
{
    BenchStore bench;
    zorvel::Store* store = bench.get();
    if (!store)
    {
        state.SkipWithError("cannot open the store");
        return;
    }
    // About as many keys as the game keeps, so the lookup runs on a realistic table.
    std::vector<std::string> keys;
    for (int i = 0; i < 32; ++i)
    {
        keys.push_back("key" + std::to_string(i));
        store->setInt(keys.back(), i);
    }
    std::size_t next = 0;
    MedianTimer timer(1000);
    timer.start();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(store->getInt(keys[next]));
        next = (next + 1) % keys.size();
        timer.tick();
    }
    timer.report(state, 1.0);
}
BENCHMARK(BM_StoreGetInt)->Unit(benchmark::kNanosecond);
} // namespace
