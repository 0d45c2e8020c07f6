/*
 * Tests the finish page's buttons against a hidden host. Each test sets the install folder,
 * creates the page from its layout and places the work files. It then activates one button by its
 * layout name. The recorded shell opens, the work folder and the host's close code show what
 * followed the click.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "pages/ui_install_success.h"
#include "tests/install_sequence/page_test_support.h"
#include "tests/unit/test_support.h"
#include "uifw/button.h"

namespace {

class FinishPage : public ::testing::Test {
protected:
    // The skin is attached before any window is created, because the layouts come from it; the
    // recorded calls are cleared so that calls from earlier tests do not count.
    void SetUp() override {
        AttachSkin();
        ClearSeamCalls();
        ASSERT_TRUE(host.CreateHidden());
        host.Options().installDir = installFolder.Path();
        ASSERT_TRUE(CreatePageHidden(page, host, "UI_InstallSuccess"));
        CreateWorkFolderFiles();
    }

    // A failed ASSERT inside this helper returns only from Click, so the missing name is reported
    // and the test goes on to fail its later checks.
    void Click(const char* name) {
        auto* button = dynamic_cast<uifw::CButtonUI*>(page.Manager().FindControlByName(name));
        ASSERT_NE(nullptr, button) << name;
        button->Activate();
    }

    TempFolder installFolder;
    TestHost host;
    UI_InstallSuccess page;
};

TEST_F(FinishPage, CloseRemovesTheWorkFolderAndEndsWithCode1) {
    Click("btn_close");
    EXPECT_FALSE(WorkFolderExists());
    EXPECT_TRUE(RecordedSeamCalls().shellOpens.empty());
    EXPECT_EQ(1, host.WaitForCloseCode());
}

TEST_F(FinishPage, OpenStartsTheProductThenEndsWithCode1) {
    Click("btn_Open");
    EXPECT_FALSE(WorkFolderExists());
    ASSERT_EQ(1u, RecordedSeamCalls().shellOpens.size());
    EXPECT_EQ(installFolder.Path() + "\\" + host.ProductExeName(),
              RecordedSeamCalls().shellOpens[0].target);
    // The product is started as an ordinary shown window.
    EXPECT_EQ(SW_SHOWNORMAL, RecordedSeamCalls().shellOpens[0].showCommand);
    EXPECT_EQ(1, host.WaitForCloseCode());
}

TEST_F(FinishPage, MinimiseLeavesTheWorkFolderAndKeepsRunning) {
    Click("btn_mini");
    EXPECT_TRUE(WorkFolderExists());
    EXPECT_TRUE(RecordedSeamCalls().shellOpens.empty());
    // After 300 ms without a close the host still reports -1, its starting value, so the window is
    // still open.
    EXPECT_EQ(-1, host.WaitForCloseCode(300));
}

}  // namespace
