/*
 * Checks sounds that are generated from nothing but a clip's name. The name decides the family and
 * so the range of lengths, and the samples are then measured for loudness, quiet ends, brightness
 * and rough pitch. The measures are compared with loose limits or with each other, so a sound can
 * be retuned without breaking the tests as long as its character stays.
 */
#include "platform/audio/AudioSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

using Family = AudioSynthesizer::Family;

// A name with the family it must fall into and the shortest and longest length allowed, both ends
// included.
struct SynthesisCase {
    std::string Name;
    Family Expected;
    double MinSeconds;
    double MaxSeconds;
};

// Names come in both snake case and camel case, with and without numbers. One word need not settle
// the family: rocket_launch is a shot while rocket_explosion is an explosion. Lengths can also
// differ within a family, as the three enemy and player hits show. The table is built once, on
// first use.
const std::vector<SynthesisCase>& Cases() {
    static const std::vector<SynthesisCase> cases{
        {"step_concrete_1", Family::Step, 0.04, 0.09},
        {"footstep_road_2", Family::Step, 0.04, 0.09},
        {"FootstepNature", Family::Step, 0.04, 0.09},
        {"shot_blaster", Family::Shot, 0.08, 0.19},
        {"rocket_launch", Family::Shot, 0.08, 0.19},
        {"rocket_explosion", Family::Explosion, 0.6, 1.4},
        {"ExplosionLarge", Family::Explosion, 0.6, 1.4},
        {"blast_wave", Family::Explosion, 0.6, 1.4},
        {"enemy_hit", Family::Hit, 0.06, 0.15},
        {"pickup_coin", Family::Pickup, 0.15, 0.27},
        {"door_open", Family::Door, 0.4, 0.85},
        {"menu_click", Family::Tone, 0.1, 0.36},
        {"white_noise", Family::Tone, 0.1, 0.36},
        // The game's own cues.
        {"EnemyHit", Family::Hit, 0.06, 0.15},
        {"EnemyBlowImpact", Family::Hit, 0.1, 0.17},
        {"PlayerHurt", Family::Hit, 0.15, 0.25},
        {"UiTap", Family::Tap, 0.03, 0.06},
        {"LevelUpChime", Family::Sting, 0.4, 0.5},
        {"WinSting", Family::Sting, 0.85, 0.95},
        {"LossSting", Family::Sting, 1.25, 1.35},
        {"MusicLevel1", Family::Music, 9.0, 13.0},
        {"MusicLevel10", Family::Music, 9.0, 13.0},
    };
    return cases;
}

// Works in int because the lowest sample, -32768, has a magnitude that 16 bits cannot hold. An
// empty clip gives 0.
int Peak(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t sample : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

// How much the wave moves from sample to sample against how loud it is: high for bright noise,
// low for dull noise.
double Brightness(const std::vector<std::int16_t>& samples) {
    // Dividing by the level cancels the volume. The samples 0, 100, -100, 100 change by 500 over a
    // level of 300, about 1.67, while the smooth 0, 100, 200, 300 change by 300 over 600, which is
    // 0.5.
    double change = 0.0;
    double level = 0.0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        change += std::abs(samples[i] - samples[i - 1]);
        level += std::abs(samples[i]);
    }
    // A silent clip would give 0 / 0, which is not a number, and any comparison made with it
    // fails.
    return change / level;
}

TEST(AudioSynthesizerTest, EveryFamilyIsAudibleDeterministicAndClickFree) {
    for (const SynthesisCase& test : Cases()) {
        SCOPED_TRACE(test.Name);
        EXPECT_EQ(AudioSynthesizer::FamilyOf(test.Name), test.Expected);

        AudioClip clip = AudioSynthesizer::Synthesize(test.Name);
        EXPECT_EQ(clip.Name, test.Name);
        EXPECT_EQ(clip.SampleRate, AudioSynthesizer::SampleRate);
        EXPECT_TRUE(clip.FileBytes.empty());
        // The length must follow from the samples themselves, so it cannot drift from what is
        // really played.
        EXPECT_DOUBLE_EQ(clip.Duration, static_cast<double>(clip.Samples.size()) / clip.SampleRate);
        EXPECT_GE(clip.Duration, test.MinSeconds);
        EXPECT_LE(clip.Duration, test.MaxSeconds);

        // Heard, and never near full scale: the loudest family peaks at 0.8.
        EXPECT_GT(Peak(clip.Samples), 32767 / 4);
        // Integer arithmetic makes this 26213 + 1 = 26214; the extra one leaves room for rounding
        // in the conversion to 16 bits.
        EXPECT_LE(Peak(clip.Samples), 32767 * 8 / 10 + 1);
        // A wave that starts or stops far from zero is heard as a click, so both end samples must
        // stay below 300, under 1% of full scale.
        EXPECT_LT(std::abs(clip.Samples.front()), 300);
        EXPECT_LT(std::abs(clip.Samples.back()), 300);

        // Synthesizing the name again must give the very same samples, so nothing may depend on
        // earlier calls or on unseeded chance.
        EXPECT_EQ(AudioSynthesizer::Synthesize(test.Name).Samples, clip.Samples);
    }
}

// Both names of a pair belong to the same family, so the number alone must change the samples,
// whether it follows an underscore or stands right after the word.
TEST(AudioSynthesizerTest, NamesThatDifferOnlyInANumberSoundDifferent) {
    EXPECT_NE(AudioSynthesizer::Synthesize("step_concrete_1").Samples,
              AudioSynthesizer::Synthesize("step_concrete_2").Samples);
    EXPECT_NE(AudioSynthesizer::Synthesize("shot_blaster").Samples,
              AudioSynthesizer::Synthesize("shot_blaster2").Samples);
}

// Sign changes per second over `seconds` of the clip from `from`: a rough pitch.
double Crossings(const AudioClip& clip, double from, double seconds) {
    // A pure tone changes sign twice a cycle, so 440 Hz gives about 880. The values mean something
    // only against each other, as in the sting test.
    const auto first = static_cast<std::size_t>(from * clip.SampleRate);
    const auto last =
        std::min(clip.Samples.size(), first + static_cast<std::size_t>(seconds * clip.SampleRate));
    int count = 0;
    for (std::size_t i = first + 1; i < last; ++i) {
        // Zero counts as positive: going from -1 to 0 is a crossing, going from 0 to 1 is not.
        count += (clip.Samples[i - 1] < 0) != (clip.Samples[i] < 0) ? 1 : 0;
    }
    // The division uses the full window even where the clip ended early, so a window must lie
    // inside the clip or its pitch reads too low.
    return count / seconds;
}

TEST(AudioSynthesizerTest, AWinStingRisesAndALossStingFalls) {
    // The late windows end at 0.5 s for the win, 0.8 s for the loss and 0.28 s for the chime,
    // inside the shortest length each may have. The early ones skip the first 5 or 10 ms, where
    // the sound is only starting.
    const AudioClip win = AudioSynthesizer::Synthesize("WinSting");
    const AudioClip loss = AudioSynthesizer::Synthesize("LossSting");
    const AudioClip levelUp = AudioSynthesizer::Synthesize("LevelUpChime");
    // The first note against the ringing last one.
    EXPECT_GT(Crossings(win, 0.4, 0.1), Crossings(win, 0.01, 0.08) * 1.5);
    // The loss must end at least a factor of 1.2 lower than it began, a smaller step than the 1.5
    // the win must climb.
    EXPECT_LT(Crossings(loss, 0.7, 0.1), Crossings(loss, 0.01, 0.15) / 1.2);
    EXPECT_GT(Crossings(levelUp, 0.2, 0.08), Crossings(levelUp, 0.005, 0.06) * 1.2);
}

// The loop repeats without a seam: it fades to silence at its end as it starts from silence, and
// each level's loop differs from every other's.
TEST(AudioSynthesizerTest, EachLevelHasAQuietSeamlessLoopOfItsOwn) {
    std::vector<AudioClip> loops;
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        loops.push_back(AudioSynthesizer::Synthesize("MusicLevel" + std::to_string(level)));
        // The reference is used only within this pass, because the next push_back may move the
        // clips.
        const AudioClip& loop = loops.back();
        // Music has to stay under the effects: its limit is 9830 + 1 = 9831, against 26214 for the
        // loudest family.
        EXPECT_LE(Peak(loop.Samples), 32767 * 3 / 10 + 1);
        // The last 5 ms are checked as a whole, since a single quiet sample at the end could be a
        // chance zero crossing.
        const std::size_t tail = static_cast<std::size_t>(0.005 * loop.SampleRate);
        const std::vector<std::int16_t> end(loop.Samples.end() - static_cast<std::ptrdiff_t>(tail),
                                            loop.Samples.end());
        EXPECT_LT(Peak(end), 200);
        // Comparing each new loop with those before it, and not with itself, covers every pair
        // once: 45 pairs for 10 levels.
        for (std::size_t other = 0; other + 1 < loops.size(); ++other) {
            EXPECT_NE(loops[other].Samples, loop.Samples) << "level " << other + 1;
        }
    }
}

TEST(AudioSynthesizerTest, StepsOnConcreteAreBrighterThanOnNature) {
    // The number changes the sound, so the order of the surfaces must hold for each variant and
    // not just for a lucky one.
    for (const char* number : {"1", "2", "3"}) {
        SCOPED_TRACE(number);
        const double concrete =
            Brightness(AudioSynthesizer::Synthesize(std::string("step_concrete_") + number).Samples);
        const double road =
            Brightness(AudioSynthesizer::Synthesize(std::string("step_road_") + number).Samples);
        const double nature =
            Brightness(AudioSynthesizer::Synthesize(std::string("step_nature_") + number).Samples);
        // Together the two checks also put concrete above nature.
        EXPECT_GT(concrete, road);
        EXPECT_GT(road, nature);
    }
}

} // namespace
} // namespace roomfall
