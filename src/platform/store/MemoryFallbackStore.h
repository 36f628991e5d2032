#pragma once

#include "store/SettingsStore.h"

#include <functional>
#include <memory>
#include <string>

namespace roomfall {

// A settings store that keeps the game going when its file store cannot be written (a failing disk, a
// full one): the first write or Flush that fails is reported in one line, and from then on the values
// live in memory only, starting from what the file store held plus the write that failed. Reads see
// every value written either way.
class MemoryFallbackStore final : public SettingsStore {
public:
    using Reporter = std::function<void(const std::string& line)>;

    // `saved` stays owned by the caller and must outlive this store.
    MemoryFallbackStore(SettingsStore& saved, Reporter report);

    int GetInt(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key) const override;
    void SetFloat(std::string_view key, float value) override;
    std::vector<StoreEntry> Entries() const override;
    void Reset() override;
    void Flush() override;

    bool InMemoryOnly() const { return _memory != nullptr; }

private:
    // Runs a write on the file store; on failure reports it and moves the values into memory.
    void Save(const std::function<void(SettingsStore&)>& write);

    SettingsStore& _saved;
    Reporter _report;
    // Set once the file store failed: the in-memory store every read and write goes to from then on.
    std::unique_ptr<SettingsStore> _memory;
};

} // namespace roomfall
