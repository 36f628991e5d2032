#pragma once

#include "audio/AudioClip.h"

#include <string_view>

namespace roomfall {

// Makes a clip out of nothing but its name, so that every sound the game names is heard even
// when the content brings no file for it. A word in the name picks the family of sound ("step"
// a short noise tick, "shot" a quick falling chirp, "explosion" a long noise burst, ...); a hash
// of the whole name picks pitch, length and timbre within the family. The same name always gives
// the same samples, and names that differ only in a number ("step_concrete_1", "_2") sound alike
// but not the same. Ground words in a step's name ("concrete", "road", "nature") set how bright
// it is; "hurt" makes a hit a dull falling groan and "blow" a heavier thump; a sting is a rising
// major arpeggio with "win" or "victory", a falling minor one with "loss", "lose" or "defeat",
// and a quick rising chime otherwise. A music clip is a quiet loop of four bars that repeats
// without a seam; the number in its name ("MusicLevel3") picks its key, tempo and mode, so each
// number has its own tune.
class AudioSynthesizer {
public:
    static constexpr int SampleRate = 22050;

    // In the order names are matched. Each word of a name stands for the family of the longest
    // family word it begins with ("blaster" is a shot, not a "blast"); of those, the first family
    // in this order wins ("rocket_explosion" is an explosion). Tone is what no word matches.
    enum class Family { Explosion, Step, Shot, Hit, Pickup, Door, Sting, Tap, Music, Tone };

    // Words of a name are its runs of letters, also split where a capital follows a small letter
    // ("ShotBlaster"), compared in small letters.
    static Family FamilyOf(std::string_view name);

    static AudioClip Synthesize(std::string_view name);
};

} // namespace roomfall
