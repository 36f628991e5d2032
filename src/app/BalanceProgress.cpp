/*
 * Counts finished runs over the whole sweep and reports them on the error stream. For each level
 * the caller uses StartLevel, then RunDone per run, then LevelDone, with one Finish at the end. On
 * a terminal, Draw rewrites a single open line, and _drawn remembers that it still lacks its
 * newline.
 */
#include "app/BalanceProgress.h"

#include <cmath>
#include <ostream>

namespace roomfall {

BalanceProgress::BalanceProgress(std::ostream& err, bool terminal, int totalRuns)
    : _err(err), _terminal(terminal), _total(totalRuns), _start(std::chrono::steady_clock::now()) {
}

void BalanceProgress::StartLevel(int level, bool calibration) {
    _level = level;
    _calibration = calibration;
    if (_terminal) {
        Draw();
    }
}

void BalanceProgress::RunDone() {
    ++_done;
    if (_terminal) {
        Draw();
    }
}

void BalanceProgress::LevelDone(const std::string& note) {
    if (_terminal) {
        // Returns to the first column and erases the line, so no remains of the bar show behind
        // the note.
        _err << "\r\033[K";
    }
    _err << (_calibration ? "calibration level " : "level ") << _level << ": " << note << " (" << _done << '/'
         << _total << " runs, " << DurationText(ElapsedSeconds()) << ")\n";
    _drawn = false;
    if (_terminal) {
        Draw();
    }
}

void BalanceProgress::Finish() {
    // Without a terminal nothing is ever drawn, so no stray newline is written.
    if (_drawn) {
        _err << '\n';
        _drawn = false;
    }
}

void BalanceProgress::Draw() {
    constexpr int BarWidth = 30;
    // Integer division rounds down: 7 of 20 runs fill 10 of the 30 places. A total of 0 shows a
    // full bar.
    const int filled = _total > 0 ? _done * BarWidth / _total : BarWidth;
    const double elapsed = ElapsedSeconds();
    _err << "\r\033[K[" << std::string(filled, '#') << std::string(BarWidth - filled, '.') << "] " << _done
         << '/' << _total << (_calibration ? "  calibration level " : "  level ") << _level << "  elapsed "
         << DurationText(elapsed);
    if (_done > 0 && _done < _total) {
        // After 5 of 20 runs in 60 seconds, 12 seconds per run for the other 15 gives "3m00s".
        _err << "  ETA " << DurationText(elapsed / _done * (_total - _done));
    }
    _err << std::flush;
    _drawn = true;
}

double BalanceProgress::ElapsedSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

std::string DurationText(double seconds) {
    // Rounding before splitting turns 59.6 into "1m00s" instead of "60s".
    const long total = std::lround(std::max(0.0, seconds));
    const long hours = total / 3600;
    const long minutes = total / 60 % 60;
    const long rest = total % 60;
    auto twoDigits = [](long value) { return (value < 10 ? "0" : "") + std::to_string(value); };
    if (hours > 0) {
        return std::to_string(hours) + "h" + twoDigits(minutes) + "m" + twoDigits(rest) + "s";
    }
    if (minutes > 0) {
        return std::to_string(minutes) + "m" + twoDigits(rest) + "s";
    }
    return std::to_string(rest) + "s";
}

} // namespace roomfall
