// The template dialogs: the five show options on the stack, closing through the hiding clip, the
// back key, the answers of a yes / no dialog and the overlay that follows the stack.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "template_layer_fixture.h"

namespace template_layer_test {
namespace {

// Drives the dialog controller of a freshly built template layer through its show options, closes,
// back key and answers. The constructor builds the layer before it subscribes two counters to the
// controller's events, and Show runs 0.5 seconds so that a test goes on from a dialog at rest. The
// state is read from several sides: the controller's current and dialogs, the dialog's own
// IsShowing, and the overlay. A close takes effect on these at once, while the object lives on
// through its hiding clip, so weak references tell when it is really gone.
class DialogStackTest : public TemplateLayerTest {
 protected:
  DialogStackTest() {
    BuildLayer();
    controller->onDialogsOpened.Add([this] { ++opened; });
    controller->onDialogsClosed.Add([this] { ++closed; });
  }

  // Shows a copy of the type's template with the option and lets its show animation end.
  Dialog* Show(DialogType type, DialogShow option) {
    Dialog* dialog = controller->GetDialog(type);
    // The ASSERT macros do not compile in a function that returns a value, hence EXPECT here.
    EXPECT_NE(dialog, nullptr);
    controller->ShowDialog(dialog, option);
    engine.Run(0.5);
    return dialog;
  }

  // Neither counter follows single dialogs. In the stacking test closed is still 0 after the first
  // of two closes and becomes 1 with the second, when the stack is empty.
  int opened = 0;
  int closed = 0;
};

TEST_F(DialogStackTest, ADialogShowsWithTheOverlayAndGoesAfterItsHidingClip) {
  EXPECT_FALSE(OverlayOn());
  Dialog* ok = Show(DialogType::Ok, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
  EXPECT_TRUE(ok->IsShowing());
  EXPECT_TRUE(ok->IsIdle()) << "the show animation ended at rest";
  EXPECT_EQ(ok->dialogType, DialogType::Ok);
  EXPECT_TRUE(controller->IsDialogShowing(DialogType::Ok));
  EXPECT_FALSE(controller->IsDialogShowing(DialogType::YesNo));
  EXPECT_TRUE(OverlayOn());
  EXPECT_EQ(opened, 1);

  // The weak reference turns false once the dialog is destroyed; the raw pointer gives no such
  // sign, so it is not used after the clip has run out.
  engine::Weak<Dialog> weak(ok);
  controller->CloseDialog(DialogType::YesNo);
  EXPECT_TRUE(ok->IsShowing()) << "another type's close leaves it";
  controller->CloseDialog(DialogType::Ok);
  EXPECT_FALSE(controller->IsDialogShowing());
  EXPECT_FALSE(OverlayOn());
  EXPECT_EQ(closed, 1);
  // The two runs bracket the clip: at 0.1 seconds after the close the dialog must still exist, and
  // at 0.3 seconds it must be gone.
  engine.Run(0.1);
  EXPECT_TRUE(weak) << "still playing its hiding clip";
  engine.Run(0.2);
  EXPECT_FALSE(weak);
  EXPECT_EQ(RootsNamed("OkDialog"), 0);
}

TEST_F(DialogStackTest, DontShowIfOthersShowingDestroysTheNewCopy) {
  Dialog* ok = Show(DialogType::Ok, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
  Dialog* copy = controller->GetDialog(DialogType::YesNo);
  engine::Weak<Dialog> weak(copy);
  controller->ShowDialog(copy, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
  // The second attempt goes through the overload that takes the type as a number and makes its own
  // copy, so both ways in are refused alike. The frame stepped next gives the destruction time to
  // happen.
  controller->ShowDialog(static_cast<int>(DialogType::YesNo));
  engine.Step();
  EXPECT_FALSE(weak);
  EXPECT_EQ(RootsNamed("YesNoDialog"), 0) << "both copies are gone";
  EXPECT_EQ(controller->current.Get(), ok);
  EXPECT_EQ(controller->dialogs.size(), 1u);
  EXPECT_TRUE(ok->IsShowing());
  EXPECT_EQ(opened, 1);
}

TEST_F(DialogStackTest, StackHidesTheOpenDialogAndBringsItBackWhenTheNewOneCloses) {
  Dialog* ok = Show(DialogType::Ok, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
  int yes = 0;
  controller->ShowYesNoDialog(
      "Replace?", "The old one stays below.", [&] { ++yes; }, nullptr, DialogShow::STACK);
  engine.Run(0.5);
  // The controller holds plain Dialog references, while the texts and answers belong to
  // YesNoDialog. The cast gives null for another kind of dialog, and the ASSERT then ends the test
  // before the texts are read.
  auto* question = dynamic_cast<YesNoDialog*>(controller->current.Get());
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->title->text(), "Replace?");
  EXPECT_EQ(question->message->text(), "The old one stays below.");
  // The dialog below is inactive and not showing, yet it keeps its place: dialogs still counts 2,
  // which is what allows it to come back.
  EXPECT_FALSE(ok->gameObject()->activeSelf());
  EXPECT_FALSE(ok->IsShowing());
  EXPECT_EQ(controller->dialogs.size(), 2u);

  engine::Weak<Dialog> weakQuestion(question);
  engine.scene().Find("YesNoDialog/Card/Yes")->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(yes, 1);
  // No frame has run since the press, so the dialog below returns at once and does not wait for
  // the hiding clip of the one above.
  EXPECT_EQ(controller->current.Get(), ok);
  EXPECT_TRUE(ok->gameObject()->activeSelf());
  EXPECT_TRUE(ok->IsShowing());
  EXPECT_EQ(controller->dialogs.size(), 1u);
  EXPECT_TRUE(OverlayOn());
  EXPECT_EQ(closed, 0);
  engine.Run(0.5);
  EXPECT_FALSE(weakQuestion);

  controller->CloseCurrentDialog();
  EXPECT_TRUE(controller->dialogs.empty());
  EXPECT_FALSE(OverlayOn());
  EXPECT_EQ(closed, 1);
}

TEST_F(DialogStackTest, ReplaceCurrentClosesTheOpenDialogAndTheNewOneBecomesCurrent) {
  Dialog* ok = Show(DialogType::Ok, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
  engine::Weak<Dialog> weakOk(ok);
  Dialog* question = controller->GetDialog(DialogType::YesNo);
  controller->ShowDialog(question, DialogShow::REPLACE_CURRENT);
  // The replaced dialog can still be asked here because no frame has run since it was closed.
  // After the 0.5 seconds only the weak reference may be used.
  EXPECT_FALSE(ok->IsShowing());
  EXPECT_EQ(controller->current.Get(), question);
  ASSERT_EQ(controller->dialogs.size(), 1u);
  EXPECT_EQ(controller->dialogs.back().Get(), question);
  engine.Run(0.5);
  EXPECT_FALSE(weakOk);
  EXPECT_TRUE(question->IsShowing());
  EXPECT_TRUE(OverlayOn()) << "the overlay goes off and on again in the same call";
}

TEST_F(DialogStackTest, TheBackKeyClosesOnlyTheTopDialogAndOnlyWhenAllowed) {
  Dialog* ok = Show(DialogType::Ok, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
  Dialog* question = Show(DialogType::YesNo, DialogShow::OVER_CURRENT);
  EXPECT_TRUE(ok->IsShowing()) << "over the current one, which stays";

  PressEscape();
  EXPECT_FALSE(question->IsShowing());
  EXPECT_TRUE(ok->IsShowing()) << "one press closes one dialog";
  EXPECT_EQ(controller->current.Get(), ok);
  engine.Run(0.5);

  // The flag is read at each press: the same dialog ignores Escape while it is false and closes at
  // the next press once it is true again.
  ok->enableEscape = false;
  PressEscape();
  EXPECT_TRUE(ok->IsShowing());
  ok->enableEscape = true;
  PressEscape();
  EXPECT_FALSE(ok->IsShowing());
  EXPECT_FALSE(controller->IsDialogShowing());
  EXPECT_FALSE(OverlayOn());
}

TEST_F(DialogStackTest, AnAnswerRunsOnceEvenWhenTappedAgainDuringTheHidingClip) {
  int yes = 0, no = 0;
  controller->ShowYesNoDialog(
      "Quit?", "", [&] { ++yes; }, [&] { ++no; }, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
  engine.Run(0.5);
  auto* question = dynamic_cast<YesNoDialog*>(controller->current.Get());
  ASSERT_NE(question, nullptr);
  // All three clicks come without a frame between them, so the dialog still exists for the later
  // ones. The first answer wins: the second No and the Yes after it run no handler and play no
  // click.
  question->OnNoClick();
  question->OnNoClick();
  question->OnYesClick();
  EXPECT_EQ(no, 1);
  EXPECT_EQ(yes, 0);
  EXPECT_EQ(engine::Audio::PlayCount("button_click"), 1) << "the answer clicks once";
}

TEST_F(DialogStackTest, TheCloseIconRaisesItsEventAndCloses) {
  Dialog* ok = Show(DialogType::Ok, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
  Dialog* clicked = nullptr;
  ok->onButtonCloseClicked.Add([&](Dialog* d) { clicked = d; });
  engine.scene().Find("OkDialog/Card/Close")->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(clicked, ok);
  EXPECT_FALSE(controller->IsDialogShowing());
}

TEST_F(DialogStackTest, WithoutAHidingClipADialogGoesAtOnce) {
  Dialog* ok = Show(DialogType::Ok, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
  // With no clip to wait for, the complete-closed event fires inside Close() itself, so the count
  // is 1 before any frame. The object goes with the next step.
  ok->hidingAnimation.reset();
  engine::Weak<Dialog> weak(ok);
  int completed = 0;
  ok->onDialogCompleteClosed.Add([&] { ++completed; });
  ok->Close();
  EXPECT_EQ(completed, 1);
  engine.Step();
  EXPECT_FALSE(weak);
}

TEST_F(DialogStackTest, AMissingTemplateIsAnErrorThatChangesNothing) {
  testing_support::LogRecorder log;
  Dialog* ok = Show(DialogType::Ok, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
  // REPLACE_CURRENT is the telling option here, as it would close the open dialog. That dialog
  // stays, so the missing template must be noticed before anything is closed.
  controller->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
  EXPECT_EQ(log.Count(engine::LogType::Error, "No dialog template for dialog type 1"), 1);
  // An empty text is found in every message, so this counts all errors of any wording.
  EXPECT_EQ(log.Count(engine::LogType::Error, ""), 1) << "one fault, one error report";
  EXPECT_EQ(controller->current.Get(), ok);
  EXPECT_TRUE(ok->IsShowing());
  EXPECT_EQ(controller->dialogs.size(), 1u);
}

TEST_F(DialogStackTest, ADialogLostWithoutClosingIsNeverShownAgain) {
  Dialog* ok = Show(DialogType::Ok, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
  Dialog* question = Show(DialogType::YesNo, DialogShow::STACK);
  // As a scene load does: the hidden dialog goes without closing.
  engine.scene().DestroyImmediate(ok->gameObject());
  // Closing the upper dialog would normally bring back the one below. That one is already
  // destroyed, so the stack must drop it and end up empty, with the overlay off and the closed
  // event raised.
  question->Close();
  EXPECT_FALSE(controller->IsDialogShowing());
  EXPECT_TRUE(controller->dialogs.empty());
  EXPECT_FALSE(OverlayOn()) << "the input is not left blocked";
  EXPECT_EQ(closed, 1);
}

TEST_F(DialogStackTest, ADialogBelowTheTopThatClosesLeavesTheStack) {
  Dialog* ok = Show(DialogType::Ok, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
  Dialog* question = Show(DialogType::YesNo, DialogShow::OVER_CURRENT);
  // The lower dialog closes itself, without going through the controller. It must leave dialogs
  // without taking over current, or the later close of the upper one would bring it back.
  ok->Close();
  EXPECT_EQ(controller->current.Get(), question);
  EXPECT_EQ(controller->dialogs.size(), 1u);
  engine.Run(0.5);
  question->Close();
  EXPECT_FALSE(controller->IsDialogShowing());
  EXPECT_FALSE(OverlayOn());
}

}  // namespace
}  // namespace template_layer_test
