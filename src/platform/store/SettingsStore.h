#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace roomfall {

enum class StoreValueType { Int, Float };

// One key of the store as it is held. IntValue and FloatValue both carry the value, converted the same
// way GetInt and GetFloat would read it, so a caller can take whichever it needs.
struct StoreEntry {
    std::string Key;
    StoreValueType Type;
    int IntValue;
    float FloatValue;
};

// The persistent map from text keys to 32-bit ints and floats that carries progress between levels and
// launches. Every write takes effect at once and survives the program being killed; it survives a power
// cut once Flush has returned.
//
// Reading rules:
// - A key that was never written reads 0, whichever type is asked for.
// - A key answers as the type asked for, whatever it holds:
//   - an int read as float gives the nearest float, which is the exact value for every int up to 2^24
//     in magnitude;
//   - a float read as int is truncated toward zero and clamped to the int32 range; NaN reads 0.
// The game always reads a key with the type it writes, so these conversions only matter for tools and
// for stores edited by hand; they are defined so that no read can fail or be undefined.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual int GetInt(std::string_view key) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual float GetFloat(std::string_view key) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;

    // Every key, sorted by key (byte order).
    virtual std::vector<StoreEntry> Entries() const = 0;
    // Removes every key.
    virtual void Reset() = 0;
    // Makes every write so far survive a power cut. Costs a sync, so it belongs at the moments that
    // matter (a level's end, a purchase in the menu, pause, losing focus, exit), not on the frame path.
    virtual void Flush() = 0;
};

} // namespace roomfall
