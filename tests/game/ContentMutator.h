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
    // A mutation of the kinds that probe the bounds of content rather than its types: a number of
    // the level's, the room kinds', the upgrade cards' or the bosses' files set to 0, 1e-6, 1e6 or
    // 1e30; a chain of objects nested deep below a template; a list made long; a gun's ID or a
    // room kind's title made the same as another's.
    ContentMutation NextAtTheBounds();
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
    // The numbers of the level's, the room kinds', the upgrade cards' and the bosses' files, and
    // the lists of every file.
    std::vector<std::size_t> _boundNumberSites;
    std::vector<std::size_t> _listSites;
    std::vector<std::string> _strings;
    std::vector<std::string> _typeNames;
    std::mt19937 _random;
};

} // namespace roomfall
