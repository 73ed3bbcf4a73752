#pragma once

#include <algorithm>
#include <ctime>
#include <vector>

namespace tamwick::bench {

// Milliseconds on one of the system's clocks.
inline double Now(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

template <class Work>
double TimeOn(clockid_t clock, Work&& work) {
    const double start = Now(clock);
    work();
    return Now(clock) - start;
}

// Repeated measurements of one thing.
class Samples {
public:
    void Add(double value) { m_Values.insert(std::ranges::upper_bound(m_Values, value), value); }
    double Percentile(size_t percent) const { return m_Values.at((m_Values.size() - 1) * percent / 100); }
    double Median() const { return Percentile(50); }

private:
    std::vector<double> m_Values;  // in rising order
};

}  // namespace tamwick::bench
