/*
 * Makes one random edit at a time to the JSON files of a folder. The constructor parses them once
 * and indexes each value below a root as a site, that is, a file and a JSON pointer. Later calls
 * draw from these indexes and change a copy of one document, so edits do not add up. Next and Skip
 * both go through Draw and use up the same random numbers, so either one moves a sequence on by
 * one case. NextAtTheBounds has its own kinds of edit but shares the generator. WriteCopy puts a
 * finished text on disk.
 */
#include "game/ContentMutator.h"

#include "platform/store/TemporaryFolder.h"

#include <algorithm>

namespace roomfall {

namespace {

using nlohmann::json;

// Stands for a number no double holds; replaced by its text once the document is written.
constexpr const char* BeyondDouble = "@beyond-double@";

bool HoldsBoundNumbers(const std::string& file) {
    return file == "scenes/Level.json" || file.starts_with("RoomData/") || file.starts_with("UpgradeData/") ||
           file.starts_with("templates/Boss") || file == "templates/RoomBoss.json";
}

// An object with a chain of `depth` objects below it, each the only child of the one above.
json Chain(int depth) {
    json chain = {{"name", "Link"}};
    json* link = &chain;
    // Chain(2) gives three objects, as the top one is not counted. Going down by pointer, not
    // recursion, keeps the call stack flat for 5000 levels.
    for (int level = 0; level < depth; ++level) {
        (*link)["children"] = json::array({json{{"name", "Link"}}});
        link = &(*link)["children"][0];
    }
    return chain;
}

} // namespace

ContentMutator::ContentMutator(const std::filesystem::path& folder, std::uint32_t seed)
    : _folder(folder), _random(seed) {
    // The iterator's order is unspecified, but the map sorts by path and the sites are collected
    // from the map, so a seed leads to the same sites wherever the files are the same.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            _documents.emplace(std::filesystem::relative(entry.path(), folder).generic_string(),
                               json::parse(ReadBytes(entry.path())));
        }
    }
    for (const auto& [file, document] : _documents) {
        const std::size_t first = _sites.size();
        // Every value of a record is one of its fields.
        const bool isRecord = !file.starts_with("scenes/") && !file.starts_with("templates/");
        CollectSites(file, document, json::json_pointer(), isRecord);
        // Half-open: a file with 12 values after one with 5 gets 5 and 17. Each file needs at
        // least one value below its root, or PickSite could divide by zero.
        _fileSites.emplace_back(first, _sites.size());
    }
    // unique drops only neighbours, hence the sort. Afterwards a string used a hundred times is as
    // likely to be drawn as one used once.
    std::sort(_strings.begin(), _strings.end());
    _strings.erase(std::unique(_strings.begin(), _strings.end()), _strings.end());
    std::sort(_typeNames.begin(), _typeNames.end());
    _typeNames.erase(std::unique(_typeNames.begin(), _typeNames.end()), _typeNames.end());
}

void ContentMutator::CollectSites(const std::string& file, const json& value,
                                  const json::json_pointer& pointer, bool inField) {
    // The root is no site: it has no parent to be deleted from, and back() throws on an empty
    // pointer.
    if (!pointer.empty()) {
        if (pointer.back() == "type") {
            _typeSites.push_back(_sites.size());
        } else if (inField) {
            _fieldSites.push_back(_sites.size());
        }
        if (value.is_number() && HoldsBoundNumbers(file)) {
            _boundNumberSites.push_back(_sites.size());
        } else if (value.is_array() && !value.empty()) {
            _listSites.push_back(_sites.size());
        }
        _sites.push_back({file, pointer});
    }
    if (value.is_string()) {
        (pointer.back() == "type" ? _typeNames : _strings).push_back(value.get<std::string>());
    } else if (value.is_object()) {
        // The members of a component, but its type and switch, are its fields.
        const bool isComponent = value.contains("type");
        // In {"type": "Slider", "enabled": true, "_count": 5}, _count becomes a field site,
        // enabled a plain site and type a type site, as the branch for types comes first.
        for (const auto& [key, member] : value.items()) {
            CollectSites(file, member, pointer / key, inField || (isComponent && key != "enabled"));
        }
    } else if (value.is_array()) {
        for (std::size_t index = 0; index < value.size(); ++index) {
            CollectSites(file, value[index], pointer / index, inField);
        }
    }
}

// Plain modulo gives the same result with every standard library, which
// std::uniform_int_distribution does not promise. A count of 0 would divide by zero, so the lists
// drawn from must not be empty.
std::size_t ContentMutator::Below(std::size_t count) {
    return static_cast<std::size_t>(_random() % count);
}

const std::string& ContentMutator::AnyOf(const std::vector<std::string>& pool) {
    return pool[Below(pool.size())];
}

const ContentMutator::Site& ContentMutator::PickSite() {
    const std::size_t choice = Below(8);
    if (choice < 4) {
        return _sites[_fieldSites[Below(_fieldSites.size())]];
    }
    if (choice == 4) {
        return _sites[_typeSites[Below(_typeSites.size())]];
    }
    if (choice == 5) {
        return _sites[Below(_sites.size())];
    }
    // Choices 6 and 7 take a file first, then a site in it: with the range 5 to 17, a draw of 3
    // gives site 8.
    const auto [first, end] = _fileSites[Below(_fileSites.size())];
    return _sites[first + Below(end - first)];
}

ContentMutation ContentMutator::Next() {
    auto [document, mutation] = Draw();
    std::string text = document.dump(2);
    // The dump includes the quotes, so the whole string turns into the bare number 1e999.
    const std::string marker = json(BeyondDouble).dump();
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
        text.replace(at, marker.size(), "1e999");
    }
    mutation.Text = std::move(text);
    return mutation;
}

ContentMutation ContentMutator::NextAtTheBounds() {
    const std::size_t kind = Below(6);
    std::string file;
    json document;
    std::string done;
    if (kind < 2) {
        const Site& site = _sites[_boundNumberSites[Below(_boundNumberSites.size())]];
        static const std::vector<double> extremes = {0.0, 1e-6, 1e6, 1e30};
        file = site.File;
        document = _documents.at(file);
        document.at(site.Pointer) = extremes[Below(extremes.size())];
        done = site.Pointer.to_string() + ": " + document.at(site.Pointer).dump();
    } else if (kind == 2) {
        std::vector<std::string> templates;
        for (const auto& [name, contents] : _documents) {
            if (name.starts_with("templates/")) {
                templates.push_back(name);
            }
        }
        file = AnyOf(templates);
        document = _documents.at(file);
        const int depth = Below(2) == 0 ? 40 : 5000;
        // A template without children gets them here: operator[] adds a null, which push_back
        // turns into an array.
        document["children"].push_back(Chain(depth));
        done = "a chain of " + std::to_string(depth) + " objects below the top object";
    } else if (kind == 3) {
        const Site& site = _sites[_listSites[Below(_listSites.size())]];
        file = site.File;
        document = _documents.at(file);
        json& list = document.at(site.Pointer);
        const json element = list[Below(list.size())];
        const std::size_t length = Below(2) == 0 ? 65 : 300;
        list = json::array();
        for (std::size_t copy = 0; copy < length; ++copy) {
            list.push_back(element);
        }
        done = site.Pointer.to_string() + ": " + std::to_string(length) + " copies of one element";
    } else {
        // A duplicate: of the IDs of guns, the titles of room kinds or the names of siblings.
        static const std::vector<std::pair<std::string, std::string>> folders = {{"WeaponData/", "ID"},
                                                                                 {"RoomData/", "Title"}};
        const auto& [folder, key] = folders[Below(folders.size())];
        std::vector<std::string> records;
        for (const auto& [name, contents] : _documents) {
            if (name.starts_with(folder)) {
                records.push_back(name);
            }
        }
        file = AnyOf(records);
        const std::string& other = AnyOf(records);
        document = _documents.at(file);
        // The two draws may hit the same record, which leaves the document as it was. at throws if
        // the other record lacks the key.
        document[key] = _documents.at(other).at(key);
        done = "/" + key + ": " + document[key].dump() + " as in " + other;
    }
    return {file, file + " " + done, document.dump(2)};
}

// Drawing in full is needed, as the count of random numbers varies: once the site is picked, a
// deletion takes one, a string swap two or three.
void ContentMutator::Skip() {
    Draw();
}

std::pair<json, ContentMutation> ContentMutator::Draw() {
    const Site& site = PickSite();
    json document = _documents.at(site.File);
    json& value = document.at(site.Pointer);
    json& parent = document.at(site.Pointer.parent_pointer());
    std::string done;
    // Half the time the value's own kind decides; otherwise the whole value goes or is doubled.
    const std::size_t choice = Below(10);
    // Three in ten are deleted. A choice of 3 outside a list falls through to the value's own
    // kind, like 5 to 9.
    if (choice < 3) {
        if (parent.is_object()) {
            parent.erase(site.Pointer.back());
        } else {
            // The pointer's last token is text even for an index, and erasing by a string key
            // throws on an array.
            parent.erase(static_cast<std::size_t>(std::stoul(site.Pointer.back())));
        }
        done = "deleted";
    } else if (choice == 3 && parent.is_array()) {
        // The copy is made first because value lies in the list that grows. The push may move the
        // elements, so value is not read after it.
        parent.push_back(json(value));
        done = "its element doubled at the end";
    } else if (choice == 4) {
        value = nullptr;
        done = "null";
    } else if (value.is_number()) {
        static const std::vector<json> numbers = {1000000000, -1000000000, -1,    0,
                                                  0.5,        1e30,        -1e30, BeyondDouble};
        value = numbers[Below(numbers.size())];
        done = value == BeyondDouble ? "1e999" : value.dump();
    } else if (value.is_string() && site.Pointer.back() == "type") {
        value = AnyOf(_typeNames);
        done = "type " + value.dump();
    } else if (value.is_string()) {
        value = Below(4) == 0 ? std::string("Nowhere") : AnyOf(_strings);
        done = value.dump();
    } else if (value.is_boolean()) {
        value = !value.get<bool>();
        done = value.dump();
    } else if (value.is_array() && !value.empty()) {
        const json element = value[Below(value.size())];
        value = json::array();
        for (int copy = 0; copy < 40; ++copy) {
            value.push_back(element);
        }
        done = "40 copies of one element";
    } else {
        value = BeyondDouble;
        done = "1e999";
    }
    ContentMutation mutation{site.File, site.File + " " + site.Pointer.to_string() + ": " + done, {}};
    return {std::move(document), std::move(mutation)};
}

void ContentMutator::WriteCopy(const ContentMutation& mutation, const std::filesystem::path& target) const {
    // Without an overwrite option the copy throws on a file that exists, so each call needs a
    // fresh target.
    std::filesystem::copy(_folder, target, std::filesystem::copy_options::recursive);
    WriteBytes(target / mutation.File, mutation.Text);
}

} // namespace roomfall
