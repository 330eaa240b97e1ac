/*
 * Tests the runtime's service layer: how a message-box button id becomes a result, that the
 * wrappers reach whichever services object is installed, and that the exit routine runs at most
 * once per registration. A FakeServices on the stack is what services() returns while it lives,
 * and realServices() is back once it goes out of scope. The real message-box tests use
 * MessageBoxAnswerer, given the box's caption and a button id, to answer the box in place of a
 * person.
 */
#include "runtime/services.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>

#include "runtime/message_box.h"
#include "support/fake_services.h"
#include "support/message_box_answerer.h"

namespace {

// The result is the id minus one inside IDOK..IDNO, so IDOK (1) gives 0 and IDNO (7) gives 6. Ids
// outside that range, such as 8, IDTRYAGAIN, IDCONTINUE and -1, all give 0.
TEST(Services, ButtonResultIsTheButtonIdMinusOne) {
    const struct {
        int button;
        int result;
    } cases[] = {
        {IDOK, 0},    {IDCANCEL, 1},  {IDABORT, 2},     {IDRETRY, 3}, {IDIGNORE, 4},
        {IDYES, 5},   {IDNO, 6},      {8, 0},       {IDTRYAGAIN, 0},
        {IDCONTINUE, 0}, {-1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::ButtonResult(c.button), c.result) << "button " << c.button;
}

// A box that could not be shown had no button pressed: its result must not read as OK,
// which would let a question like "clear every memo?" go ahead unasked.
TEST(Services, ABoxThatCouldNotBeShownIsNoOnesOk) {
    // Zero is what a message box returns when it could not be shown, so it gets its own result
    // that no real button shares.
    EXPECT_EQ(rt::ButtonResult(0), rt::kNoButtonPressed);
    EXPECT_NE(rt::kNoButtonPressed, 0);
    for (int button = IDOK; button <= IDNO; ++button) EXPECT_NE(rt::ButtonResult(button), rt::kNoButtonPressed);
}

TEST(Services, WrappersGoToTheInstalledServices) {
    {
        // Installed for the block's lifetime; answers holds the value the next messageBox call
        // returns, and pages maps a URL to the body HttpReadFile yields.
        FakeServices fake;
        fake.answers = {5};
        fake.pages["http://host/a"] = "body";
        EXPECT_EQ(rt::MessageBoxText("正文", MB_YESNO), 5);
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_EQ(fake.messages[0].text, "正文");
        EXPECT_EQ(fake.messages[0].flags, static_cast<unsigned>(MB_YESNO));
        EXPECT_EQ(fake.messages[0].caption, "信息：") << "the caption when none is given";
        rt::MessageBoxText("a", 0, "岚舟提醒您");
        EXPECT_EQ(fake.messages[1].caption, "岚舟提醒您");

        rt::ShellOpen("http://example.com/");
        EXPECT_EQ(fake.shellOpens, std::vector<std::string>{"http://example.com/"});
        std::string body;
        EXPECT_TRUE(rt::HttpReadFile("http://host/a", body));
        EXPECT_EQ(body, "body");
        rt::EndProgram(3);
        EXPECT_EQ(fake.endCalls, std::vector<int>{3});
        EXPECT_EQ(&rt::services(), &fake);
    }
    EXPECT_EQ(&rt::services(), &rt::realServices()) << "the real services are back";
}

// At file scope so the captureless lambda registered below can count its runs.
int exitRoutineRuns = 0;

TEST(Services, ExitRoutineRunsOnce) {
    exitRoutineRuns = 0;
    rt::RunExitRoutine();  // none registered yet in this test: nothing to run
    rt::RegisterExitRoutine([] { ++exitRoutineRuns; });
    rt::RunExitRoutine();
    rt::RunExitRoutine();
    EXPECT_EQ(exitRoutineRuns, 1);
    // Clears the registration so that no later test runs this routine.
    rt::RegisterExitRoutine(nullptr);
}

TEST(ServicesDeathTest, EndProgramRunsTheExitRoutineThenEndsWithTheCode) {
    // EXPECT_EXIT runs the block in a child process: it passes only if the process ends with code
    // 7 and its stderr matches the text the routine writes, so the routine must run before the
    // exit.
    EXPECT_EXIT(
        {
            rt::RegisterExitRoutine([] { std::fputs("exit routine ran\n", stderr); });
            rt::realServices().endProgram(7);
        },
        ::testing::ExitedWithCode(7), "exit routine ran");
}

TEST(Services, RealMessageBoxGivesThePressedButtonMinusOne) {
    const struct {
        unsigned flags;
        int button;
        int result;
    } cases[] = {{MB_YESNO | MB_ICONQUESTION, IDNO, 6}, {MB_YESNO, IDYES, 5}, {MB_OKCANCEL, IDCANCEL, 1}};
    for (const auto& c : cases) {
        MessageBoxAnswerer user("岚舟测试", c.button);
        // For example IDNO (7) under MB_YESNO gives 6, and IDCANCEL (2) gives 1.
        EXPECT_EQ(rt::realServices().messageBox("请选择", c.flags, "岚舟测试"), c.result);
        EXPECT_TRUE(user.answered());
    }
}

// Without an owner, task-modal is what keeps the program's other windows from taking
// input while the box is up.
TEST(Services, RealMessageBoxDisablesTheThreadsWindowsWhileShown) {
    // A top-level window on this thread, with no relation to the box, which is shown without an
    // owner.
    HWND window = CreateWindowExA(0, "STATIC", "窗口", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    bool enabledWhileShown = true;
    {
        // The callback runs while the box is up, so it records the window's enabled state at that
        // moment.
        MessageBoxAnswerer user("信息：", IDOK, [&](HWND) { enabledWhileShown = IsWindowEnabled(window); });
        // Text alone means MB_OK and the default caption, so the answerer finds the box by that
        // caption, and pressing IDOK gives 0.
        EXPECT_EQ(rt::MessageBoxText("提示"), 0);
        EXPECT_TRUE(user.answered());
    }
    EXPECT_FALSE(enabledWhileShown);
    // Once the box closes, the window takes input again.
    EXPECT_TRUE(IsWindowEnabled(window));
    DestroyWindow(window);
}

}  // namespace
