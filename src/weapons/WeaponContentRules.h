#pragma once

#include "platform/content/ContentError.h"

#include <vector>

namespace roomfall {

class ContentLibrary;

// Every run starts with the gun whose record has ID 0, and equipping a gun creates its
// WeaponPrefab and drives the Weapon on that template's top object: content without either could
// not start a run.
void CheckGunRecords(const ContentLibrary& library, std::vector<ContentIssue>& issues);

} // namespace roomfall
