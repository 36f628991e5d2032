#include "game/ContentMutator.h"

#include "platform/store/TemporaryFolder.h"

#include <algorithm>

namespace roomfall {

namespace {

using nlohmann::json;

// Stands for a number no double holds; replaced by its text once the document is written.
constexpr const char* BeyondDouble = "@beyond-double@";

} // namespace

ContentMutator::ContentMutator(const std::filesystem::path& folder, std::uint32_t seed)
    : _folder(folder), _random(seed) {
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
        _fileSites.emplace_back(first, _sites.size());
    }
    std::sort(_strings.begin(), _strings.end());
    _strings.erase(std::unique(_strings.begin(), _strings.end()), _strings.end());
    std::sort(_typeNames.begin(), _typeNames.end());
    _typeNames.erase(std::unique(_typeNames.begin(), _typeNames.end()), _typeNames.end());
}

void ContentMutator::CollectSites(const std::string& file, const json& value,
                                  const json::json_pointer& pointer, bool inField) {
    if (!pointer.empty()) {
        if (pointer.back() == "type") {
            _typeSites.push_back(_sites.size());
        } else if (inField) {
            _fieldSites.push_back(_sites.size());
        }
        _sites.push_back({file, pointer});
    }
    if (value.is_string()) {
        (pointer.back() == "type" ? _typeNames : _strings).push_back(value.get<std::string>());
    } else if (value.is_object()) {
        // The members of a component, but its type and switch, are its fields.
        const bool isComponent = value.contains("type");
        for (const auto& [key, member] : value.items()) {
            CollectSites(file, member, pointer / key, inField || (isComponent && key != "enabled"));
        }
    } else if (value.is_array()) {
        for (std::size_t index = 0; index < value.size(); ++index) {
            CollectSites(file, value[index], pointer / index, inField);
        }
    }
}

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
    const auto [first, end] = _fileSites[Below(_fileSites.size())];
    return _sites[first + Below(end - first)];
}

ContentMutation ContentMutator::Next() {
    auto [document, mutation] = Draw();
    std::string text = document.dump(2);
    const std::string marker = json(BeyondDouble).dump();
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
        text.replace(at, marker.size(), "1e999");
    }
    mutation.Text = std::move(text);
    return mutation;
}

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
    if (choice < 3) {
        if (parent.is_object()) {
            parent.erase(site.Pointer.back());
        } else {
            parent.erase(static_cast<std::size_t>(std::stoul(site.Pointer.back())));
        }
        done = "deleted";
    } else if (choice == 3 && parent.is_array()) {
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
    std::filesystem::copy(_folder, target, std::filesystem::copy_options::recursive);
    WriteBytes(target / mutation.File, mutation.Text);
}

} // namespace roomfall
