/*
 * Whole-file reads and writes over Win32 handles, and a crash-safe scheme built on them. The bytes
 * go to the path plus ".new", are flushed, and are then moved onto the path with write-through.
 * Any failure deletes the ".new" file. CreateFileAtomically runs both steps at once, while
 * WriteFreshFile and MoveFreshFileOver run them separately.
 */
#include "runtime/file_handle.h"

namespace rt {

bool ReadAll(HANDLE file, std::string& bytes) {
    LARGE_INTEGER size;
    // Sizes above 2^31-1 are refused. The file is rewound first, so the handle's current position
    // does not matter.
    if (!GetFileSizeEx(file, &size) || size.QuadPart > 0x7FFFFFFF) return false;
    if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return false;
    bytes.resize(static_cast<size_t>(size.QuadPart));
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        if (!ReadFile(file, &bytes[done], static_cast<DWORD>(bytes.size() - done), &got, nullptr)) return false;
        // A file that shrinks while it is read ends the loop, and the string is cut to the bytes
        // actually read.
        if (got == 0) break;
        done += got;
    }
    bytes.resize(done);
    return true;
}

bool WriteAll(HANDLE file, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD wrote = 0;
        if (!WriteFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &wrote, nullptr)) return false;
        // A write that makes no progress fails here instead of looping forever.
        if (wrote == 0) return false;
        done += wrote;
    }
    return true;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    // Share mode 0 keeps other opens out while the file is being written.
    FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.valid() && WriteAll(file.get(), bytes) && FlushFileBuffers(file.get());
}

namespace {

std::string FreshName(const std::string& path) { return path + ".new"; }

// Moves the fresh file to the path, or removes it when that fails.
bool MoveFresh(const std::string& path, DWORD flags) {
    const std::string fresh = FreshName(path);
    // With flags of 0, the move fails when the path already exists, so an existing file is never
    // replaced.
    if (MoveFileExA(fresh.c_str(), path.c_str(), flags | MOVEFILE_WRITE_THROUGH)) return true;
    DeleteFileA(fresh.c_str());
    return false;
}

}  // namespace

bool CreateFileAtomically(const std::string& path, const std::string& bytes) {
    return WriteFreshFile(path, bytes) && MoveFresh(path, 0);
}

bool WriteFreshFile(const std::string& path, const std::string& bytes) {
    if (WriteWholeFile(FreshName(path), bytes)) return true;
    DeleteFileA(FreshName(path).c_str());
    return false;
}

bool MoveFreshFileOver(const std::string& path) { return MoveFresh(path, MOVEFILE_REPLACE_EXISTING); }

}  // namespace rt
