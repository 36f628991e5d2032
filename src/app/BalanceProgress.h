#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

namespace roomfall {

// The sweep's progress on the error stream: on a terminal one line redrawn in place (runs done of
// all, the level being played, the time gone and the time left at the pace so far), else a plain
// line as each level's runs are done. The times are the wall clock's: they are for the reader only.
class BalanceProgress {
public:
    BalanceProgress(std::ostream& err, bool terminal, int totalRuns);

    // The runs of this level are being played.
    void StartLevel(int level, bool calibration);
    void RunDone();
    // The level's runs are all done; `note` says what came of them.
    void LevelDone(const std::string& note);
    // Ends the redrawn line.
    void Finish();

private:
    void Draw();
    double ElapsedSeconds() const;

    std::ostream& _err;
    bool _terminal;
    int _total;
    int _done = 0;
    int _level = 0;
    bool _calibration = false;
    bool _drawn = false;
    std::chrono::steady_clock::time_point _start;
};

// Seconds as "1h02m03s", "2m03s" or "3s".
std::string DurationText(double seconds);

} // namespace roomfall
