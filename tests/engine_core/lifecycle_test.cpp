// Object lifecycle: order of the steps, activation, deferred destroy, building, weak handles, lookups.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

// Lets probes reach the running test's journal without a link to the fixture. While it is null
// they record nothing.
std::vector<std::string>* g_journal = nullptr;

// Writes each lifecycle step it receives as "tag.Step", for example "a.Awake", so a test can
// compare the whole sequence with a list.
class Probe : public engine::Component {
 public:
  explicit Probe(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  Probe* peer = nullptr;
  std::string seenPeerAtAwake;

 private:
  void Note(const char* step) {
    if (g_journal) g_journal->push_back(tag_ + "." + step);
  }
  std::string tag_;
};

// Remembers whether its reference was already set when Awake ran, which depends on when Awake is
// called and cannot be seen afterwards.
class PeerReader : public engine::Component {
 public:
  Probe* peer = nullptr;
  bool hadPeerAtAwake = false;
  void Awake() override { hadPeerAtAwake = peer != nullptr; }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_journal = &journal; }
  // Runs before the members are destroyed. The engine, declared last, then goes first, and the
  // steps its remaining objects receive are no longer recorded.
  void TearDown() override { g_journal = nullptr; }
  std::vector<std::string> journal;
  TestEngine engine;
};

TEST_F(LifecycleTest, StepsRunInOrderAndStartOnlyOnce) {
  auto* object = engine.scene().CreateObject("A");
  object->AddComponent<Probe>("a");
  // Both steps run inside AddComponent because the object is already live. Start waits for the
  // next frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  engine.Step();
  engine.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                               "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsThatBecomeLiveAfterIdleFramesStartInTheNextFrame) {
  struct Spawner : engine::Component {
    void Start() override { scene()->CreateObject("Spawned")->AddComponent<Probe>("s"); }
  };
  // Three ways to miss the first start pass: "d" is disabled after it was added, "p" is added to
  // an object that is already inactive, and "t" is live for a moment before its object is
  // deactivated.
  auto* disabled = engine.scene().CreateObject("Disabled")->AddComponent<Probe>("d");
  disabled->SetEnabled(false);
  auto* parked = engine.scene().CreateObject("Parked");
  parked->SetActive(false);
  parked->AddComponent<Probe>("p");
  auto* toggled = engine.scene().CreateObject("Toggled");
  toggled->AddComponent<Probe>("t");
  toggled->SetActive(false);
  for (int i = 0; i < 3; ++i) engine.Step();
  // Returns the Start steps recorded since the last call and empties the journal, so each check
  // below sees only what its own frames added.
  auto started = [&] {
    std::vector<std::string> names;
    for (const auto& step : journal) {
      if (step.ends_with(".Start")) names.push_back(step);
    }
    journal.clear();
    return names;
  };
  EXPECT_TRUE(started().empty());
  disabled->SetEnabled(true);
  engine.Step();
  EXPECT_EQ(started(), (std::vector<std::string>{"d.Start"})) << "enabled after idle frames";
  parked->SetActive(true);
  toggled->SetActive(true);
  engine.Step();
  EXPECT_EQ(started(), (std::vector<std::string>{"p.Start", "t.Start"})) << "activated after idle frames";
  // The spawner starts in the next step and creates "s" while the start pass is running. That pass
  // does not pick it up, so "s" starts one step later.
  engine.scene().CreateObject("Spawner")->AddComponent<Spawner>();
  engine.Step();
  EXPECT_TRUE(started().empty()) << "made during the start pass: waits for the next";
  engine.Step();
  EXPECT_EQ(started(), (std::vector<std::string>{"s.Start"}));
}

TEST_F(LifecycleTest, UpdatesReachWhatComesLaterAndSkipWhatLeavesDuringThePass) {
  // Its Update removes the next object at once and adds a new one; the frame goes on.
  struct Remover : engine::Component {
    engine::GameObject* victim = nullptr;
    void Update() override {
      if (!victim) return;
      // The pointer is cleared before the object goes, so the next Update returns early instead of
      // using a destroyed object, and "late" is created only once.
      scene()->DestroyImmediate(std::exchange(victim, nullptr));
      gameObject()->CreateChild("Late")->AddComponent<Probe>("late");
    }
  };
  // Sits ahead of the remover on the same object, so the update pass also has to cope with a
  // component that overrides nothing.
  struct Quiet : engine::Component {};  // no steps of its own
  auto* first = engine.scene().CreateObject("First");
  first->AddComponent<Quiet>();
  auto* remover = first->AddComponent<Remover>();
  auto* doomed = engine.scene().CreateObject("Doomed");
  doomed->AddComponent<Probe>("doomed");
  auto* sleeper = engine.scene().CreateObject("Sleeper");
  sleeper->SetActive(false);
  sleeper->AddComponent<Probe>("sleeper");
  // The remover must be started before it gets its victim: the journal is then cleared, and the
  // next frame holds only the effects of the removal.
  engine.Step();  // starts everything live; the remover's first Update has nothing to remove
  journal.clear();
  remover->victim = doomed;
  engine.Step();
  // "First" is updated before "Doomed", so the victim disappears ahead of its own turn. Neither an
  // Update nor a LateUpdate of "late" shows up in this frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"doomed.OnDisable", "doomed.OnDestroy", "late.Awake", "late.OnEnable"}))
      << "the removed one gets no Update; the new one waits for the next frame";
  journal.clear();
  sleeper->SetActive(true);
  engine.Step();
  engine.Step();
  // Two steps give exactly two calls each: whatever joins after the removal is neither skipped nor
  // visited twice.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.Update"), 2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "sleeper.Update"), 2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.LateUpdate"), 2);
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivationAndDeactivationDisablesTheSubtree) {
  auto* parent = engine.scene().CreateObject("P");
  // Deactivated before the child exists, so the probe is added to an object that is inactive only
  // through its parent.
  parent->SetActive(false);
  auto* child = parent->CreateChild("C");
  child->AddComponent<Probe>("c");
  engine.Step();
  EXPECT_TRUE(journal.empty());
  parent->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  journal.clear();
  parent->SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
  engine.Step();
  EXPECT_EQ(journal.size(), 1u) << "an inactive subtree gets no Update";

  // Moved out from under the inactive parent and back, or disabled: updated only while live.
  parent->SetActive(true);
  engine.Step();
  journal.clear();
  // Moving the child below an inactive object disables it just as deactivating its own parent
  // would, and moving it back enables it again. One frame runs while it is parked and one while
  // its component is disabled, so any Update in the journal would be an error.
  auto* off = engine.scene().CreateObject("Off");
  off->SetActive(false);
  child->SetParent(off);
  engine.Step();
  child->SetParent(parent);
  child->GetComponent<Probe>()->SetEnabled(false);
  engine.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable", "c.OnEnable", "c.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  auto* object = engine.scene().CreateObject("A");
  auto* probe = object->AddComponent<Probe>("a");
  // Weak handles turn false once their target is gone, so the test can ask about the objects
  // without touching freed memory.
  engine::Weak<engine::GameObject> weakObject(object);
  engine::Weak<Probe> weakProbe(probe);
  engine.Step();
  journal.clear();
  engine.scene().Destroy(object);
  EXPECT_TRUE(weakObject) << "still there until the frame ends";
  // OnDisable runs inside Destroy itself and only OnDestroy waits for the end of the frame. The
  // object gets no further Update in the frame that removes it.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable"}));
  engine.Step();
  EXPECT_FALSE(weakObject);
  EXPECT_FALSE(weakProbe);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, BuildHoldsAwakeUntilReferencesAreSet) {
  PeerReader* reader = nullptr;
  // Outside a build, AddComponent would run the reader's Awake at once, before the next lines
  // could set its peer. Here the steps wait until the callback has returned, so references may be
  // set in any order.
  engine.scene().Build([&] {
    auto* a = engine.scene().CreateObject("A");
    reader = a->AddComponent<PeerReader>();
    auto* b = engine.scene().CreateObject("B");
    reader->peer = b->AddComponent<Probe>("b");
    EXPECT_TRUE(journal.empty());
  });
  EXPECT_TRUE(reader->hadPeerAtAwake);
  EXPECT_EQ(journal, (std::vector<std::string>{"b.Awake", "b.OnEnable"}));
}

TEST_F(LifecycleTest, AnObjectDestroyedDuringItsBuildNeverWakes) {
  engine.scene().Build([&] {
    auto* doomed = engine.scene().CreateObject("Doomed");
    doomed->AddComponent<Probe>("d");
    engine.scene().CreateObject("Kept")->AddComponent<Probe>("k");
    // The object has not been woken yet, so it leaves without OnDisable or OnDestroy too; the
    // journal holds nothing of "d".
    engine.scene().DestroyImmediate(doomed);
  });
  EXPECT_EQ(journal, (std::vector<std::string>{"k.Awake", "k.OnEnable"}));
}

TEST_F(LifecycleTest, ASubtreeDestroyedByAnAwakeOfItsBuildNeverWakesFurther) {
  // A persistent singleton's later copy removes its own object in Awake; its children must not wake.
  struct SelfRemover : engine::Component {
    // Destroy is deferred, so the object still exists while the build goes on to wake the rest.
    // Being marked for removal must be enough to skip the child.
    void Awake() override { scene()->Destroy(gameObject()); }
  };
  engine.scene().Build([&] {
    auto* copy = engine.scene().CreateObject("Copy");
    copy->AddComponent<SelfRemover>();
    copy->CreateChild("Child")->AddComponent<Probe>("child");
  });
  engine.Step();
  EXPECT_EQ(journal, std::vector<std::string>{});
  EXPECT_EQ(engine.scene().Find("Copy"), nullptr);
}

TEST_F(LifecycleTest, ErrorsInLifecycleStepsAreLoggedAndTheFrameGoesOn) {
  // Throws again in each frame: an error does not take the component out of the update pass, hence
  // two log entries for two steps.
  struct Thrower : engine::Component {
    void Update() override { throw engine::InvalidOperationException("boom in update"); }
  };
  testing_support::LogRecorder log;
  engine.scene().CreateObject("T")->AddComponent<Thrower>();
  // Created after the thrower, so its Update comes later in the same pass and would be lost if the
  // exception left the loop.
  engine.scene().CreateObject("A")->AddComponent<Probe>("a");
  engine.Step();
  engine.Step();
  EXPECT_EQ(log.Count(engine::LogType::Exception, "InvalidOperationException: boom in update"), 2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Update"), 2);
}

TEST_F(LifecycleTest, PathsAndSuffixLookup) {
  auto* canvas = engine.scene().CreateObject("Canvas");
  auto* home = canvas->CreateChild("HomeTab");
  auto* button = home->CreateChild("_newGameButton");
  // A second object with the same name under another parent. It makes the bare name ambiguous,
  // while "HomeTab/_newGameButton" still fits one object only.
  canvas->CreateChild("Other")->CreateChild("_newGameButton");
  EXPECT_EQ(button->Path(), "Canvas/HomeTab/_newGameButton");
  EXPECT_EQ(engine.scene().Find("Canvas/HomeTab/_newGameButton"), button);
  EXPECT_EQ(engine.scene().FindByPathSuffix("HomeTab/_newGameButton"), button);
  std::string error;
  EXPECT_EQ(engine.scene().FindByPathSuffix("_newGameButton", &error), nullptr);
  EXPECT_NE(error.find("ambiguous"), std::string::npos);
  // "Tab/_newGameButton" ends the text of the full path, but "Tab" is only part of the segment
  // "HomeTab", so it does not match.
  EXPECT_EQ(engine.scene().FindByPathSuffix("Tab/_newGameButton", &error), nullptr) << "whole segments only";
  EXPECT_NE(error.find("no object"), std::string::npos);
}

TEST_F(LifecycleTest, ReparentingUnderOwnDescendantIsRefused) {
  auto* a = engine.scene().CreateObject("A");
  auto* b = a->CreateChild("B");
  // Accepting this would close a loop in which each object is the other's parent and neither can
  // be reached from a root.
  EXPECT_THROW(a->SetParent(b), engine::InvalidOperationException);
  b->SetParent(nullptr);
  // The refused call left A a root, and detaching B made it the second one.
  EXPECT_EQ(engine.scene().RootCount(), 2u);
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentObjectsOnly) {
  engine.runtime().RegisterScene(0, [](engine::Scene& s) { s.CreateObject("Fresh"); });
  auto* keep = engine.scene().CreateObject("Keep");
  // Marks one of two otherwise equal objects, so the mark alone decides which survives the load.
  keep->DontDestroyOnLoad();
  engine.scene().CreateObject("Gone");
  engine.runtime().LoadScene(0);
  engine.Step();
  EXPECT_NE(engine.scene().Find("Keep"), nullptr);
  EXPECT_NE(engine.scene().Find("Fresh"), nullptr);
  EXPECT_EQ(engine.scene().Find("Gone"), nullptr);
}

}  // namespace
