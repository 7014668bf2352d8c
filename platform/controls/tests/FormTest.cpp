#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Application.h"
#include "Button.h"
#include "Containers.h"
#include "Edit.h"
#include "Form.h"
#include "ScriptedDialogs.h"

namespace {

// A parameters-like window: OK with no result of its own (its handler checks
// a password), Cancel ending the window with Cancel.
class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Application().Reset();
        ok.SetDefault(true);
        ok.OnClick = [this](TComponent&) {
            if (password.Text() == "5291") form.SetModalResult(ModalResult::OK);
            else password.SetText("Wrong");
        };
        cancel.SetCancel(true);
        cancel.SetModalResult(ModalResult::Cancel);
        // Each round of the modal loop plays the operator's next step.
        SetModalLoopBackend([this](TForm&) {
            ASSERT_FALSE(operatorSteps.empty()) << "modal loop would wait for ever";
            auto step = operatorSteps.front();
            operatorSteps.erase(operatorSteps.begin());
            step();
        });
    }
    void TearDown() override {
        SetModalLoopBackend(nullptr);
        Application().Reset();
    }

    TForm form{"Vparameters", "Vparameters"};
    TEdit password{&form, "Password"};
    TButton ok{&form, "BitBtn1"};
    TButton cancel{&form, "BitBtn2"};
    std::vector<std::function<void()>> operatorSteps;
};

TEST_F(DialogFixture, WrongPasswordKeepsTheWindowOpenRightOneEndsWithOK) {
    operatorSteps = {
        [this] { ok.Click(); },
        [this] {
            EXPECT_EQ(password.Text(), "Wrong");
            password.SetText("5291");
            form.DialogKey({Keys::Enter});
        },
    };
    EXPECT_EQ(form.ShowModal(), ModalResult::OK);
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.Modal());
}

TEST_F(DialogFixture, CancelButtonEscAndCloseEndWithCancel) {
    const std::vector<std::function<void()>> ways = {
        [this] { cancel.Click(); },
        [this] { form.DialogKey({Keys::Esc}); },
        [this] { form.Close(); },
    };
    for (const auto& way : ways) {
        operatorSteps = {way};
        EXPECT_EQ(form.ShowModal(), ModalResult::Cancel);
        EXPECT_FALSE(form.Visible());
    }
}

TEST_F(DialogFixture, OnCloseCanKeepAModalWindowOpen) {
    int asked = 0;
    form.OnClose = [&](TComponent&, TCloseAction& action) {
        if (++asked == 1) action = TCloseAction::None;
    };
    operatorSteps = {
        [this] { cancel.Click(); },
        [this] {
            EXPECT_TRUE(form.Visible());
            EXPECT_EQ(form.GetModalResult(), ModalResult::None);
            ok.Click();  // wrong password: stays
            form.SetModalResult(ModalResult::Abort);
        },
    };
    EXPECT_EQ(form.ShowModal(), ModalResult::Abort);
    EXPECT_EQ(asked, 2);
}

TEST_F(DialogFixture, ApplicationEndingEndsTheModalLoop) {
    operatorSteps = {[] { Application().Terminate(); }};
    EXPECT_EQ(form.ShowModal(), ModalResult::Cancel);
}

TEST_F(DialogFixture, ShowAndHideFireTheirHandlers) {
    std::vector<std::string> events;
    form.OnShow = [&](TComponent&) { events.push_back("show"); };
    form.OnHide = [&](TComponent&) { events.push_back("hide"); };
    operatorSteps = {[this] { form.SetModalResult(ModalResult::OK); }};
    form.ShowModal();
    form.Show();
    form.Show();
    form.Close();
    EXPECT_EQ(events, (std::vector<std::string>{"show", "hide", "show", "hide"}));
}

TEST(Application, FirstFormIsMainAndClosingItEndsTheProgram) {
    Application().Reset();
    TForm main("Control_Unit", "Tavrel MC");
    TForm test("Vtest", "Vtest");
    std::vector<std::string> created;
    main.OnCreate = [&](TComponent& sender) { created.push_back(sender.Name()); };
    test.OnCreate = main.OnCreate;
    Application().CreateForm(main);
    Application().CreateForm(test);
    EXPECT_EQ(created, (std::vector<std::string>{"Control_Unit", "Vtest"}));
    EXPECT_EQ(Application().MainForm(), &main);

    test.Show();
    test.Close();
    EXPECT_FALSE(Application().Terminated());
    EXPECT_FALSE(test.Visible());
    main.Show();
    main.Close();
    EXPECT_TRUE(Application().Terminated());
    Application().Reset();
}

// Showing a window brings it to the front, also when it is shown already,
// the way the menu's window items reach a window covered by others; the
// main window only shows, as the other windows stand before it.
TEST(Application, AWindowShownAgainComesToTheFrontTheMainWindowOnlyShows) {
    Application().Reset();
    TForm main("Control_Unit", "Tavrel MC");
    TForm plot("VGraphicsXYZ", "Graphics XYZ");
    Application().CreateForm(main);
    Application().CreateForm(plot);
    int plotToFront = 0, mainToFront = 0;
    plot.SetFrontObserver([&] { ++plotToFront; });
    main.SetFrontObserver([&] { ++mainToFront; });
    plot.Show();
    plot.Show();
    static_cast<TControl&>(plot).Show();  // through the control's own road too
    EXPECT_EQ(plotToFront, 3);
    main.Show();
    main.Show();
    EXPECT_EQ(mainToFront, 0);
    EXPECT_TRUE(main.Visible());
    Application().Reset();
}

// A control of a hidden window, or a hidden control, cannot take the focus:
// the request is refused quietly instead of raising an error.
TEST(Focus, OnlyAShowingControlTakesTheFocusAndItsWindowRecordsIt) {
    TForm form("Offsets", "Offsets");
    TGroupBox panel(&form, "Panel");
    TButton ok(&panel, "BitBtn1");
    int viewAsked = 0;
    ok.SetFocusObserver([&] { ++viewAsked; });

    EXPECT_FALSE(ok.SetFocus());  // window hidden
    form.Show();
    panel.Hide();
    EXPECT_FALSE(ok.SetFocus());  // its panel hidden
    EXPECT_EQ(form.ActiveControl(), nullptr);
    EXPECT_EQ(viewAsked, 0);

    panel.Show();
    EXPECT_TRUE(ok.SetFocus());
    EXPECT_EQ(form.ActiveControl(), &ok);
    EXPECT_EQ(viewAsked, 1);
    EXPECT_TRUE(form.SetFocus());
    EXPECT_EQ(form.ActiveControl(), &form);
}

TEST(Focus, AControlThatGoesAwayIsNoLongerTheActiveOne) {
    TForm form("Offsets", "Offsets");
    form.Show();
    {
        TEdit edit(&form, "AxisName");
        ASSERT_TRUE(edit.SetFocus());
    }
    EXPECT_EQ(form.ActiveControl(), nullptr);
}

}  // namespace
