#pragma once

#include "platform/content/ContentError.h"

#include <vector>

namespace roomfall {

class ContentLibrary;

// Every run starts with the gun whose record has ID 0, and equipping a gun creates its
// WeaponPrefab and drives the Weapon on that template's top object: content without either could
// not start a run.
void CheckGunRecords(const ContentLibrary& library, std::vector<ContentIssue>& issues);

// The guns whose effect is a collider's size: the flamethrower's flame is the box collider on its
// muzzle flash object (its first sound source), and the rocket gun's blast the sphere collider on
// its explosion template, which it also needs rockets for. Without them the gun would fire and
// never hit.
void CheckAreaGunTemplates(const ContentLibrary& library, std::vector<ContentIssue>& issues);

} // namespace roomfall
