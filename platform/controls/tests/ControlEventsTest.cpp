/*
 * Checks how the controls run their event handlers. A handler fires only on a real change and sees
 * the new state. A throwing handler is stopped at its control, and its text is shown once as an
 * error box, recorded by ScriptedDialogs. An edit's number always follows its text. Changes made
 * from code stay silent while operator changes fire. Parent and page links forget controls that
 * are destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Controls.h"
#include "Errors.h"
#include "NumberText.h"
#include "ScriptedDialogs.h"

namespace {

// OnClick follows changes of Checked, not calls: true, true, false gives two clicks.
TEST(CheckBox, SettingCheckedFromCodeFiresOnClickOncePerChange) {
    TCheckBox box;
    int clicks = 0;
    box.OnClick = [&](TComponent&) { ++clicks; };
    box.SetChecked(true);
    box.SetChecked(true);  // no change, no click
    box.SetChecked(false);
    EXPECT_EQ(clicks, 2);
}

TEST(CheckBox, HandlerSeesTheNewState) {
    TCheckBox showError;
    TRichEdit errorList;
    errorList.SetVisible(false);
    // The handler reads Checked(), so the box must store its new state before OnClick runs;
    // otherwise the error list would follow the previous state.
    showError.OnClick = [&](TComponent&) { errorList.SetVisible(showError.Checked()); };
    showError.SetChecked(true);
    EXPECT_TRUE(errorList.Visible());
    showError.SetChecked(false);
    EXPECT_FALSE(errorList.Visible());
}

TEST(ErrorBoundaryInHandlers, AFailingHandlerStopsAloneAndIsShownOnce) {
    // Collects, in shown, every box the handler guard opens instead of showing it.
    ScriptedDialogs dialogs;
    TCheckBox box;
    std::vector<std::string> steps;
    box.OnClick = [&](TComponent&) {
        steps.push_back("before");
        throw EConvertError("'abc' is not a valid integer value");
        steps.push_back("after");  // never reached
    };
    TEdit edit;
    edit.OnChange = [&](TComponent&) { steps.push_back("edit changed"); };

    // Neither call throws although the first handler does; the edit's handler running afterwards
    // shows that one failure does not stop later events.
    box.SetChecked(true);
    edit.SetText("next");

    EXPECT_TRUE(box.Checked());  // the state changed before the handler ran
    EXPECT_EQ(steps, (std::vector<std::string>{"before", "edit changed"}));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "'abc' is not a valid integer value");
}

// Each kind of handler fails with an error of its own: the error ends that
// handler only, and its text is shown once, in an error box, in the order
// the handlers ran.
TEST(ErrorBoundaryInHandlers, EveryKindOfHandlerIsGuarded) {
    ScriptedDialogs dialogs;
    // Builds a notify handler that throws an Exception with the given text, so each handler kind
    // leaves its own text and the order of the boxes can be checked.
    const auto fail = [](const char* text) { return [text](TComponent&) { throw Exception(text); }; };
    TButton button;
    button.OnClick = fail("button click");
    // Thrown without a text of its own; the box shows the error's standard message, as the
    // expected list below spells out.
    button.OnMouseDown = [](TComponent&, TMouseButton) { throw EZeroDivide(); };
    TEdit edit;
    edit.OnChange = fail("edit change");
    edit.OnKeyPress = [](TComponent&, char&) { throw EConvertError("'x' is not a valid integer value"); };
    TMenuItem item("Reset");
    item.OnClick = fail("menu item click");
    TForm form;
    form.OnShow = fail("form show");

    EXPECT_NO_THROW(button.Click());
    EXPECT_NO_THROW(button.MouseDown(TMouseButton::Left));
    EXPECT_NO_THROW(edit.SetText("1"));
    EXPECT_EQ(edit.KeyPress('x'), 0);  // a failing key handler drops the key
    EXPECT_NO_THROW(item.Click());
    EXPECT_NO_THROW(form.Show());
    // The window still becomes visible although OnShow threw, so Show sets its state before
    // calling the handler.
    EXPECT_TRUE(form.Visible());

    std::vector<std::string> texts;
    // Every guarded failure must have produced an error box with only an OK button.
    for (const ScriptedDialogs::Shown& shown : dialogs.shown) {
        texts.push_back(shown.text);
        EXPECT_EQ(shown.type, MsgType::Error) << shown.text;
        EXPECT_EQ(shown.buttons, unsigned{mbOK}) << shown.text;
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"button click", "Floating point division by zero", "edit change",
                                               "'x' is not a valid integer value", "menu item click", "form show"}));
}

TEST(Edit, OnChangeOnEveryRealChangeAndKeyPressMayReplaceTheKey) {
    TEdit edit;
    std::vector<std::string> seen;
    // The sender is the edit itself, so the handler can read the text that fired it.
    edit.OnChange = [&](TComponent& sender) { seen.push_back(static_cast<TEdit&>(sender).Text()); };
    edit.SetText("100");
    // The same text again is no change and fires nothing; the empty text that follows is a change,
    // so seen holds two entries.
    edit.SetText("100");
    edit.SetText("");
    EXPECT_EQ(seen, (std::vector<std::string>{"100", ""}));

    // The key comes by reference: whatever the handler writes is what KeyPress returns, and 0
    // drops the key.
    edit.OnKeyPress = [](TComponent&, char& key) {
        if (key == ',') key = '.';
        if (key == 'x') key = 0;
    };
    EXPECT_EQ(edit.KeyPress(','), '.');
    EXPECT_EQ(edit.KeyPress('x'), 0);
    EXPECT_EQ(edit.KeyPress('7'), '7');
}

// An edit's text read as a number is read again after every change of the
// text: the number, or the conversion error, is always that of the text
// shown, whichever way the text came.
TEST(Edit, ItsNumberIsAlwaysThatOfItsText) {
    TEdit edit;
    // The expected reading comes from TryStrToFloat itself, so the edit is checked against that
    // parser rather than against fixed numbers; the repeated text checks that an unchanged text
    // keeps its reading.
    const std::vector<std::string> texts = {"10.5", "10.5", "-2", "", "X", "7e1", "0.0001", "12,5", "3", "+4."};
    for (const std::string& text : texts) {
        // This one text goes in as an rvalue, so both ways of setting the text are covered.
        if (text == "7e1") {
            std::string typed = text;
            edit.SetText(std::move(typed));
        } else {
            edit.SetText(text);
        }
        double expected = 0;
        const bool number = TryStrToFloat(text, expected);
        // Preset to -1 so that a failed TryNumber can be seen to leave its argument untouched.
        double read = -1;
        EXPECT_EQ(edit.TryNumber(read), number) << text;
        if (number) {
            EXPECT_EQ(read, expected) << text;
            EXPECT_EQ(edit.Number(), expected) << text;
        } else {
            EXPECT_EQ(read, -1) << text;
            try {
                edit.Number();
                ADD_FAILURE() << text << " read as a number";
            } catch (const EConvertError& error) {
                // The message quotes the text exactly as shown, the empty text included.
                EXPECT_EQ(std::string(error.what()), "'" + text + "' is not a valid floating point value");
            }
        }
    }
}

// A text set with the number just read from it keeps that reading; a handler
// that writes another text meanwhile leaves the other text's own.
TEST(Edit, ATextSetWithItsNumberKeepsItUnlessAHandlerChangedTheText) {
    TEdit edit;
    // Hands the edit a text together with the number already read from it.
    edit.SetTextOfNumber("10.5", 10.5);
    EXPECT_EQ(edit.Number(), 10.5);
    // Rewrites "20" to "30.25" during the change, so the number must be that of the final text,
    // not the 20 that was passed in.
    edit.OnChange = [&](TComponent&) {
        if (edit.Text() == "20") edit.SetText("30.25");
    };
    edit.SetTextOfNumber("20", 20);
    EXPECT_EQ(edit.Text(), "30.25");
    EXPECT_EQ(edit.Number(), 30.25);
}

// Only the first Click counts: a disabled button and a hidden one both ignore it.
TEST(Button, HiddenOrDisabledButtonDoesNotClick) {
    TButton button;
    int clicks = 0;
    button.OnClick = [&](TComponent&) { ++clicks; };
    button.Click();
    button.SetEnabled(false);
    button.Click();
    button.SetEnabled(true);
    button.SetVisible(false);
    button.Click();
    EXPECT_EQ(clicks, 1);
}

TEST(Button, HandlersKnowTheirSender) {
    TButton plus(nullptr, "BAxis_0_for");
    TButton minus(nullptr, "BAxis_0_rev");
    int held = 0;
    // One handler serves both buttons and tells them apart by the sender's address.
    const TMouseEvent down = [&](TComponent& sender, TMouseButton) { held = &sender == &plus ? 1 : -1; };
    plus.OnMouseDown = down;
    minus.OnMouseDown = down;
    // The chained assignment gives both buttons the same mouse-up handler.
    plus.OnMouseUp = minus.OnMouseUp = [&](TComponent&, TMouseButton) { held = 0; };
    minus.MouseDown(TMouseButton::Left);
    EXPECT_EQ(held, -1);
    minus.MouseUp(TMouseButton::Left);
    EXPECT_EQ(held, 0);
    plus.MouseDown(TMouseButton::Left);
    EXPECT_EQ(held, 1);
}

TEST(ComboBox, OperatorChoiceFiresOnChangeCodeDoesNot) {
    TComboBox ports;
    int changes = 0;
    ports.OnChange = [&](TComponent&) { ++changes; };
    // SetItems, SetItemIndex and SetText from code never fire OnChange; SetText selects the
    // matching item, or index -1 when none matches.
    ports.SetItems({"3", "4", "None"});
    ports.SetItemIndex(2);
    EXPECT_EQ(ports.Text(), "None");
    ports.SetText("4");
    EXPECT_EQ(ports.ItemIndex(), 1);
    ports.SetText("7");
    EXPECT_EQ(ports.ItemIndex(), -1);
    EXPECT_EQ(changes, 0);

    // Operator choices fire OnChange, one each, so changes becomes 2; a typed text that matches no
    // item selects nothing.
    ports.OperatorSelect(0);
    EXPECT_EQ(ports.Text(), "3");
    ports.OperatorEdit("12");
    EXPECT_EQ(ports.ItemIndex(), -1);
    EXPECT_EQ(changes, 2);
    ports.SetItemIndex(5);  // outside the list: nothing chosen
    EXPECT_EQ(ports.ItemIndex(), -1);
}

TEST(PageControl, FirstSheetIsActiveAndRemovedSheetIsForgotten) {
    TPageControl pages;
    // A sheet joins its page control when it is constructed, and the first sheet to join becomes
    // the active one.
    auto general = std::make_unique<TTabSheet>(pages, "General");
    TTabSheet inputs(pages, "Inputs");
    EXPECT_EQ(pages.ActivePage(), general.get());
    pages.SetActivePageIndex(1);
    EXPECT_EQ(pages.ActivePage(), &inputs);
    pages.SetActivePage(general.get());
    // Destroying the active sheet removes it from the control, and the remaining sheet becomes the
    // active one.
    general.reset();
    EXPECT_EQ(pages.PageCount(), 1);
    EXPECT_EQ(pages.ActivePage(), &inputs);
}

TEST(Control, ParentLinksFollowLifetimes) {
    TForm form("Vparameters");
    // The button sits inside the panel, which sits inside the form; ParentForm walks up through
    // the panel to reach the form.
    auto panel = std::make_unique<TPanel>(&form, "Panel1");
    TButton ok(panel.get(), "BitBtn1");
    EXPECT_EQ(ok.ParentForm(), &form);
    EXPECT_EQ(form.Children().size(), 1u);
    // Destroying the panel clears the button's parent link and drops the panel from the form's
    // children.
    panel.reset();
    EXPECT_EQ(ok.Parent(), nullptr);
    EXPECT_EQ(ok.ParentForm(), nullptr);
    EXPECT_TRUE(form.Children().empty());
}

}  // namespace
