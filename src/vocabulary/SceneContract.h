#pragma once

#include "platform/graphics/Camera.h"
#include "platform/physics/PhysicsWorld.h"

#include <cstdint>
#include <string_view>

namespace roomfall {

// The layers the game's objects stand on; queries take masks derived from them.
namespace Layers {

// Obstacles that break the player's aim, walls and closed doors, and the bodies of dead enemies.
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = PhysicsWorld::IgnoreRaycastLayer;
inline constexpr int Player = 6;
// Every gun queries this layer only.
inline constexpr int Enemy = 7;
// Pickups lying on the ground, also the ground that footsteps sample.
inline constexpr int Pickable = 8;

inline constexpr std::uint32_t Mask(int layer) { return PhysicsWorld::LayerBit(layer); }

inline constexpr std::uint32_t DefaultMask = Mask(Default);
inline constexpr std::uint32_t PlayerMask = Mask(Player);
inline constexpr std::uint32_t EnemyMask = Mask(Enemy);
inline constexpr std::uint32_t PickableMask = Mask(Pickable);

} // namespace Layers

// The tags the game's rules read.
namespace Tags {

inline constexpr std::string_view MainCamera = Camera::MainCameraTag;
// Ground where the player walks at 0.75 of its speed.
inline constexpr std::string_view NoGravity = "NoGravity";
// Grounds with footstep sounds of their own.
inline constexpr std::string_view Concrete = "Concrete";
inline constexpr std::string_view Nature = "Nature";
inline constexpr std::string_view Road = "Road";
// The HUD's cash and bio counters.
inline constexpr std::string_view CashCount = "CashCount";
inline constexpr std::string_view BioCount = "XPCount";

} // namespace Tags

} // namespace roomfall
