// SPDX-License-Identifier: MIT
// Measuring main-thread stalls in the benchmarks: a timer on the main thread beats every few
// milliseconds, and the intervals between its beats say how long the thread was away from its
// event loop. Clocks in milliseconds; helpers to wait on the event loop and summarise runs.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <time.h>
#include <vector>

inline double monotonicMs()
{
    timespec time{};
    ::clock_gettime(CLOCK_MONOTONIC, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

// The calling thread's own processor time.
inline double threadCpuMs()
{
    timespec time{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Runs the event loop until `done` holds, at most `timeoutMs`. Gives false on timeout.
inline bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// Records every interval between beats of a timer every `intervalMs` on the calling (main)
// thread, with the thread's own processor time within it. An interval well above `intervalMs`
// is a stall; processor time far below the stall means the thread was waiting (for a
// processor on a busy machine, or a lock), not working.
class Heartbeat
{
public:
    explicit Heartbeat(int intervalMs)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(intervalMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { beat(); });
    }

    void start()
    {
        m_gaps.clear();
        m_cpu.clear();
        m_lastMs = monotonicMs();
        m_lastCpuMs = threadCpuMs();
        m_timer.start();
    }
    void beat()
    {
        const double now = monotonicMs();
        const double cpu = threadCpuMs();
        m_gaps.push_back(now - m_lastMs);
        m_cpu.push_back(cpu - m_lastCpuMs);
        m_lastMs = now;
        m_lastCpuMs = cpu;
    }
    // Stops beating; gives the longest interval, counting the one still open.
    double stop()
    {
        beat();
        m_timer.stop();
        return longestGapMs();
    }

    const std::vector<double> &gaps() const { return m_gaps; }
    size_t longest() const
    {
        return size_t(std::max_element(m_gaps.begin(), m_gaps.end()) - m_gaps.begin());
    }
    double longestGapMs() const { return m_gaps.empty() ? 0 : m_gaps[longest()]; }
    double longestGapCpuMs() const { return m_gaps.empty() ? 0 : m_cpu[longest()]; }
    // Stalls: intervals beyond `ms`, with how many of those the thread spent mostly working.
    int countAbove(double ms) const
    {
        return int(std::count_if(m_gaps.begin(), m_gaps.end(), [ms](double gap) { return gap > ms; }));
    }
    int busyCountAbove(double ms) const
    {
        int count = 0;
        for (size_t i = 0; i < m_gaps.size(); ++i)
            count += m_gaps[i] > ms && m_cpu[i] > ms;
        return count;
    }

private:
    QTimer m_timer;
    double m_lastMs = 0;
    double m_lastCpuMs = 0;
    std::vector<double> m_gaps;
    std::vector<double> m_cpu;
};
