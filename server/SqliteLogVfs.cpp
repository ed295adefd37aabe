#include "SqliteLogVfs.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <vector>

namespace server {
namespace {

constexpr int kFrameHeaderBytes = 24;
constexpr size_t kMostGathered = size_t{1} << 20; // a transaction larger than this is written in parts
// SQLite's Unix file system writes at most 128 KiB in one call (it masks larger sizes, and the write fails).
constexpr size_t kMostPerWrite = size_t{64} << 10;

// The log frames written since the log's last write to the file, one run of bytes from `at`.
struct Gathered {
    std::vector<unsigned char> bytes;
    sqlite3_int64 at = 0;
    bool pageNext = false;    // the last write was a frame's header; its page comes next
    bool commitFrame = false; // that frame ends a commit
};

// SQLite's part of an open file, then this file system's, then the file of the one beneath.
struct File {
    sqlite3_file file;
    sqlite3_file* below;
    Gathered* log; // null except for a write-ahead log
};

constexpr size_t kBelowOffset =
    (sizeof(File) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);

File* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
sqlite3_file* Below(sqlite3_file* file) { return Of(file)->below; }
const sqlite3_io_methods& BelowMethods(sqlite3_file* file) { return *Below(file)->pMethods; }

int Flush(File* f) {
    Gathered* g = f->log;
    if (g == nullptr || g->bytes.empty()) return SQLITE_OK;
    int rc = SQLITE_OK;
    for (size_t done = 0; done < g->bytes.size() && rc == SQLITE_OK; done += kMostPerWrite) {
        int n = static_cast<int>(std::min(kMostPerWrite, g->bytes.size() - done));
        rc = f->below->pMethods->xWrite(f->below, g->bytes.data() + done, n, g->at + static_cast<sqlite3_int64>(done));
    }
    g->bytes.clear();
    g->pageNext = false;
    return rc;
}

int Write(sqlite3_file* file, const void* data, int n, sqlite3_int64 at) {
    File* f = Of(file);
    Gathered* g = f->log;
    if (g != nullptr) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        bool follows = !g->bytes.empty() && at == g->at + static_cast<sqlite3_int64>(g->bytes.size());
        if (g->pageNext && follows) {
            g->bytes.insert(g->bytes.end(), bytes, bytes + n);
            g->pageNext = false;
            // The commit is complete: it reaches the file before SQLite publishes it to other connections.
            if (g->commitFrame || g->bytes.size() >= kMostGathered) return Flush(f);
            return SQLITE_OK;
        }
        if (n == kFrameHeaderBytes) {
            if (!follows) {
                if (int rc = Flush(f); rc != SQLITE_OK) return rc;
                g->at = at;
            }
            g->bytes.insert(g->bytes.end(), bytes, bytes + n);
            g->pageNext = true;
            // A frame's second four bytes hold the database's size in pages after the commit that the frame ends,
            // and zero in every other frame.
            g->commitFrame = (bytes[4] | bytes[5] | bytes[6] | bytes[7]) != 0;
            return SQLITE_OK;
        }
        // Anything else (the log's own header when it starts over) is written as it comes, after what it follows.
        if (int rc = Flush(f); rc != SQLITE_OK) return rc;
    }
    return BelowMethods(file).xWrite(Below(file), data, n, at);
}

// Every other use of the log sees the file as SQLite wrote it.
int Close(sqlite3_file* file) {
    File* f = Of(file);
    int flushed = Flush(f);
    int rc = BelowMethods(file).xClose(Below(file));
    delete f->log;
    f->log = nullptr;
    return flushed != SQLITE_OK ? flushed : rc;
}

int Read(sqlite3_file* file, void* data, int n, sqlite3_int64 at) {
    if (int rc = Flush(Of(file)); rc != SQLITE_OK) return rc;
    return BelowMethods(file).xRead(Below(file), data, n, at);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    if (int rc = Flush(Of(file)); rc != SQLITE_OK) return rc;
    return BelowMethods(file).xTruncate(Below(file), size);
}

int Sync(sqlite3_file* file, int flags) {
    if (int rc = Flush(Of(file)); rc != SQLITE_OK) return rc;
    return BelowMethods(file).xSync(Below(file), flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    if (int rc = Flush(Of(file)); rc != SQLITE_OK) return rc;
    return BelowMethods(file).xFileSize(Below(file), size);
}

int FileControl(sqlite3_file* file, int op, void* arg) {
    if (int rc = Flush(Of(file)); rc != SQLITE_OK) return rc;
    return BelowMethods(file).xFileControl(Below(file), op, arg);
}

int Lock(sqlite3_file* file, int level) { return BelowMethods(file).xLock(Below(file), level); }
int Unlock(sqlite3_file* file, int level) { return BelowMethods(file).xUnlock(Below(file), level); }
int CheckReservedLock(sqlite3_file* file, int* out) { return BelowMethods(file).xCheckReservedLock(Below(file), out); }
int SectorSize(sqlite3_file* file) { return BelowMethods(file).xSectorSize(Below(file)); }
int DeviceCharacteristics(sqlite3_file* file) { return BelowMethods(file).xDeviceCharacteristics(Below(file)); }

int ShmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** out) {
    if (BelowMethods(file).iVersion < 2) return SQLITE_IOERR_SHMMAP;
    return BelowMethods(file).xShmMap(Below(file), page, pageSize, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    if (BelowMethods(file).iVersion < 2) return SQLITE_IOERR_SHMLOCK;
    return BelowMethods(file).xShmLock(Below(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) {
    if (BelowMethods(file).iVersion >= 2) BelowMethods(file).xShmBarrier(Below(file));
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    if (BelowMethods(file).iVersion < 2) return SQLITE_OK;
    return BelowMethods(file).xShmUnmap(Below(file), deleteFlag);
}
int Fetch(sqlite3_file* file, sqlite3_int64 at, int n, void** out) {
    *out = nullptr; // no mapping: SQLite reads instead
    if (BelowMethods(file).iVersion < 3) return SQLITE_OK;
    return BelowMethods(file).xFetch(Below(file), at, n, out);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 at, void* p) {
    if (BelowMethods(file).iVersion < 3) return SQLITE_OK;
    return BelowMethods(file).xUnfetch(Below(file), at, p);
}

const sqlite3_io_methods kMethods = {3,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     Fetch,
                                     Unfetch};

sqlite3_vfs* Base(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    File* f = Of(file);
    f->file.pMethods = nullptr;
    f->below = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kBelowOffset);
    f->below->pMethods = nullptr;
    f->log = nullptr;
    sqlite3_vfs* base = Base(vfs);
    int rc = base->xOpen(base, name, f->below, flags, outFlags);
    // SQLite closes a file whose methods are set even when its opening failed, and only then.
    if (f->below->pMethods == nullptr) return rc;
    if (rc == SQLITE_OK && (flags & SQLITE_OPEN_WAL) != 0) {
        f->log = new (std::nothrow) Gathered; // without memory the log is written as it comes
        if (f->log != nullptr) f->log->bytes.reserve(64 * 1024);
    }
    f->file.pMethods = &kMethods;
    return rc;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) { return Base(vfs)->xDelete(Base(vfs), name, syncDir); }
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return Base(vfs)->xAccess(Base(vfs), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int n, char* out) {
    return Base(vfs)->xFullPathname(Base(vfs), name, n, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) { return Base(vfs)->xDlOpen(Base(vfs), name); }
void DlError(sqlite3_vfs* vfs, int n, char* out) { Base(vfs)->xDlError(Base(vfs), n, out); }
void (*DlSym(sqlite3_vfs* vfs, void* library, const char* symbol))(void) {
    return Base(vfs)->xDlSym(Base(vfs), library, symbol);
}
void DlClose(sqlite3_vfs* vfs, void* library) { Base(vfs)->xDlClose(Base(vfs), library); }
int Randomness(sqlite3_vfs* vfs, int n, char* out) { return Base(vfs)->xRandomness(Base(vfs), n, out); }
int Sleep(sqlite3_vfs* vfs, int micros) { return Base(vfs)->xSleep(Base(vfs), micros); }
int CurrentTime(sqlite3_vfs* vfs, double* out) { return Base(vfs)->xCurrentTime(Base(vfs), out); }
int GetLastError(sqlite3_vfs* vfs, int n, char* out) { return Base(vfs)->xGetLastError(Base(vfs), n, out); }
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) { return Base(vfs)->xCurrentTimeInt64(Base(vfs), out); }
int SetSystemCall(sqlite3_vfs* vfs, const char* name, sqlite3_syscall_ptr call) {
    return Base(vfs)->xSetSystemCall(Base(vfs), name, call);
}
sqlite3_syscall_ptr GetSystemCall(sqlite3_vfs* vfs, const char* name) {
    return Base(vfs)->xGetSystemCall(Base(vfs), name);
}
const char* NextSystemCall(sqlite3_vfs* vfs, const char* name) { return Base(vfs)->xNextSystemCall(Base(vfs), name); }

} // namespace

SqliteLogVfs::SqliteLogVfs(std::string name, sqlite3_vfs* base)
    : name_(std::move(name)), base_(base != nullptr ? base : sqlite3_vfs_find(nullptr)), vfs_{} {
    vfs_.iVersion = std::min(base_->iVersion, 3);
    vfs_.szOsFile = static_cast<int>(kBelowOffset) + base_->szOsFile;
    vfs_.mxPathname = base_->mxPathname;
    vfs_.zName = name_.c_str();
    vfs_.pAppData = base_;
    vfs_.xOpen = Open;
    vfs_.xDelete = Delete;
    vfs_.xAccess = Access;
    vfs_.xFullPathname = FullPathname;
    vfs_.xDlOpen = base_->xDlOpen ? DlOpen : nullptr;
    vfs_.xDlError = base_->xDlError ? DlError : nullptr;
    vfs_.xDlSym = base_->xDlSym ? DlSym : nullptr;
    vfs_.xDlClose = base_->xDlClose ? DlClose : nullptr;
    vfs_.xRandomness = Randomness;
    vfs_.xSleep = Sleep;
    vfs_.xCurrentTime = CurrentTime;
    vfs_.xGetLastError = base_->xGetLastError ? GetLastError : nullptr;
    if (vfs_.iVersion >= 2) vfs_.xCurrentTimeInt64 = base_->xCurrentTimeInt64 ? CurrentTimeInt64 : nullptr;
    if (vfs_.iVersion >= 3) {
        vfs_.xSetSystemCall = base_->xSetSystemCall ? SetSystemCall : nullptr;
        vfs_.xGetSystemCall = base_->xGetSystemCall ? GetSystemCall : nullptr;
        vfs_.xNextSystemCall = base_->xNextSystemCall ? NextSystemCall : nullptr;
    }
    sqlite3_vfs_register(&vfs_, 0);
}

SqliteLogVfs::~SqliteLogVfs() { sqlite3_vfs_unregister(&vfs_); }

const SqliteLogVfs& SqliteLogVfs::Shared() {
    // Never destroyed: a connection closed during the program's exit may still use it.
    static const SqliteLogVfs* shared = new SqliteLogVfs("pendori-log");
    return *shared;
}

} // namespace server
