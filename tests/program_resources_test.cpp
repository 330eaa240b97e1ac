// What the program file carries for Windows and Explorer: its manifest and its version,
// read back from the built program itself.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "program_version.h"

namespace {

// The program file in the build tree (build/app; this test is in build/tests/<name>).
std::wstring ProgramPath() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring own = path;
    return own.substr(0, own.rfind(L'\\')) + L"\\..\\..\\app\\qzbwl.exe";
}

std::string ProgramManifest() {
    HMODULE program = LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!program) return {};
    std::string text;
    if (HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
        const char* bytes = static_cast<const char*>(LockResource(LoadResource(program, found)));
        text.assign(bytes, SizeofResource(program, found));
    }
    FreeLibrary(program);
    return text;
}

// One text of the simplified-Chinese string table; empty when it is missing.
std::wstring VersionText(const std::string& info, const wchar_t* name) {
    std::wstring key = std::wstring(L"\\StringFileInfo\\080404b0\\") + name;
    wchar_t* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) || !value) return {};
    return value;
}

}  // namespace

TEST(ProgramResources, TheManifestListsWindowsUpTo10And11AndAsksForNoElevation) {
    std::string manifest = ProgramManifest();
    ASSERT_FALSE(manifest.empty()) << "no manifest in the program";
    for (const char* os : {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
                           "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})
        EXPECT_NE(manifest.find(os), std::string::npos) << os;
    // A requested level would switch off file virtualisation for the store beside the program.
    EXPECT_EQ(manifest.find("requestedExecutionLevel"), std::string::npos);
    EXPECT_NE(manifest.find("version=\"" LZ_VERSION_TEXT "\""), std::string::npos);
}

// Without these Windows stretches every window as a bitmap at 125 % and more, and the
// skin's text and lines come out blurred.
TEST(ProgramResources, TheManifestDeclaresPerMonitorDpiAwarenessWithTheSystemsAsFallback) {
    const std::string manifest = ProgramManifest();
    ASSERT_FALSE(manifest.empty()) << "no manifest in the program";
    EXPECT_NE(manifest.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                            "PerMonitorV2, System</dpiAwareness>"),
              std::string::npos);
    EXPECT_NE(manifest.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">"
                            "true</dpiAware>"),
              std::string::npos);
}

TEST(ProgramResources, ExplorerReadsTheProductAndItsVersion) {
    std::wstring path = ProgramPath();
    DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
    ASSERT_GT(size, 0u) << "no version resource in the program";
    std::string info(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    const WORD expected[] = {LZ_VERSION_NUMBERS};
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(expected[1], expected[0]));
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(expected[3], expected[2]));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    struct Expected { const wchar_t* name; std::wstring value; };
    const Expected strings[] = {
        {L"ProductName", L"岚舟备忘录"},
        {L"FileVersion", L"" LZ_VERSION_TEXT},
        {L"ProductVersion", L"" LZ_VERSION_TEXT},
        {L"OriginalFilename", L"qzbwl.exe"},
    };
    for (const Expected& s : strings) EXPECT_EQ(VersionText(info, s.name), s.value);
    EXPECT_FALSE(VersionText(info, L"FileDescription").empty());
    EXPECT_NE(VersionText(info, L"LegalCopyright").find(L"岚舟"), std::wstring::npos);
}
