#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace roomfall {

// One changed copy of a content folder: which file was changed, how, and its files' new text.
struct ContentMutation {
    // The file's path within the folder ("templates/GruntBody.json").
    std::string File;
    // What was done, for a failure message: "templates/GruntBody.json /components/0: deleted".
    std::string Description;
    std::string Text;
};

// Makes seeded, mutated copies of one content folder as a fuzzer would: a field or element
// deleted, a number made huge, negative, zero, fractional or beyond a double (1e999), a string or
// a component's type swapped for another one the content uses, a reference nulled, an element
// doubled. The same seed gives the same mutations.
class ContentMutator {
public:
    ContentMutator(const std::filesystem::path& folder, std::uint32_t seed);

    ContentMutation Next();
    // Draws the next mutation as Next does, without writing its text: what a shard of the cases
    // does with the cases before its own.
    void Skip();
    // Writes the folder with the mutated file in place of the original into `target`.
    void WriteCopy(const ContentMutation& mutation, const std::filesystem::path& target) const;

private:
    struct Site {
        std::string File;
        nlohmann::json::json_pointer Pointer;
    };

    // The document of the next mutation, changed, with the mutation's description.
    std::pair<nlohmann::json, ContentMutation> Draw();
    void CollectSites(const std::string& file, const nlohmann::json& value,
                      const nlohmann::json::json_pointer& pointer, bool inField);
    const Site& PickSite();
    std::size_t Below(std::size_t count);
    const std::string& AnyOf(const std::vector<std::string>& pool);

    std::filesystem::path _folder;
    std::map<std::string, nlohmann::json> _documents;
    std::vector<Site> _sites;
    // Where each file's sites begin in _sites, so that a small record file is picked as often as
    // a scene with hundreds of values.
    std::vector<std::pair<std::size_t, std::size_t>> _fileSites;
    // The sites where faults hide most: the fields of components and records, with the values
    // inside them, and the type names of components.
    std::vector<std::size_t> _fieldSites;
    std::vector<std::size_t> _typeSites;
    std::vector<std::string> _strings;
    std::vector<std::string> _typeNames;
    std::mt19937 _random;
};

} // namespace roomfall
