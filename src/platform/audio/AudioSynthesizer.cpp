#include "audio/AudioSynthesizer.h"

#include "random/Random.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace roomfall {
namespace {

using Family = AudioSynthesizer::Family;
using Words = std::vector<std::string>;

constexpr float Rate = static_cast<float>(AudioSynthesizer::SampleRate);
constexpr float TwoPi = 6.28318531f;

struct FamilyWords {
    Family Kind;
    std::vector<std::string_view> Prefixes;
};

const std::array<FamilyWords, 9>& FamilyTable() {
    static const std::array<FamilyWords, 9> table{{
        {Family::Explosion, {"explo", "blast", "boom", "bomb", "detonat"}},
        {Family::Step, {"step", "foot", "walk"}},
        {Family::Shot,
         {"shot", "shoot", "fire", "gun", "laser", "blaster", "launch", "rocket", "missile", "flame"}},
        {Family::Hit, {"hit", "impact", "hurt", "damage", "punch", "kick", "melee"}},
        {Family::Pickup,
         {"pick", "coin", "cash", "xp", "bio", "matter", "heal", "upgrade", "card", "reward"}},
        {Family::Door, {"door", "tunnel", "gate", "lift", "elevator"}},
        {Family::Sting, {"sting", "jingle", "fanfare", "chime"}},
        {Family::Tap, {"tap", "button"}},
        {Family::Music, {"music", "theme"}},
    }};
    return table;
}

// 64-bit FNV-1a. It fixes the seed for a name on every platform, which std::hash does not promise;
// the cast to unsigned char keeps bytes above 127 from being sign-extended where char is signed.
std::uint64_t HashName(std::string_view name) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    }
    return hash;
}

Words SplitWords(std::string_view name) {
    Words words;
    std::string word;
    char previous = 0;
    for (char c : name) {
        bool letter = std::isalpha(static_cast<unsigned char>(c)) != 0;
        bool capitalAfterSmall =
            std::isupper(static_cast<unsigned char>(c)) && std::islower(static_cast<unsigned char>(previous));
        // A word ends at a non-letter or where a capital follows a small letter: "step_concrete_1"
        // gives "step" and "concrete", while "XPGain" stays one word, "xpgain", as its G follows a
        // capital.
        if ((!letter || capitalAfterSmall) && !word.empty()) {
            words.push_back(std::move(word));
            // A moved-from string has no promised content, so it is emptied before the next word
            // is gathered.
            word.clear();
        }
        if (letter) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        previous = c;
    }
    if (!word.empty()) {
        words.push_back(std::move(word));
    }
    return words;
}

bool HasWord(const Words& words, const std::vector<std::string_view>& prefixes) {
    return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
        return std::any_of(prefixes.begin(), prefixes.end(),
                           [&](std::string_view prefix) { return word.starts_with(prefix); });
    });
}

// Each word speaks for the family of the longest prefix it starts with ("blaster" is a gun, not a
// blast); of the families spoken for, the first in the table wins.
Family FamilyOfWords(const Words& words) {
    const auto& table = FamilyTable();
    std::size_t chosen = table.size();
    for (const std::string& word : words) {
        std::size_t longest = 0;
        // One past the last row stands for no match, so the min below ignores words that belong to
        // no family.
        std::size_t family = table.size();
        for (std::size_t index = 0; index < table.size(); ++index) {
            for (std::string_view prefix : table[index].Prefixes) {
                // The strict comparison leaves a tie with the earlier row. For "blaster", "blast"
                // (5 letters) matches first under Explosion, then "blaster" (7) takes it over for
                // Shot.
                if (word.starts_with(prefix) && prefix.size() > longest) {
                    longest = prefix.size();
                    family = index;
                }
            }
        }
        chosen = std::min(chosen, family);
    }
    return chosen < table.size() ? table[chosen].Kind : Family::Tone;
}

// A rise over `attack` seconds, then an exponential fall with time constant `decay`.
float Envelope(float time, float attack, float decay) {
    // Both branches meet at 1 when time equals attack, so there is no jump; one decay later the
    // level is about 0.37.
    return time < attack ? time / attack : std::exp(-(time - attack) / decay);
}

// One cycle of a waveform over phase [0, 1): sine, triangle, square, saw.
float Wave(int shape, float phase) {
    switch (shape) {
    case 0:
        return std::sin(TwoPi * phase);
    case 1:
        // Phase 0 gives -1, 0.25 gives 0, 0.5 gives the peak of 1, and it falls back the same way.
        return 1.0f - 4.0f * std::abs(phase - 0.5f);
    case 2:
        return phase < 0.5f ? 1.0f : -1.0f;
    default:
        return 2.0f * phase - 1.0f;
    }
}

// The waveform's value at `phase`, then the phase one sample on at `frequency`.
float NextWave(float& phase, int shape, float frequency) {
    const float value = Wave(shape, phase);
    // Phase is accumulated rather than computed as time × frequency, so a frequency that changes
    // from sample to sample bends the pitch without a jump in the wave. At 2205 Hz each sample
    // moves on by 0.1; taking off the floor keeps the phase in [0, 1), as Wave expects.
    phase += frequency / Rate;
    phase -= std::floor(phase);
    return value;
}

// White noise through a one-pole low-pass that takes in `brightness` of each new value: near 1
// bright, near 0 dull.
float NextNoise(float& filtered, float brightness, Random& random) {
    filtered += brightness * (random.Range(-1.0f, 1.0f) - filtered);
    return filtered;
}

// `seconds` of sound, one call of `sampleAt(time)` per sample, in order.
template <class SampleAt> std::vector<float> Sample(float seconds, SampleAt sampleAt) {
    // The extra sample means the result is never empty: 1 second gives 22051 samples. The recipes
    // carry phase and filter state from call to call, so the samples must be made in order.
    std::vector<float> out(static_cast<std::size_t>(seconds * Rate) + 1);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = sampleAt(static_cast<float>(i) / Rate);
    }
    return out;
}

// How bright a step's noise is, by the ground named.
float StepBrightness(const Words& words, Random& random) {
    if (HasWord(words, {"concrete", "stone", "tile", "metal"})) {
        return 0.7f;
    }
    if (HasWord(words, {"road", "asphalt", "gravel"})) {
        return 0.4f;
    }
    if (HasWord(words, {"nature", "grass", "dirt", "mud", "sand", "soil"})) {
        return 0.12f;
    }
    // Only a step with no ground word draws here, which shifts the draws that follow it.
    return random.Range(0.25f, 0.6f);
}

// A noise tick; on road a faint tonal click rings under it.
std::vector<float> Step(const Words& words, Random& random) {
    const float length = random.Range(0.045f, 0.085f);
    const float brightness = StepBrightness(words, random);
    const float click = HasWord(words, {"road", "asphalt", "gravel"}) ? 0.3f : 0.0f;
    // Drawn even when click is 0, so the ground does not change how many draws come before the
    // noise.
    const float pitch = random.Range(200.0f, 300.0f);
    float noise = 0.0f;
    float phase = 0.0f;
    return Sample(length, [&](float time) {
        const float ring = click * NextWave(phase, 0, pitch) * std::exp(-time / 0.01f);
        return (NextNoise(noise, brightness, random) + ring) * Envelope(time, 0.002f, length / 4.0f);
    });
}

// A falling chirp with a crack of noise at its start.
std::vector<float> Shot(Random& random) {
    const float length = random.Range(0.09f, 0.18f);
    const float start = random.Range(1100.0f, 2200.0f);
    const float end = random.Range(140.0f, 380.0f);
    // Starts at 1, so a shot is never a plain sine.
    const int shape = random.Range(1, 4);
    float phase = 0.0f;
    return Sample(length, [&](float time) {
        const float crack = 0.25f * random.Range(-1.0f, 1.0f) * std::exp(-time / 0.012f);
        // Falls by equal ratios in equal times, which is heard as an even slide: from 1600 Hz to
        // 200 Hz it passes about 566 Hz halfway, not 900.
        const float chirp = NextWave(phase, shape, start * std::pow(end / start, time / length));
        return (chirp + crack) * Envelope(time, 0.002f, length / 3.0f);
    });
}

// A short slap of noise over a falling thump; a blow's thump is lower and longer.
std::vector<float> Hit(const Words& words, Random& random) {
    const bool blow = HasWord(words, {"blow"});
    const float length = blow ? random.Range(0.11f, 0.16f) : random.Range(0.07f, 0.14f);
    const float thump = blow ? random.Range(85.0f, 115.0f) : random.Range(140.0f, 200.0f);
    float noise = 0.0f;
    float phase = 0.0f;
    return Sample(length, [&](float time) {
        const float slap = NextNoise(noise, 0.35f, random) * Envelope(time, 0.001f, length / 5.0f);
        const float body = NextWave(phase, 0, thump * (1.0f - 0.4f * time / length));
        return slap + 0.8f * body * Envelope(time, 0.002f, length / 3.0f);
    });
}

// Noise that grows duller as it fades, over a low rumble.
std::vector<float> Explosion(Random& random) {
    const float length = random.Range(0.7f, 1.3f);
    const float rumble = random.Range(40.0f, 70.0f);
    float noise = 0.0f;
    float phase = 0.0f;
    return Sample(length, [&](float time) {
        // Brightness goes from 0.52 down to about 0.02; the small constant keeps the filter moving
        // at the very end.
        const float burst = NextNoise(noise, 0.5f * (1.0f - time / length) + 0.02f, random);
        return (burst + 0.5f * NextWave(phase, 0, rumble)) * Envelope(time, 0.004f, length / 3.5f);
    });
}

// Two rising notes of a pentatonic scale, a fifth or a fourth apart.
std::vector<float> Pickup(Random& random) {
    static constexpr std::array<int, 6> Scale{0, 2, 4, 7, 9, 12};
    const float length = random.Range(0.16f, 0.26f);
    // Scale counts semitones above 520 Hz: 0 stays at 520, 7 gives about 779 and 12 doubles it to
    // 1040.
    const float first = 520.0f * std::exp2(static_cast<float>(Scale[random.Range(0, 6)]) / 12.0f);
    // 1.5 is a pure fifth; 1.3348 is 2^(5/12), a fourth of five semitones.
    const float second = first * (random.Range(0, 2) == 0 ? 1.5f : 1.3348f);
    const float half = length / 2.0f;
    float phase = 0.0f;
    float overtone = 0.0f;
    return Sample(length, [&](float time) {
        const bool secondNote = time >= half;
        const float note = secondNote ? second : first;
        const float tone = NextWave(phase, 0, note) + 0.3f * NextWave(overtone, 0, 2.0f * note);
        // Time restarts at the second note so that it is struck afresh, while both phases run on
        // unbroken.
        return tone * Envelope(secondNote ? time - half : time, 0.003f, half / 2.5f);
    });
}

// A swelling whoosh of dull noise over a low sliding hum.
std::vector<float> Door(Random& random) {
    const float length = random.Range(0.45f, 0.8f);
    const float hum = random.Range(70.0f, 110.0f);
    float noise = 0.0f;
    float phase = 0.0f;
    return Sample(length, [&](float time) {
        // So dull a filter leaves the noise at roughly 0.18 of its level, hence the factor of 4 to
        // lift it over the hum.
        const float whoosh = 4.0f * NextNoise(noise, 0.06f, random);
        // Half a sine cycle: silent at both ends and loudest in the middle, in place of the
        // Envelope other recipes use.
        const float swell = std::sin(0.5f * TwoPi * time / length);
        return (whoosh + 0.35f * NextWave(phase, 1, hum * (1.0f - 0.2f * time / length))) * swell;
    });
}

// A steady note for names that match no family; its waveform, pitch and length all come from the
// seed.
std::vector<float> Tone(Random& random) {
    const float length = random.Range(0.12f, 0.35f);
    const float frequency = random.Range(300.0f, 900.0f);
    const int shape = random.Range(0, 4);
    float phase = 0.0f;
    return Sample(length, [&](float time) {
        return NextWave(phase, shape, frequency) * Envelope(time, 0.005f, length / 3.0f);
    });
}

// A note that starts at `start` seconds and lasts `length`, added into `out`: a quick rise, an
// exponential fall with time constant `decay`, and a half-cosine fade over the last fifth that
// reaches silence at the note's end, so that notes never click and a loop of whole notes has no
// seam.
void AddNote(std::vector<float>& out, float start, float length, float frequency, int shape, float loudness,
             float decay) {
    const auto first = static_cast<std::size_t>(start * Rate);
    const auto count = static_cast<std::size_t>(length * Rate);
    const float fade = 0.2f * length;
    float phase = 0.0f;
    float overtone = 0.0f;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float time = static_cast<float>(i) / Rate;
        const float left = length - time;
        const float tail = left < fade ? 0.5f - 0.5f * std::cos(TwoPi * 0.5f * left / fade) : 1.0f;
        const float tone =
            NextWave(phase, shape, frequency) + 0.25f * NextWave(overtone, 0, 2.0f * frequency);
        out[first + i] += loudness * tone * Envelope(time, 0.006f, decay) * tail;
    }
}

// The semitone steps of a major or minor pentatonic scale.
constexpr std::array<int, 5> MajorPentatonic{0, 2, 4, 7, 9};
constexpr std::array<int, 5> MinorPentatonic{0, 3, 5, 7, 10};

float Semitones(float base, int steps) {
    return base * std::exp2(static_cast<float>(steps) / 12.0f);
}

// A short groan: a falling triangle under a dull slap, lower and longer than a hit.
std::vector<float> Hurt(Random& random) {
    const float length = random.Range(0.16f, 0.24f);
    const float start = random.Range(240.0f, 300.0f);
    float noise = 0.0f;
    float phase = 0.0f;
    return Sample(length, [&](float time) {
        const float slap = 0.6f * NextNoise(noise, 0.15f, random) * Envelope(time, 0.001f, length / 6.0f);
        const float groan = NextWave(phase, 1, start * (1.0f - 0.45f * time / length));
        return slap + groan * Envelope(time, 0.004f, length / 4.0f);
    });
}

// Arpeggios: up a major chord for a win, down a minor one for a loss, a quick rising chime of
// three pentatonic notes for anything else (a level-up). The last note rings longest.
std::vector<float> Sting(const Words& words, Random& random) {
    const bool win = HasWord(words, {"win", "victory"});
    const bool loss = HasWord(words, {"loss", "lose", "defeat"});
    const float root = random.Range(440.0f, 560.0f);
    std::vector<int> steps;
    float noteLength = 0.0f;
    float lastLength = 0.0f;
    if (win) {
        steps = {0, 4, 7, 12};
        noteLength = 0.11f;
        lastLength = 0.55f;
    } else if (loss) {
        steps = {7, 3, 0, -5};
        noteLength = 0.2f;
        lastLength = 0.7f;
    } else {
        steps = {0, 4, 7};
        if (random.Range(0, 2) == 1) {
            steps = {0, 7, 12};
        }
        noteLength = 0.075f;
        lastLength = 0.3f;
    }
    const float total = noteLength * static_cast<float>(steps.size() - 1) + lastLength;
    std::vector<float> out(static_cast<std::size_t>(total * Rate) + 1, 0.0f);
    const int shape = loss ? 1 : 0;
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const bool last = index + 1 == steps.size();
        const float length = last ? lastLength : noteLength * 1.6f;
        AddNote(out, noteLength * static_cast<float>(index), length, Semitones(root, steps[index]), shape,
                1.0f, last ? lastLength / 2.5f : noteLength);
    }
    return out;
}

// A soft, short click: a high sine blip over a breath of noise.
std::vector<float> Tap(Random& random) {
    const float length = random.Range(0.035f, 0.05f);
    const float pitch = random.Range(1300.0f, 1800.0f);
    float noise = 0.0f;
    float phase = 0.0f;
    return Sample(length, [&](float time) {
        const float blip = NextWave(phase, 0, pitch * (1.0f - 0.3f * time / length));
        const float breath = 0.3f * NextNoise(noise, 0.5f, random);
        return (blip + breath) * Envelope(time, 0.0015f, length / 5.0f);
    });
}

// The number written in a name ("MusicLevel12" holds 12); 0 when it holds none.
int NumberIn(std::string_view name) {
    int number = 0;
    for (char c : name) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            number = std::min(number * 10 + (c - '0'), 1 << 20);
        }
    }
    return number;
}

// Four bars of a quiet tune in 4/4: a bass note on every half bar, an arpeggio of root, fifth and
// octave on every eighth, and a sparse pentatonic melody wandering above them. The number steps
// the key round the circle of fifths, sets the tempo between 76 and 103 beats a minute and
// alternates major (even) and minor (odd); the hash picks the chords and the melody. Every note
// ends inside the loop, so it repeats without a seam.
std::vector<float> Music(int number, Random& random) {
    static constexpr std::array<std::array<int, 4>, 3> MajorChords{
        {{0, 9, 5, 7}, {0, 7, 9, 5}, {0, 5, 0, 7}}};
    static constexpr std::array<std::array<int, 4>, 3> MinorChords{
        {{0, 8, 3, 10}, {0, 5, 10, 3}, {0, 10, 8, 7}}};
    const bool minor = number % 2 == 1;
    const float root = Semitones(110.0f, (number * 7) % 12);
    const float beat = 60.0f / static_cast<float>(76 + (number * 11) % 28);
    const auto& chords = (minor ? MinorChords : MajorChords)[static_cast<std::size_t>(random.Range(0, 3))];
    const auto& scale = minor ? MinorPentatonic : MajorPentatonic;
    const float eighth = beat / 2.0f;
    const float bar = 4.0f * beat;
    std::vector<float> out(static_cast<std::size_t>(4.0f * bar * Rate), 0.0f);
    int degree = random.Range(0, 5);
    for (int barIndex = 0; barIndex < 4; ++barIndex) {
        const int chord = chords[static_cast<std::size_t>(barIndex)];
        const float barStart = static_cast<float>(barIndex) * bar;
        for (int half = 0; half < 2; ++half) {
            AddNote(out, barStart + static_cast<float>(half) * 2.0f * beat, 2.0f * beat,
                    Semitones(root, chord), 0, 0.6f, 0.45f);
        }
        static constexpr std::array<int, 8> Arpeggio{0, 7, 12, 7, 0, 7, 12, 19};
        for (int step = 0; step < 8; ++step) {
            AddNote(out, barStart + static_cast<float>(step) * eighth, eighth,
                    Semitones(2.0f * root, chord + Arpeggio[static_cast<std::size_t>(step)]), 1, 0.18f,
                    eighth / 2.0f);
        }
        for (int step = 0; step < 8; ++step) {
            if (random.Range(0.0f, 1.0f) > 0.4f) {
                continue;
            }
            degree = std::clamp(degree + random.Range(-2, 3), 0, 7);
            const int steps = scale[static_cast<std::size_t>(degree % 5)] + 12 * (degree / 5);
            const float length = (step % 2 == 0 && random.Range(0, 2) == 0 ? 2.0f : 1.0f) * eighth;
            AddNote(out, barStart + static_cast<float>(step) * eighth,
                    std::min(length, bar - static_cast<float>(step) * eighth), Semitones(4.0f * root, steps),
                    0, 0.45f, length / 2.0f);
        }
    }
    return out;
}

std::vector<float> Render(Family family, const Words& words, int number, Random& random) {
    switch (family) {
    case Family::Explosion:
        return Explosion(random);
    case Family::Step:
        return Step(words, random);
    case Family::Shot:
        return Shot(random);
    case Family::Hit:
        return HasWord(words, {"hurt"}) ? Hurt(random) : Hit(words, random);
    case Family::Pickup:
        return Pickup(random);
    case Family::Door:
        return Door(random);
    case Family::Sting:
        return Sting(words, random);
    case Family::Tap:
        return Tap(random);
    case Family::Music:
        return Music(number, random);
    case Family::Tone:
        break;
    }
    return Tone(random);
}

float PeakOf(Family family) {
    switch (family) {
    case Family::Explosion:
        return 0.8f;
    case Family::Hit:
        return 0.6f;
    case Family::Shot:
        return 0.55f;
    case Family::Tone:
        return 0.45f;
    case Family::Tap:
        return 0.35f;
    case Family::Music:
        return 0.3f;
    default:
        return 0.5f;
    }
}

// Scales the loudest sample to `peak` of full scale and fades the last few milliseconds out, so
// that no clip ends in a click.
std::vector<std::int16_t> ToSamples(const std::vector<float>& wave, float peak) {
    float loudest = 0.0f;
    for (float value : wave) {
        loudest = std::max(loudest, std::abs(value));
    }
    // An all-zero wave gets gain 0 instead of a division by zero. With peak at most 1, the scaled
    // values fit in 16 bits.
    const float gain = loudest > 0.0f ? peak * 32767.0f / loudest : 0.0f;
    const std::size_t fade = std::min(wave.size(), static_cast<std::size_t>(0.004f * Rate));
    std::vector<std::int16_t> samples(wave.size());
    for (std::size_t i = 0; i < wave.size(); ++i) {
        float value = wave[i] * gain;
        // `left` counts the samples after this one. The fade covers 88 samples at 22050 Hz, or the
        // whole wave if that is shorter, and brings the last sample to exactly 0.
        if (std::size_t left = wave.size() - 1 - i; left < fade) {
            value *= static_cast<float>(left) / static_cast<float>(fade);
        }
        samples[i] = static_cast<std::int16_t>(std::lround(value));
    }
    return samples;
}

} // namespace

AudioSynthesizer::Family AudioSynthesizer::FamilyOf(std::string_view name) {
    return FamilyOfWords(SplitWords(name));
}

AudioClip AudioSynthesizer::Synthesize(std::string_view name) {
    const Words words = SplitWords(name);
    const Family family = FamilyOfWords(words);
    Random random(HashName(name));
    AudioClip clip;
    clip.Name = std::string(name);
    clip.Samples = ToSamples(Render(family, words, NumberIn(name), random), PeakOf(family));
    clip.SampleRate = SampleRate;
    clip.Duration = static_cast<double>(clip.Samples.size()) / SampleRate;
    return clip;
}

} // namespace roomfall
