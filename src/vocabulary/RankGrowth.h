#pragma once

namespace roomfall {

// How a room's rank grows the values of what stands in it, the one home of that rule: every rank
// above a starting rank adds the same step, either a fixed amount or a share of the value as
// authored. A negative step or share shrinks the value; a floor, where a rule has one, is the
// caller's. A step of `value * share` and a share of `value` differ only in the order of their
// float operations: each rule keeps the order it was tuned with, so that seeded runs stay the
// same to the bit.
class RankGrowth {
public:
    // Most values grow with the ranks above the first.
    static constexpr int FirstRank = 1;
    // A hazard's damage and speed grow with every rank, so one in a room of rank 1 is one step up.
    static constexpr int HazardStart = 0;
    // Drop rolls grow with the ranks above the second, so a room of rank 1 rolls a step fewer.
    static constexpr int DropStart = 2;

    explicit RankGrowth(int rank, int start = FirstRank) : _ranks(static_cast<float>(rank - start)) {}

    // The ranks above the start; below 0 for a rank under it.
    float Ranks() const { return _ranks; }
    // `value` plus `step` for each rank above the start.
    float Stepped(float value, float step) const { return value + step * _ranks; }
    // `value` plus `share` of itself for each rank above the start.
    float Scaled(float value, float share) const { return value + value * (share * _ranks); }

private:
    float _ranks;
};

} // namespace roomfall
