/*
 * File and folder helpers over the ANSI Win32 calls, with every path in GBK. Path splitting walks
 * the text a character at a time, so a GBK trail byte is never taken for a backslash. Deletion of
 * a folder recurses through its contents and ignores single failures; DeleteFolder judges success
 * only by whether the folder is gone at the end.
 */
#include "runtime/files.h"

#include <windows.h>

#include "runtime/file_handle.h"

namespace rt {

// GBK trail bytes can be 0x5C, the backslash, so the text is walked a character at a time.
size_t LastPathSeparator(const std::string& path) {
    size_t last = std::string::npos;
    for (size_t i = 0; i < path.size(); ++i) {
        // IsDBCSLeadByte follows the system ANSI code page. A lead byte in the last position has
        // no trail byte, so it is tested as a separator itself.
        if (IsDBCSLeadByte(static_cast<BYTE>(path[i])) && i + 1 < path.size()) {
            ++i;
        } else if (path[i] == '\\' || path[i] == '/') {
            last = i;
        }
    }
    return last;
}

namespace {

std::string WithoutTrailingSeparator(const std::string& path) {
    size_t last = LastPathSeparator(path);
    // For example, "C:\tmp\" becomes "C:\tmp", while a lone "\" is kept as it is.
    if (path.size() > 1 && last == path.size() - 1) return path.substr(0, last);
    return path;
}

bool IsFolderAttribute(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void DeleteFolderContents(const std::string& folder) {
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = entry.cFileName;
        // In a do-while loop, continue jumps to the loop condition, so FindNextFileA still
        // advances past "." and "..".
        if (name == "." || name == "..") continue;
        const std::string path = folder + "\\" + name;
        // A read-only file cannot be deleted until the attribute is gone.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        // A linked folder goes as a link: what it points to lies outside and stays.
        bool linked = (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // The recursion goes as deep as the folder tree does.
            if (!linked) DeleteFolderContents(path);
            RemoveDirectoryA(path.c_str());
        } else {
            DeleteFileA(path.c_str());
        }
    } while (FindNextFileA(search, &entry));
    FindClose(search);
}

}  // namespace

std::string FolderOfPath(const std::string& path) {
    size_t last = LastPathSeparator(path);
    // For example, "C:\a\b.txt" gives "C:\a", "C:\x" gives "C:", and "name" gives an empty string.
    return last == std::string::npos ? std::string() : path.substr(0, last);
}

std::string RunDirectory() {
    std::string name(MAX_PATH, '\0');
    for (;;) {
        DWORD length = GetModuleFileNameA(nullptr, &name[0], static_cast<DWORD>(name.size()));
        if (length == 0) return std::string();
        // A length equal to the buffer size means the name was cut short. The buffer then doubles,
        // from 260 to 520 and so on, until the name fits.
        if (length < name.size()) {
            name.resize(length);
            return FolderOfPath(name);
        }
        name.resize(name.size() * 2);
    }
}

bool FileExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) { return IsFolderAttribute(GetFileAttributesA(path.c_str())); }

bool CreateFolder(const std::string& path) {
    // A folder that already exists counts as success. Only the last folder is made, so its parent
    // must already exist.
    return CreateDirectoryA(path.c_str(), nullptr) || FolderExists(path);
}

bool DeleteFolder(const std::string& path) {
    const std::string folder = WithoutTrailingSeparator(path);
    // A folder that is already absent counts as deleted.
    if (!FolderExists(folder)) return true;
    DeleteFolderContents(folder);
    RemoveDirectoryA(folder.c_str());
    return !FolderExists(folder);
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) { return WriteWholeFile(path, bytes); }

bool CreateFileWithBytes(const std::string& path, const std::string& bytes) {
    return CreateFileAtomically(path, bytes);
}

bool ReadFileBytes(const std::string& path, std::string& bytes) {
    // Sharing reads and writes lets the file be read while another handle still holds it open for
    // writing.
    FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.valid() && ReadAll(file.get(), bytes);
}

bool DeleteFileAt(const std::string& path) { return DeleteFileA(path.c_str()) != 0; }

bool SameFileName(const std::string& a, const std::string& b) {
    auto wide = [](const std::string& text) {
        // Each wide character takes at least one byte, so the byte count is room enough. A failed
        // conversion returns 0 and leaves an empty name.
        std::wstring out(text.size(), L'\0');
        int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &out[0],
                                         static_cast<int>(out.size()));
        out.resize(static_cast<size_t>(length));
        return out;
    };
    const std::wstring wa = wide(a), wb = wide(b);
    // The comparison is ordinal and ignores case, with no locale rules applied.
    return CompareStringOrdinal(wa.data(), static_cast<int>(wa.size()), wb.data(), static_cast<int>(wb.size()), TRUE) ==
           CSTR_EQUAL;
}

}  // namespace rt
