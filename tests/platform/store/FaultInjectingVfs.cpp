#include "platform/store/FaultInjectingVfs.h"

#include "platform/store/TemporaryFolder.h"

#include <filesystem>
#include <stdexcept>

namespace roomfall {

// A file of this VFS: the real file of the default VFS lives in the bytes right after it.
struct FaultInjectingVfs::File {
    sqlite3_file Base;
    FaultInjectingVfs* Owner;
    std::string* Path; // null for a file without a name
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }

    static File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }

    static int Close(sqlite3_file* file) {
        File& self = Of(file);
        const int result = self.Real()->pMethods->xClose(self.Real());
        delete self.Path;
        self.Path = nullptr;
        return result;
    }
    static int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
        sqlite3_file* real = Of(file).Real();
        return real->pMethods->xRead(real, buffer, amount, offset);
    }
    static int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
        File& self = Of(file);
        sqlite3_file* real = self.Real();
        if (self.Path == nullptr) {
            return real->pMethods->xWrite(real, buffer, amount, offset);
        }
        switch (self.Owner->Reach(Point::Write)) {
        case Verdict::Proceed:
            return real->pMethods->xWrite(real, buffer, amount, offset);
        case Verdict::TearThenFail:
            real->pMethods->xWrite(real, buffer, amount / 2, offset);
            self.Owner->LosePower();
            return SQLITE_IOERR_WRITE;
        case Verdict::Fail:
            break;
        }
        return SQLITE_IOERR_WRITE;
    }
    static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
        File& self = Of(file);
        if (self.Owner->_powerLost) {
            return SQLITE_IOERR_TRUNCATE;
        }
        return self.Real()->pMethods->xTruncate(self.Real(), size);
    }
    static int Sync(sqlite3_file* file, int flags) {
        File& self = Of(file);
        sqlite3_file* real = self.Real();
        if (self.Path == nullptr) {
            return real->pMethods->xSync(real, flags);
        }
        if (self.Owner->Reach(Point::Sync) != Verdict::Proceed) {
            return SQLITE_IOERR_FSYNC;
        }
        const int result = real->pMethods->xSync(real, flags);
        if (result == SQLITE_OK) {
            self.Owner->Synced(*self.Path);
        }
        return result;
    }
    static int FileSize(sqlite3_file* file, sqlite3_int64* size) {
        sqlite3_file* real = Of(file).Real();
        return real->pMethods->xFileSize(real, size);
    }
    static int Lock(sqlite3_file* file, int level) {
        sqlite3_file* real = Of(file).Real();
        return real->pMethods->xLock(real, level);
    }
    static int Unlock(sqlite3_file* file, int level) {
        sqlite3_file* real = Of(file).Real();
        return real->pMethods->xUnlock(real, level);
    }
    static int CheckReservedLock(sqlite3_file* file, int* reserved) {
        sqlite3_file* real = Of(file).Real();
        return real->pMethods->xCheckReservedLock(real, reserved);
    }
    static int FileControl(sqlite3_file* file, int operation, void* argument) {
        sqlite3_file* real = Of(file).Real();
        return real->pMethods->xFileControl(real, operation, argument);
    }
    static int SectorSize(sqlite3_file* file) {
        sqlite3_file* real = Of(file).Real();
        return real->pMethods->xSectorSize(real);
    }
    static int DeviceCharacteristics(sqlite3_file* file) {
        sqlite3_file* real = Of(file).Real();
        return real->pMethods->xDeviceCharacteristics(real);
    }
    static int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
        sqlite3_file* real = Of(file).Real();
        return real->pMethods->xShmMap(real, region, size, extend, memory);
    }
    static int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
        sqlite3_file* real = Of(file).Real();
        return real->pMethods->xShmLock(real, offset, count, flags);
    }
    static void ShmBarrier(sqlite3_file* file) {
        sqlite3_file* real = Of(file).Real();
        real->pMethods->xShmBarrier(real);
    }
    static int ShmUnmap(sqlite3_file* file, int deleteFlag) {
        sqlite3_file* real = Of(file).Real();
        return real->pMethods->xShmUnmap(real, deleteFlag);
    }

    // Version 2: shared memory for the write-ahead log, no memory-mapped reads.
    static constexpr sqlite3_io_methods Methods = {2,
                                                   &Close,
                                                   &Read,
                                                   &Write,
                                                   &Truncate,
                                                   &Sync,
                                                   &FileSize,
                                                   &Lock,
                                                   &Unlock,
                                                   &CheckReservedLock,
                                                   &FileControl,
                                                   &SectorSize,
                                                   &DeviceCharacteristics,
                                                   &ShmMap,
                                                   &ShmLock,
                                                   &ShmBarrier,
                                                   &ShmUnmap,
                                                   nullptr,
                                                   nullptr};
};

FaultInjectingVfs::FaultInjectingVfs() {
    sqlite3_initialize();
    _real = sqlite3_vfs_find(nullptr);
    _vfs = *_real;
    _vfs.iVersion = 1;
    _vfs.szOsFile = static_cast<int>(sizeof(File)) + _real->szOsFile;
    _vfs.pNext = nullptr;
    _vfs.zName = Name;
    _vfs.pAppData = this;
    _vfs.xOpen = &Open;
    _vfs.xDelete = &Delete;
    if (sqlite3_vfs_register(&_vfs, 1) != SQLITE_OK) {
        throw std::runtime_error("cannot register the fault-injecting VFS");
    }
}

FaultInjectingVfs::~FaultInjectingVfs() {
    sqlite3_vfs_unregister(&_vfs);
    sqlite3_vfs_register(_real, 1);
}

void FaultInjectingVfs::Arm(Fault fault, int point) {
    _fault = fault;
    _faultPoint = point;
}

FaultInjectingVfs& FaultInjectingVfs::Of(sqlite3_vfs* vfs) {
    return *static_cast<FaultInjectingVfs*>(vfs->pAppData);
}

int FaultInjectingVfs::Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                            int* outFlags) {
    FaultInjectingVfs& self = Of(vfs);
    File& wrapper = File::Of(file);
    wrapper.Base.pMethods = nullptr;
    wrapper.Owner = &self;
    wrapper.Path = nullptr;
    const int result = self._real->xOpen(self._real, name, wrapper.Real(), flags, outFlags);
    if (wrapper.Real()->pMethods == nullptr) {
        return result;
    }
    wrapper.Base.pMethods = &File::Methods;
    if (name != nullptr) {
        wrapper.Path = new std::string(name);
        // A file met for the first time is durable as it stands.
        if (!self._durable.contains(name)) {
            self._durable[name] = std::filesystem::exists(name) ? ReadBytes(name) : std::string();
        }
    }
    return result;
}

int FaultInjectingVfs::Delete(sqlite3_vfs* vfs, const char* name, int syncDirectory) {
    FaultInjectingVfs& self = Of(vfs);
    if (self._powerLost) {
        return SQLITE_IOERR_DELETE;
    }
    self._durable.erase(name);
    return self._real->xDelete(self._real, name, syncDirectory);
}

FaultInjectingVfs::Verdict FaultInjectingVfs::Reach(Point point) {
    if (_powerLost) {
        return Verdict::Fail;
    }
    const int reached = _points++;
    if (point == Point::Sync) {
        ++_syncs;
    }
    if (reached != _faultPoint) {
        return Verdict::Proceed;
    }
    switch (_fault) {
    case Fault::None:
        return Verdict::Proceed;
    case Fault::IoError:
        return Verdict::Fail;
    case Fault::TearWrite:
        if (point == Point::Write) {
            return Verdict::TearThenFail;
        }
        LosePower();
        return Verdict::Fail;
    case Fault::DropUnsyncedWrites:
        for (const auto& [path, bytes] : _durable) {
            WriteBytes(path, bytes);
        }
        LosePower();
        return Verdict::Fail;
    }
    return Verdict::Fail;
}

void FaultInjectingVfs::Synced(const std::string& path) {
    _durable[path] = ReadBytes(path);
}

void FaultInjectingVfs::LosePower() {
    _powerLost = true;
}

} // namespace roomfall
