// The update checker against a real HTTP server on 127.0.0.1 run by the test.
#include <gtest/gtest.h>

// Winsock 2 before <windows.h>, which the program headers bring in.
#include "support/http_test_server.h"

#include "app/update/update_check.h"
#include "app/update/update_checker.h"
#include "app/main_window.h"
#include "runtime/window.h"
#include "support/fake_services.h"
#include "support/own_window.h"

namespace {

// The manifest's path on the site; tests compare against it with sizeof kPath - 1, its 20
// characters without the terminating null.
const char kPath[] = "/app/qzbwl/qzbwl.txt";
const char kSeparator[] = "【↑更新↑】";

// Joins four fields with the separator into the text the checker parses, e.g. Manifest("1", "真",
// "n", "a") gives "1【↑更新↑】真【↑更新↑】n【↑更新↑】a".
std::string Manifest(const std::string& version, const std::string& enabled, const std::string& notes,
                     const std::string& address) {
    return version + kSeparator + enabled + kSeparator + notes + kSeparator + address;
}

TEST(Manifest, IsFetchedFromTheSitesManifestPath) {
    std::string address = ManifestAddress;
    EXPECT_EQ(address.compare(0, 7, "http://"), 0) << address;
    ASSERT_GT(address.size(), sizeof kPath - 1);
    EXPECT_EQ(address.substr(address.size() - (sizeof kPath - 1)), kPath) << address;
    EXPECT_EQ(address.find('/', 7), address.size() - (sizeof kPath - 1)) << "the path follows the host: " << address;
}

// An empty text still yields one empty part, and separators at the end or next to each other yield
// empty parts rather than being merged.
TEST(Manifest, SplitsAtEverySeparatorAndNowhereElse) {
    const struct {
        std::string text;
        std::vector<std::string> parts;
    } cases[] = {
        {"1.1【↑更新↑】真【↑更新↑】说明【↑更新↑】http://d/x.exe", {"1.1", "真", "说明", "http://d/x.exe"}},
        {"a【↑更新↑】【↑更新↑】b【↑更新↑】", {"a", "", "b", ""}},
        // The separator's pieces alone, and the arrows without the brackets, split nothing.
        {"a【b】c↑更新↑d【↑更新e", {"a【b】c↑更新↑d【↑更新e"}},
        {"", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitManifest(c.text), c.parts) << c.text;
    EXPECT_STREQ(ManifestSeparator, kSeparator);
}

// The checker is made at member initialisation and released through its own ops->destroy in
// TearDown; it is reused by every fetch in a test.
class UpdateCheckerTest : public ::testing::Test {
protected:
    FakeServices fake;
    HttpTestServer server;
    UpdateChecker* checker = NewUpdateChecker();

    // The fetches go over the network to the local server, so real HTTP is switched on in the
    // fakes before any test body runs.
    void SetUp() override { fake.realHttp = true; }
    void TearDown() override { checker->ops->destroy(checker); }

    std::string Url() { return server.url(kPath); }
    // Re-serving the path before each fetch lets one checker read a new manifest per case; later
    // cases rely on a fetch replacing what the previous one read.
    bool FetchServing(const std::string& body) {
        server.serve(kPath, 200, body);
        return checker->ops->Fetch(checker, Url());
    }
};

// Only the exact text "真" enables an offer, and the version is compared as a number against the
// running one, not as text.
TEST_F(UpdateCheckerTest, DecidesWhetherToOfferAnUpdate) {
    struct Case {
        std::string manifest;
        bool offered;
    } cases[] = {
        {Manifest("1", "真", "说明", "http://d/x.exe"), false},       // the program's own version
        {Manifest("1.1", "真", "修复若干问题", "http://d/x.exe"), true},
        {Manifest("1.1", "假", "n", "http://d/x.exe"), false},
        {Manifest("1.1", "true", "n", "http://d/x.exe"), false},
        {Manifest("1.1", " 真", "n", "http://d/x.exe"), false},       // not trimmed
        {Manifest("0.9", "真", "a", "b"), true},                      // lower counts as different
        {Manifest("1.00000001", "真", "n", "http://d/x.exe"), false},  // within 1e-7
        {Manifest("abc", "真", "n", "http://d/x.exe"), true},          // not a number: 0
        {Manifest("2", "真", "n", "http://d/x.exe") + kSeparator + "extra", true},  // five parts
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(FetchServing(c.manifest)) << c.manifest;
        EXPECT_EQ(checker->ops->IsUpdateAvailable(checker, "1"), c.offered) << c.manifest;
    }
}

TEST_F(UpdateCheckerTest, ReadsTheFourFieldsAndIgnoresTheRest) {
    ASSERT_TRUE(FetchServing(Manifest("1.1", "真", "第一行\r\n第二行", "http://d/x.exe") + kSeparator + "more"));
    EXPECT_EQ(checker->ops->Version(checker), "1.1");
    EXPECT_TRUE(checker->ops->IsEnabled(checker));
    EXPECT_EQ(checker->ops->Notes(checker), "第一行\r\n第二行");
    EXPECT_EQ(checker->ops->DownloadAddress(checker), "http://d/x.exe");
    // A copy must share the same operations table and carry equal fields, and is destroyed on its
    // own without touching the original.
    UpdateChecker* copy = checker->ops->copy(checker);
    EXPECT_EQ(copy->ops, &UpdateCheckerTable);
    EXPECT_EQ(copy->fields, checker->fields);
    copy->ops->destroy(copy);
}

// A failed fetch leaves every field empty, so the checker reports no version, no enabled flag, no
// update and no prompt.
TEST_F(UpdateCheckerTest, AnythingButAFullManifestIsNoManifest) {
    server.serve("/missing", 404, Manifest("2", "真", "n", "http://d"));
    server.serve(kPath, 200, "");
    struct Case {
        const char* what;
        std::string url;
    } cases[] = {
        {"empty reply", Url()},
        {"404", server.url("/missing")},
        {"refused port", "http://127.0.0.1:1/app/qzbwl/qzbwl.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(checker->ops->Fetch(checker, c.url)) << c.what;
        EXPECT_EQ(checker->ops->Version(checker), "") << c.what;
        EXPECT_FALSE(checker->ops->IsEnabled(checker)) << c.what;
        EXPECT_FALSE(checker->ops->IsUpdateAvailable(checker, "1")) << c.what;
        EXPECT_FALSE(checker->ops->PromptAndUpdate(checker)) << c.what;
    }
    // Three parts are too few: a manifest needs at least four fields, while extra ones after the
    // fourth are ignored.
    EXPECT_FALSE(FetchServing(std::string("1.1") + kSeparator + "真" + kSeparator + "three"));
    // None of the failures showed a message box, so PromptAndUpdate declines before asking
    // anything.
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(UpdateCheckerTest, ComposeIsTheInverseOfFetch) {
    // The enabled flag is written back as "真" or "假", and notes keep their line breaks, so a
    // composed text fetches back to the same four fields.
    std::string composed = checker->ops->ComposeManifest(checker, "1.2", true, "说明\r\n", "http://d/x.exe");
    EXPECT_EQ(composed, Manifest("1.2", "真", "说明\r\n", "http://d/x.exe"));
    EXPECT_EQ(checker->ops->ComposeManifest(checker, "1", false, "", ""), Manifest("1", "假", "", ""));
    ASSERT_TRUE(FetchServing(composed));
    EXPECT_EQ(checker->ops->Version(checker), "1.2");
    EXPECT_TRUE(checker->ops->IsEnabled(checker));
    EXPECT_EQ(checker->ops->Notes(checker), "说明\r\n");
    EXPECT_EQ(checker->ops->DownloadAddress(checker), "http://d/x.exe");
}

TEST_F(UpdateCheckerTest, YesOpensTheAddressAndEndsTheProgram) {
    ASSERT_TRUE(FetchServing(Manifest("1.1", "真", "修复若干问题", "http://d/x.exe")));
    fake.answers = {5};  // Yes
    EXPECT_TRUE(checker->ops->PromptAndUpdate(checker));
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text, "检测到软件有新版本，请问是否更新？\r\n\r\n更新说明：\r\n修复若干问题");
    // The box's style flags and caption are pinned exactly, as the user sees them.
    EXPECT_EQ(fake.messages[0].flags, 36u);
    EXPECT_EQ(fake.messages[0].caption, "更新");
    // Accepting opens the download address once and then ends the program with code 0.
    EXPECT_EQ(fake.shellOpens, std::vector<std::string>{"http://d/x.exe"});
    EXPECT_EQ(fake.endCalls, std::vector<int>{0});
}

// No, and a box that could not be shown at all (answer 0), both carry on.
TEST_F(UpdateCheckerTest, AnythingButYesCarriesOn) {
    for (int answer : {6, 0}) {
        // An https address also gets as far as the prompt, unlike the addresses rejected in the
        // next test.
        ASSERT_TRUE(FetchServing(Manifest("1.1", "真", "n", "https://d/x.exe")));
        fake.messages.clear();
        fake.answers = {answer};
        EXPECT_FALSE(checker->ops->PromptAndUpdate(checker)) << answer;
        EXPECT_EQ(fake.messages.size(), 1u) << answer;
        EXPECT_TRUE(fake.shellOpens.empty()) << answer;
        EXPECT_TRUE(fake.endCalls.empty()) << answer;
    }
}

// Local paths, file URLs, network shares and an empty address end PromptAndUpdate before any box
// is shown.
TEST_F(UpdateCheckerTest, OnlyAWebAddressIsEverOffered) {
    for (const char* address : {"C:\\Windows\\system32\\calc.exe", "file:///C:/x.exe", "\\\\host\\share\\x.exe", ""}) {
        ASSERT_TRUE(FetchServing(Manifest("1.1", "真", "n", address)));
        EXPECT_FALSE(checker->ops->PromptAndUpdate(checker)) << address;
    }
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_TRUE(fake.shellOpens.empty());
    EXPECT_TRUE(fake.endCalls.empty());
}

// The check as the program runs it, while the main window is being created.
class UpdateAtStart : public ::testing::Test {
protected:
    std::string offer = Manifest("1.1", "真", "修复若干问题", "http://d/x.exe");
};

TEST_F(UpdateAtStart, NoShowsTheMainWindowAsUsual) {
    FakeServices fake;
    // At start the manifest comes from the fake's pages under ManifestAddress, not from a local
    // server.
    fake.pages[ManifestAddress] = offer;
    fake.answers = {6};
    HWND main = LoadMainWindow();
    ASSERT_TRUE(main);
    EXPECT_TRUE(IsWindowVisible(main));
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].caption, "更新");
    EXPECT_TRUE(fake.shellOpens.empty());
    DestroyWindow(main);
}

// With no page registered the fetch fails, so the window shows and nothing is asked.
TEST_F(UpdateAtStart, NoManifestMeansNoQuestion) {
    FakeServices fake;
    HWND main = LoadMainWindow();
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_TRUE(fake.messages.empty());
    DestroyWindow(main);
}

// Ends the process for real, with code 0 only when the download address was opened
// first and the main window never showed.
struct EndingServices : FakeServices {
    // The exit code tells the parent test what happened: 0 only when the download was opened and
    // the main window, if it exists, is still hidden; otherwise 99.
    void endProgram(int exitCode) override {
        HWND main = FindOwnWindow("LzWindow", "岚舟备忘录");
        bool ok = shellOpens == std::vector<std::string>{"http://d/x.exe"} && !(main && IsWindowVisible(main));
        rt::realServices().endProgram(ok ? exitCode : 99);
    }
};

// Ending the program really ends the process, so the start-up runs inside EXPECT_EXIT, and only
// exit code 0 passes.
TEST_F(UpdateAtStart, YesOpensTheDownloadAndEndsBeforeTheWindowShows) {
    EXPECT_EXIT(
        {
            EndingServices fake;
            fake.pages[ManifestAddress] = offer;
            fake.answers = {5};
            LoadMainWindow();
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
