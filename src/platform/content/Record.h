#pragma once

#include <string>

namespace roomfall {

// Base of every content record (gun, room kind, enemy kind, upgrade...). A record is a plain
// value: copying one makes an independent run copy. Its name is the stem of its file.
class Record {
public:
    virtual ~Record() = default;

    const std::string& RecordName() const { return _recordName; }
    void SetRecordName(std::string name) { _recordName = std::move(name); }

private:
    std::string _recordName;
};

} // namespace roomfall
