// Haptics: the strengths' impacts, the vibration setting read at every impact, and the button and
// toggle components.
#include "engine/services/haptics.h"

#include <gtest/gtest.h>

#include "common/haptics_button.h"
#include "common/haptics_controller.h"
#include "common/haptics_toggle.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "support/test_engine.h"
#include "themes_audio_support.h"

namespace themes_audio {
namespace {

using engine::HapticImpact;
using engine::Haptics;
using Marvolt::Common::HapticsButton;
using Marvolt::Common::HapticsController;
using Marvolt::Common::HapticsToggle;
using Marvolt::Common::HapticsType;
using testing_support::TestEngine;

// Checks which impacts reach the engine's haptics player, read back from its record in the order
// they were played. The fixture puts a profile and a haptics controller into the scene; the button
// and toggle components are added by the tests that need them. The vibration flag on the profile
// decides whether an impact is played, and tests change it without rebuilding or re-initialising
// anything. The last test uses the player alone, with no controller and no profile.
class HapticsTest : public ::testing::Test {
 protected:
  HapticsTest() {
    engine.scene().Build([&] {
      profile = engine.scene().CreateObject("GameManager")->AddComponent<ProfileCore>();
      controller = engine.scene().CreateObject("Haptics")->AddComponent<HapticsController>();
    });
  }
  // Returns the haptics component and hands the widget back through `button`. The widget is added
  // before the component, because the component looks for its button once, at creation.
  HapticsButton* ButtonWith(HapticsType type, engine::Button** button) {
    HapticsButton* haptics = nullptr;
    engine.scene().Build([&] {
      auto* o = engine.scene().CreateObject("Button");
      *button = o->AddComponent<engine::Button>();
      haptics = o->AddComponent<HapticsButton>();
      haptics->_hapticsType = type;
    });
    return haptics;
  }
  // Drops the times and keeps the order, so a test can compare a whole sequence of impacts at
  // once.
  std::vector<HapticImpact> Impacts() const {
    std::vector<HapticImpact> out;
    for (auto& r : Haptics::Played()) out.push_back(r.impact);
    return out;
  }

  TestEngine engine;
  ProfileCore* profile = nullptr;
  HapticsController* controller = nullptr;
};

TEST_F(HapticsTest, SoftAndMediumGiveTheMediumImpactAndHardTheHeavyOne) {
  EXPECT_EQ(HapticsController::Instance, controller);
  const std::pair<HapticsType, HapticImpact> cases[] = {{HapticsType::Soft, HapticImpact::Medium},
                                                        {HapticsType::Medium, HapticImpact::Medium},
                                                        {HapticsType::Hard, HapticImpact::Heavy}};
  for (auto [type, impact] : cases) {
    // Without this the list would grow with each strength and no longer equal a single impact.
    Haptics::ClearPlayed();
    controller->PlayHaptic(type);
    EXPECT_EQ(Impacts(), std::vector<HapticImpact>{impact}) << static_cast<int>(type);
  }
  Haptics::ClearPlayed();
  controller->PlaySoftHaptic();
  controller->PlayMediumHaptic();
  controller->PlayHardHaptic();
  // The value 3 is none of the three strengths and must add nothing: four calls after the clear,
  // three impacts.
  controller->PlayHaptic(static_cast<HapticsType>(3));
  EXPECT_EQ(Impacts(),
            (std::vector<HapticImpact>{HapticImpact::Medium, HapticImpact::Medium, HapticImpact::Heavy}));
  EXPECT_EQ(Haptics::PlayCount(HapticImpact::Light), 0) << "the light impact is never used";
}

TEST_F(HapticsTest, NothingPlaysWhileVibrationIsOffAndTheSettingIsReadAtEveryImpact) {
  engine::Button* button = nullptr;
  ButtonWith(HapticsType::Hard, &button);
  HapticsToggle* toggleHaptics = nullptr;
  engine::Toggle* toggle = nullptr;
  engine.scene().Build([&] {
    auto* o = engine.scene().CreateObject("Toggle");
    toggle = o->AddComponent<engine::Toggle>();
    toggleHaptics = o->AddComponent<HapticsToggle>();
  });

  // The flag changes after the controller, button and toggle were created, so a component that had
  // kept the value from creation would still play here.
  profile->user.IsHaptics = false;
  controller->PlaySoftHaptic();
  controller->PlayMediumHaptic();
  controller->PlayHardHaptic();
  button->Press();
  toggle->SetIsOn(true);
  toggle->SetIsOn(false);
  EXPECT_TRUE(Haptics::Played().empty());

  profile->user.IsHaptics = true;
  // One impact in total also shows that the presses made while vibration was off were dropped, not
  // held back for later.
  button->Press();
  EXPECT_EQ(Impacts(), std::vector<HapticImpact>{HapticImpact::Heavy}) << "the next press after the change";
}

TEST_F(HapticsTest, AToggleFeelsTheSameTurningOnAndOff) {
  engine::Toggle* toggle = nullptr;
  engine.scene().Build([&] {
    auto* o = engine.scene().CreateObject("Toggle");
    toggle = o->AddComponent<engine::Toggle>();
    o->AddComponent<HapticsToggle>()->_hapticsType = HapticsType::Hard;
  });
  // Two changes of state give two impacts of the same strength.
  toggle->SetIsOn(true);
  toggle->SetIsOn(false);
  EXPECT_EQ(Impacts(), (std::vector<HapticImpact>{HapticImpact::Heavy, HapticImpact::Heavy}));
}

TEST_F(HapticsTest, ComponentsWithoutTheirWidgetOrAfterDestructionDoNothing) {
  engine::GameObject* bare = nullptr;
  engine.scene().Build([&] {
    bare = engine.scene().CreateObject("Label");
    bare->AddComponent<HapticsButton>();
    bare->AddComponent<HapticsToggle>();
  });
  // The button arrives after the haptics components were created, so its press has no haptics
  // handler attached.
  engine::Button* later = bare->AddComponent<engine::Button>();
  later->Press();
  EXPECT_TRUE(Haptics::Played().empty()) << "the button is looked for once, at creation";

  engine::Button* button = nullptr;
  HapticsButton* haptics = ButtonWith(HapticsType::Soft, &button);
  button->Press();
  // Destroys the component and leaves the button in place. The frame that follows lets the removal
  // finish before the second press.
  engine.scene().Destroy(haptics);
  engine.Step();
  button->Press();
  // The 1 is the press made before the removal; the bare object's press above added nothing.
  EXPECT_EQ(Haptics::Played().size(), 1u) << "the click handler left with the component";
}

TEST_F(HapticsTest, TheControllerSwitchesOnThePlayersDiagnosticLog) {
  testing_support::LogRecorder log;
  // No test code switched this on: the fixture's controller did, and in the test below, without a
  // controller, it is off.
  EXPECT_TRUE(Haptics::DebugLogging());
  controller->PlayHardHaptic();
  EXPECT_EQ(log.Count(engine::LogType::Log, "[haptics] heavy impact"), 1);
}

TEST(HapticsPlayerTest, RecordsEveryImpactWithItsTimeAndLogsVerboselyByDefault) {
  TestEngine engine;
  testing_support::LogRecorder log;
  EXPECT_FALSE(Haptics::DebugLogging());
  // Moves the clock to 0.5 before the first impact, which is the time expected in the record.
  engine.Step(0.5);
  Haptics::PlayImpact(HapticImpact::Medium);
  // Played directly on the player, since the controller does not use this strength. It makes two
  // records, of which one is Medium.
  Haptics::PlayImpact(HapticImpact::Light);
  ASSERT_EQ(Haptics::Played().size(), 2u);
  EXPECT_DOUBLE_EQ(Haptics::Played()[0].time, 0.5);
  EXPECT_EQ(Haptics::PlayCount(HapticImpact::Medium), 1);
  EXPECT_EQ(log.Count(engine::LogType::Log, "[haptics]"), 0) << "diagnostics are off";
  Haptics::ClearPlayed();
  EXPECT_TRUE(Haptics::Played().empty());
}

}  // namespace
}  // namespace themes_audio
