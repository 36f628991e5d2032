/*
 * Sends reads to the memory store once it exists and to the file store until then, while writes,
 * Reset and Flush pass through Save, which switches stores on the first StoreError. Nothing here
 * clears _memory, so the switch is one-way.
 */
#include "store/MemoryFallbackStore.h"

#include "store/SqliteSettingsStore.h"
#include "store/StoreError.h"

namespace roomfall {

MemoryFallbackStore::MemoryFallbackStore(SettingsStore& saved, Reporter report)
    : _saved(saved), _report(std::move(report)) {
}

int MemoryFallbackStore::GetInt(std::string_view key) const {
    return _memory ? _memory->GetInt(key) : _saved.GetInt(key);
}

void MemoryFallbackStore::SetInt(std::string_view key, int value) {
    Save([&](SettingsStore& store) { store.SetInt(key, value); });
}

float MemoryFallbackStore::GetFloat(std::string_view key) const {
    return _memory ? _memory->GetFloat(key) : _saved.GetFloat(key);
}

void MemoryFallbackStore::SetFloat(std::string_view key, float value) {
    Save([&](SettingsStore& store) { store.SetFloat(key, value); });
}

std::vector<StoreEntry> MemoryFallbackStore::Entries() const {
    return _memory ? _memory->Entries() : _saved.Entries();
}

void MemoryFallbackStore::Reset() {
    Save([](SettingsStore& store) { store.Reset(); });
}

void MemoryFallbackStore::Flush() {
    Save([](SettingsStore& store) { store.Flush(); });
}

// The write may run twice, first on the file store and then on the memory copy, so it must be
// repeatable.
void MemoryFallbackStore::Save(const std::function<void(SettingsStore&)>& write) {
    if (_memory) {
        write(*_memory);
        return;
    }
    try {
        write(_saved);
    } catch (const StoreError& error) {
        // A failed write rolled back, so the file store still reads as it was before it.
        _memory = SqliteSettingsStore::InMemory();
        for (const StoreEntry& entry : _saved.Entries()) {
            // Copying by the held type keeps ints exact: 16777217 passed through a float would
            // come back as 16777216.
            if (entry.Type == StoreValueType::Int) {
                _memory->SetInt(entry.Key, entry.IntValue);
            } else {
                _memory->SetFloat(entry.Key, entry.FloatValue);
            }
        }
        // Runs after the copy so that the new value replaces the old one, and a failed Reset still
        // empties the copied entries.
        write(*_memory);
        _report(std::string(error.what()) + "; playing on with the values in memory, which are not saved");
    }
}

} // namespace roomfall
