#pragma once

namespace roomfall {

// The names of the parts the game finds by name in enemy bodies and shots, which are copies of
// content templates made by code. The enemy content checks make sure that every template that
// needs a part holds a child of that name.
namespace PartNames {
// A ranged enemy's body: where its shots leave from.
inline constexpr const char* FirePoint = "FirePoint";
// An enemy's body: shown while the enemy is slowed.
inline constexpr const char* SlowEffect = "SlowEffect";
// An enemy's body: played where the enemy died.
inline constexpr const char* DeathEffect = "DeathEffect";
// An exploding enemy's body: the blast, whose size is its reach.
inline constexpr const char* Blast = "Blast";
// An arcing shot: the marker laid where it will land, and the marker's outline ring.
inline constexpr const char* Marker = "Marker";
inline constexpr const char* Outline = "Outline";
// A boss missile: the flame, lit once the missile flies.
inline constexpr const char* Exhaust = "Exhaust";
} // namespace PartNames

} // namespace roomfall
