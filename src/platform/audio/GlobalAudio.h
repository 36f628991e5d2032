#pragma once

namespace roomfall {

// The switch that silences every audio source of the game at once, as the end screen does.
class GlobalAudio {
public:
    bool IsPaused() const { return _paused; }
    void SetPaused(bool paused) { _paused = paused; }

private:
    bool _paused = false;
};

} // namespace roomfall
