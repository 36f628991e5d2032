/*
 * Every room, upgrade and weapon record in the library has its icon text parsed for icon tags, and
 * each problem is appended to the caller's issue list. Nothing stops at the first problem, so one
 * pass reports them all. Each issue names the record's JSON file, the field and the icons that may
 * be used.
 */
#include "progression/IconContentRules.h"

#include "platform/content/ContentLibrary.h"
#include "platform/ui/IconGlyph.h"
#include "platform/ui/RichTextParser.h"
#include "vocabulary/RoomData.h"
#include "vocabulary/UpgradeData.h"
#include "vocabulary/WeaponData.h"

#include <string>

namespace roomfall {

namespace {

std::string IconList() {
    std::string list;
    for (const IconGlyph& icon : IconGlyph::All()) {
        list += (list.empty() ? "" : ", ") + std::string(icon.Name);
    }
    return list;
}

// Text without a tag gives one issue, and the loop below then has nothing to visit. Otherwise each
// unknown name gives its own issue, so a text with two wrong tags is reported twice.
void CheckIcon(const std::string& file, const std::string& field, const std::string& text,
               std::vector<ContentIssue>& issues) {
    const std::vector<std::string_view> names = RichTextParser::IconNames(text);
    if (names.empty()) {
        issues.push_back({file, "/" + field,
                          "has no icon: write <icon=NAME> with one of " + IconList() +
                              (text.empty() ? "" : " (it holds '" + text + "')")});
    }
    for (std::string_view name : names) {
        if (!IconGlyph::Find(name)) {
            issues.push_back(
                {file, "/" + field, "'" + std::string(name) + "' is no icon; the icons are " + IconList()});
        }
    }
}

// The type name doubles as the folder name: type "RoomData" and record "Hall" give
// RoomData/Hall.json under the library's folder.
std::string RecordFile(const ContentLibrary& library, const std::string& type, const std::string& name) {
    return (library.Folder() / type / (name + ".json")).string();
}

// The type string is used only for the reported path, so it has to be kept in step with Record by
// hand. Record must offer RecordName() and an Icon text.
template <class Record>
void CheckIcons(const ContentLibrary& library, const std::string& type, std::vector<ContentIssue>& issues) {
    for (const Record* record : library.Records<Record>()) {
        CheckIcon(RecordFile(library, type, record->RecordName()), "Icon", record->Icon, issues);
    }
}

} // namespace

void CheckRecordIcons(const ContentLibrary& library, std::vector<ContentIssue>& issues) {
    CheckIcons<RoomData>(library, "RoomData", issues);
    CheckIcons<UpgradeData>(library, "UpgradeData", issues);
    CheckIcons<WeaponData>(library, "WeaponData", issues);
    // Only weapons have this second icon field, hence the separate pass; one gun can be reported
    // for both fields.
    for (const WeaponData* gun : library.Records<WeaponData>()) {
        CheckIcon(RecordFile(library, "WeaponData", gun->RecordName()), "IconShop", gun->IconShop, issues);
    }
}

} // namespace roomfall
