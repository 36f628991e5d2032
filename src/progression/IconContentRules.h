#pragma once

#include "platform/content/ContentError.h"

#include <vector>

namespace roomfall {

class ContentLibrary;

// Room kinds, upgrade cards and guns show their icon on doors, cards, the upgrade strip, the gun
// switcher and the shop: each record's `Icon` (and a gun's `IconShop`) must hold an `<icon=NAME>`
// tag, and every icon tag in it must name an icon there is, or the tag would show as plain text.
void CheckRecordIcons(const ContentLibrary& library, std::vector<ContentIssue>& issues);

} // namespace roomfall
