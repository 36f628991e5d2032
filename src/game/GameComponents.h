#pragma once

#include "platform/content/ContentLibrary.h"

#include <vector>

namespace roomfall {

class ComponentRegistry;

// Registers every component, record and struct type of the game with its fields and methods.
void RegisterGameComponents(ComponentRegistry& registry);

// The checks over the whole content that catch what would otherwise make a level hang or a run
// refuse to start.
std::vector<ContentLibrary::Rule> GameContentRules();

} // namespace roomfall
