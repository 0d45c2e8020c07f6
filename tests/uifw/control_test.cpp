// Control operations the pages use, notices and their order, timers, and a
// control tree moving from one window to another.
#include "tests/uifw/uifw_test_support.h"

#include <gtest/gtest.h>

namespace {

// Before each test, opens UI_Test.xml in a hidden window and attaches a fresh recorder to its
// manager, so every test starts with no notices.
class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.CreateHidden());
        window.Manager().AddNotifier(&recorder);
    }

    TestWindow window{"UI_Test.xml"};
    NoticeRecorder recorder;
};

TEST_F(ControlTest, ShowTabToTheShownIndexSendsNothing) {
    auto* tabs = static_cast<uifw::CTabLayoutUI*>(window.Find("tabs"));
    // Showing the tab that is already shown succeeds and sends no tabselect notice.
    EXPECT_TRUE(tabs->ShowTab(0, true));
    EXPECT_TRUE(recorder.Summary().empty());
    EXPECT_TRUE(window.Find("page0")->IsVisible());

    EXPECT_TRUE(tabs->ShowTab(1, true));
    ASSERT_EQ(recorder.Summary(), std::vector<std::string>({"tabselect tabs"}));
    // The tabselect notice carries the new index in wParam and 0 in lParam.
    EXPECT_EQ(recorder.seen.back().wParam, 1u);
    EXPECT_EQ(recorder.seen.back().lParam, 0);
    EXPECT_FALSE(window.Find("page0")->IsVisible());
    EXPECT_TRUE(window.Find("page1")->IsVisible());
    // The shown page is laid out over the tab's area.
    EXPECT_EQ(window.Find("lbl_part")->GetPos().left, 5);

    // Indexes past the last page or below zero are refused. The false argument switches back to
    // page 0 without a notice, so exactly one notice stays recorded.
    EXPECT_FALSE(tabs->ShowTab(2, true));
    EXPECT_FALSE(tabs->ShowTab(-1, true));
    EXPECT_TRUE(tabs->ShowTab(0, false));
    EXPECT_EQ(recorder.Summary().size(), 1u);
    EXPECT_EQ(tabs->GetCurSel(), 0);
}

TEST_F(ControlTest, SetValueClampsToTheRange) {
    auto* progress = static_cast<uifw::CProgressUI*>(window.Find("prog"));
    // Each case gives the value asked, the value kept and the fill width. The cases fix the range
    // at 0..100, with one pixel of fill per unit, e.g. 150 keeps 100 and -5 keeps 0.
    const struct {
        int value;
        int shown;
        int fillWidth;
    } cases[] = {{150, 100, 100}, {-5, 0, 0}, {40, 40, 40}, {100, 100, 100}, {0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        progress->SetValue(c.value);
        EXPECT_EQ(progress->GetValue(), c.shown);
        const RECT fill = progress->GetFillRect();
        EXPECT_EQ(fill.right - fill.left, c.fillWidth);
    }
}

TEST_F(ControlTest, SetCheckedNotifiesOnlyChangesWhenAsked) {
    auto* check = static_cast<uifw::COptionUI*>(window.Find("opt_check"));
    check->SetChecked(true, true);  // already checked
    // With false as the second argument no notice is asked for, so unchecking sends nothing.
    check->SetChecked(false, false);
    EXPECT_TRUE(recorder.Summary().empty());
    EXPECT_FALSE(check->IsChecked());
    check->SetChecked(true, true);
    // A notice comes only for a real change with a notice asked for; wParam 1 means checked.
    EXPECT_EQ(recorder.Summary(), std::vector<std::string>({"selectchanged opt_check"}));
    EXPECT_EQ(recorder.seen.back().wParam, 1u);
}

// Records each handler call as "handler type". First's return value can be switched to test how
// false ends the handler chain.
class HandlerLog {
public:
    bool First(uifw::TNoticeUI& notice) { return Note("first", notice, continueAfterFirst); }
    bool Second(uifw::TNoticeUI& notice) { return Note("second", notice, true); }

    bool continueAfterFirst = true;
    std::vector<std::string> calls;

private:
    bool Note(const char* handler, uifw::TNoticeUI& notice, bool result) {
        calls.push_back(std::string(handler) + " " + notice.type);
        return result;
    }
};

TEST_F(ControlTest, HandlersRunInOrderThenTheNotifiers) {
    HandlerLog log;
    uifw::CControlUI* ok = window.Find("btn_ok");
    // Delegates added with += run in the order they were added.
    ok->OnNotify += uifw::CNoticeDelegate<HandlerLog, HandlerLog>(&log, &HandlerLog::First);
    ok->OnNotify += uifw::CNoticeDelegate<HandlerLog, HandlerLog>(&log, &HandlerLog::Second);
    window.Manager().SendNotice(ok, "click");
    EXPECT_EQ(log.calls, std::vector<std::string>({"first click", "second click"}));
    EXPECT_EQ(recorder.Summary(), std::vector<std::string>({"click btn_ok"}));

    // A handler returning false stops the handlers after it, not the notifiers.
    log.calls.clear();
    // With First returning false, Second no longer runs for the next click.
    log.continueAfterFirst = false;
    window.Manager().SendNotice(ok, "click");
    EXPECT_EQ(log.calls, std::vector<std::string>({"first click"}));
    // The notifiers still ran: the recorder now holds both clicks.
    EXPECT_EQ(recorder.Summary().size(), 2u);
}

TEST_F(ControlTest, AsynchronousNoticesArriveAfterOnePostedMessage) {
    // Drains messages left from window creation, so the loop below counts only what the two
    // notices post.
    PumpMessages();
    uifw::CControlUI* ok = window.Find("btn_ok");
    // The final true makes the notice asynchronous: nothing reaches the recorder until the posted
    // message is dispatched.
    window.Manager().SendNotice(ok, "first", 1, 0, true);
    window.Manager().SendNotice(ok, "second", 2, 0, true);
    EXPECT_TRUE(recorder.Summary().empty());
    int posted = 0;
    MSG message;
    while (PeekMessageW(&message, window.Handle(), uifw::WM_UI_ASYNC_NOTICE,
                        uifw::WM_UI_ASYNC_NOTICE, PM_REMOVE)) {
        ++posted;
        // Pins the numeric value of WM_UI_ASYNC_NOTICE.
        EXPECT_EQ(message.message, 32769u);
        DispatchMessageW(&message);
    }
    // Both notices arrive through a single posted message, delivered in the order they were sent.
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(recorder.Summary(), std::vector<std::string>({"first btn_ok", "second btn_ok"}));
}

TEST_F(ControlTest, ControlTimersSendTimerNotices) {
    uifw::CControlUI* label = window.Find("lbl_band");
    // Timer id 7 fires every 10 ms; the id comes back in the notice's wParam.
    ASSERT_TRUE(label->SetTimer(7, 10));
    const DWORD start = GetTickCount();
    // Waits up to 3 seconds, sleeping at most 50 ms until a message arrives, so a slow machine
    // does not fail the test.
    while (recorder.Summary().empty() && GetTickCount() - start < 3000) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        PumpMessages();
    }
    ASSERT_FALSE(recorder.Summary().empty());
    EXPECT_EQ(recorder.Summary().front(), "timer lbl_band");
    EXPECT_EQ(recorder.seen.back().wParam, 7u);
    EXPECT_TRUE(label->KillTimer(7));
    // A second KillTimer for the same id fails, because the timer is already gone.
    EXPECT_FALSE(label->KillTimer(7));
}

// Counts only click notices; returning true lets any later handlers run.
class ClickCounter {
public:
    bool OnClick(uifw::TNoticeUI& notice) {
        if (notice.type == "click") ++clicks;
        return true;
    }
    int clicks = 0;
};

TEST_F(ControlTest, ATreeMovedToAnotherWindowKeepsItsHandlers) {
    TestWindow page("UI_Other.xml");
    ASSERT_TRUE(page.CreateHidden());
    ClickCounter counter;
    uifw::CControlUI* other = page.Find("btn_other");
    other->OnNotify +=
        uifw::CNoticeDelegate<ClickCounter, ClickCounter>(&counter, &ClickCounter::OnClick);
    uifw::CControlUI* root = page.Manager().GetRoot();

    auto* slot = static_cast<uifw::CContainerUI*>(window.Find("page1"));
    ASSERT_EQ(slot->GetCount(), 1);
    // Adding another window's root moves the whole tree. The old manager loses its root and its
    // name lookup, and the controls, handlers included, now belong to the main window's manager.
    ASSERT_TRUE(slot->Add(root));
    EXPECT_EQ(slot->GetCount(), 2);
    EXPECT_EQ(page.Manager().GetRoot(), nullptr);
    EXPECT_EQ(page.Find("btn_other"), nullptr);
    EXPECT_EQ(window.Find("btn_other"), other);
    EXPECT_EQ(other->GetManager(), &window.Manager());

    // Showing page1 without a notice lays out the moved tree, giving btn_other its place in this
    // window.
    static_cast<uifw::CTabLayoutUI*>(window.Find("tabs"))->ShowTab(1, false);
    const RECT& pos = other->GetPos();
    EXPECT_EQ(pos.left, 30);
    EXPECT_EQ(pos.top, 40);
    // The click lands 5 pixels inside the button. The handler added in the other window still
    // counts it, and the notice goes to this window's recorder.
    window.Click(pos.left + 5, pos.top + 5);
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_EQ(recorder.Summary(), std::vector<std::string>({"click btn_other"}));
}

TEST_F(ControlTest, ContainerItemOperations) {
    auto* page = static_cast<uifw::CContainerUI*>(window.Find("page0"));
    const int count = page->GetCount();
    uifw::CControlUI* first = page->GetItemAt(0);
    uifw::CControlUI* second = page->GetItemAt(1);
    EXPECT_EQ(page->GetItemIndex(second), 1);
    // Moving the first item to index 1 swaps it with the second; an index equal to the count is
    // past the end and refused.
    EXPECT_TRUE(page->SetItemIndex(first, 1));
    EXPECT_EQ(page->GetItemAt(0), second);
    EXPECT_FALSE(page->SetItemIndex(first, count));
    EXPECT_EQ(page->GetItemAt(count), nullptr);
    auto* label = new uifw::CLabelUI;
    label->SetName("added");
    // Inserting at 0 makes the new label findable by name at once; removing it restores the count
    // and the lookup.
    EXPECT_TRUE(page->AddAt(label, 0));
    EXPECT_EQ(window.Find("added"), label);
    EXPECT_TRUE(page->RemoveAt(0));
    EXPECT_EQ(window.Find("added"), nullptr);
    EXPECT_EQ(page->GetCount(), count);
    // A container cannot hold its own ancestor.
    EXPECT_FALSE(page->Add(window.Find("tabs")));
}

}  // namespace
