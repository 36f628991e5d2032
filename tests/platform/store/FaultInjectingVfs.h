#pragma once

#include <map>
#include <optional>
#include <sqlite3.h>
#include <string>

namespace roomfall {

// An SQLite VFS over the default one that counts every write and sync of a named file as a point and can
// make one point go wrong: lose power there, or fail it with an I/O error. While it lives it is the
// default VFS, so every connection the code under test opens goes through it.
//
// A power cut leaves the files as a disk could: either every file as it stood at its last sync (what was
// written since is dropped), or with every write kept but the one at the cut torn in half. After the
// cut nothing reaches the disk any more: every write, sync, truncation and deletion fails with an I/O
// error, as if the program had died with the machine.
class FaultInjectingVfs {
public:
    static constexpr const char* Name = "roomfall-fault-injection";

    enum class Fault { None, DropUnsyncedWrites, TearWrite, IoError };

    FaultInjectingVfs();
    FaultInjectingVfs(const FaultInjectingVfs&) = delete;
    FaultInjectingVfs& operator=(const FaultInjectingVfs&) = delete;
    ~FaultInjectingVfs();

    // The point (counted from 0 across writes and syncs) where the fault strikes.
    void Arm(Fault fault, int point);
    // Writes and syncs seen so far.
    int Points() const { return _points; }
    // Syncs seen so far.
    int Syncs() const { return _syncs; }
    bool PowerLost() const { return _powerLost; }

private:
    struct File;
    enum class Point { Write, Sync };

    // What the point `File` is about to make should do: go ahead, fail, or (for a tearing cut) write
    // only the first half.
    enum class Verdict { Proceed, Fail, TearThenFail };

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);
    static int Delete(sqlite3_vfs* vfs, const char* name, int syncDirectory);
    static FaultInjectingVfs& Of(sqlite3_vfs* vfs);

    Verdict Reach(Point point);
    void Synced(const std::string& path);
    void LosePower();

    sqlite3_vfs* _real;
    sqlite3_vfs _vfs;
    Fault _fault = Fault::None;
    int _faultPoint = -1;
    int _points = 0;
    int _syncs = 0;
    bool _powerLost = false;
    // Each named file's bytes as they stood at its last sync; no entry once deleted.
    std::map<std::string, std::string> _durable;
};

} // namespace roomfall
