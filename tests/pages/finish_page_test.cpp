/*
 * Tests the finish page's buttons and how a page window closes. The FinishPage fixture sets the
 * install folder on a TestHost, creates a hidden UI_InstallSuccess page inside it and creates the
 * work folder files. Each test then activates one button by name and checks the work folder, the
 * shell opens recorded by Seams and the exit code the host ends with. ExpectCloseTakesOnlyThePage
 * checks that Close on any of the three pages destroys only that page's window.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "pages/ui_custom_install.h"
#include "pages/ui_install_success.h"
#include "pages/ui_installing.h"
#include "tests/pages/page_test_support.h"
#include "tests/support/test_support.h"
#include "uifw/button.h"

namespace {

class FinishPage : public ::testing::Test {
protected:
    void SetUp() override {
        // Open is expected to start the product from this folder.
        test.Host().Options().installDir = installFolder.Path();
        ASSERT_TRUE(CreatePageHidden(page, test.Host(), "UI_InstallSuccess"));
        CreateWorkFolderFiles();
    }

    void Click(const char* name) {
        // FindControlByName returns the base control type; the cast gives null for a control that
        // is not a button, which the assertion reports with the name.
        auto* button = dynamic_cast<uifw::CButtonUI*>(page.Manager().FindControlByName(name));
        ASSERT_NE(nullptr, button) << name;
        button->Activate();
    }

    // Members are destroyed in reverse order, so the folder outlives the page and host that refer
    // to it.
    TempFolder installFolder;
    TestHost test;
    UI_InstallSuccess page;
};

TEST_F(FinishPage, CloseRemovesTheWorkFolderAndEndsWithCode1) {
    Click("btn_close");
    EXPECT_FALSE(WorkFolderExists());
    EXPECT_TRUE(Seams().opened.empty());
    EXPECT_EQ(1, test.WaitForExitCode());
}

TEST_F(FinishPage, OpenStartsTheProductThenEndsWithCode1) {
    Click("btn_Open");
    EXPECT_FALSE(WorkFolderExists());
    ASSERT_EQ(1u, Seams().opened.size());
    EXPECT_EQ(installFolder.Path() + "\\" + test.Host().ProductExeName(),
              Seams().opened[0].target);
    // The product is opened with SW_SHOWNORMAL.
    EXPECT_EQ(SW_SHOWNORMAL, Seams().opened[0].showCommand);
    EXPECT_EQ(1, test.WaitForExitCode());
}

TEST_F(FinishPage, MinimiseLeavesTheWorkFolderAndKeepsRunning) {
    Click("btn_mini");
    EXPECT_TRUE(IsIconic(test.Window()));
    EXPECT_TRUE(WorkFolderExists());
    EXPECT_TRUE(Seams().opened.empty());
    // A -1 after the short wait means no exit code arrived, so the host is still running.
    EXPECT_EQ(-1, test.WaitForExitCode(300));
}

// Closing one of the other pages takes only that page's hidden window.
template <class Page>
void ExpectCloseTakesOnlyThePage(const char* className) {
    SCOPED_TRACE(className);
    TestHost test;
    Page page;
    ASSERT_TRUE(CreatePageHidden(page, test.Host(), className));
    const HWND pageWindow = page.Handle();
    page.Close(1);
    // Closing the page ends nothing: no exit code and the host window remains.
    EXPECT_EQ(-1, test.WaitForExitCode(300));
    EXPECT_FALSE(IsWindow(pageWindow));
    EXPECT_TRUE(IsWindow(test.Window()));
}

TEST(PageWindows, ClosingAPageLeavesTheHost) {
    ExpectCloseTakesOnlyThePage<UI_CustomInstall>("UI_CustomInstall");
    ExpectCloseTakesOnlyThePage<UI_Installing>("UI_Installing");
    ExpectCloseTakesOnlyThePage<UI_InstallSuccess>("UI_InstallSuccess");
}

}  // namespace
