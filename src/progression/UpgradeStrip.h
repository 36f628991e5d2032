#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace roomfall {

class GameObject;
class TypeBuilder;
class UiRect;
class UpgradeData;

// The HUD strip of the upgrades taken in a level: one entry per upgrade kind, in the order first
// taken, showing its icon in its frame colour and, once taken more than once, how often ("x3").
// The entries are copies of the strip's entry template (a hidden child) laid side by
// side in one row from the strip's left edge; when they would run past the strip's width they
// close up so the strip never grows past it.
class UpgradeStrip : public Component {
public:
    struct Entry {
        const UpgradeData* Data = nullptr;
        int Count = 0;
        GameObject* Object = nullptr;
    };

    static void Describe(TypeBuilder& type);

    // Counts one more take of the upgrade: a new entry for a kind not shown yet, else a higher
    // count on its entry.
    void Add(const UpgradeData& data);
    const std::vector<Entry>& Entries() const { return _entries; }
    // The count an entry shows: nothing for one take, else "x" and the takes.
    static std::string CountText(int count);

private:
    void Place();

    // The gap between two entries, in screen pixels.
    float _spacing = 4.0f;
    // The hidden entry that each entry is copied from.
    Ref<UiRect> _entry;
    std::vector<Entry> _entries;
};

} // namespace roomfall
