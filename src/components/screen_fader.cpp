// Fades as animator states; the waits are delayed tasks hosted by the fader, which outlives the loads.
#include "components/screen_fader.h"

#include "components/c_utils.h"
#include "components/g_til.h"
#include "components/timer.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"

// Covers the screen with an animated image while scenes change. GotoScene fades out and loads when
// the delay ends; the runtime's scene-loaded event then leads to the fade in. The completion
// callbacks follow a fixed timer, not the animator, so the animation lengths have to match
// DURATION.
ScreenFader* ScreenFader::instance = nullptr;

ScreenFader::~ScreenFader() {
  if (instance == this) instance = nullptr;
}

void ScreenFader::Awake() {
  instance = this;
  if (!animator) animator = GetComponent<engine::Animator>();
  if (!image) image = GetComponent<engine::Image>();
}

void ScreenFader::Start() { GTil::Init(this); }

// Paired with OnDisable, so a disabled fader does not react to loads.
void ScreenFader::OnEnable() { scene()->runtime()->OnSceneLoaded.Add(this, &ScreenFader::OnSceneLoaded); }

void ScreenFader::OnDisable() { scene()->runtime()->OnSceneLoaded.Remove(this, &ScreenFader::OnSceneLoaded); }

void ScreenFader::FadeOut(std::function<void()> onComplete) {
  if (auto* a = animator.Get()) a->SetTrigger("fade_out");
  if (auto* i = image.Get()) i->SetEnabled(true);
  Timer::Schedule(this, DURATION, [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

void ScreenFader::FadeIn(std::function<void()> onComplete) {
  if (auto* a = animator.Get()) a->SetTrigger("fade_in");
  Timer::Schedule(this, DURATION, [this, onComplete = std::move(onComplete)] {
    // Disabled only after the delay; doing it at the trigger would remove the image before its
    // fade could be seen.
    if (auto* i = image.Get()) i->SetEnabled(false);
    if (onComplete) onComplete();
  });
}

void ScreenFader::GotoScene(int sceneIndex) {
  FadeOut([sceneIndex] { CUtils::LoadScene(sceneIndex, false); });
}

void ScreenFader::OnSceneLoaded(int /*sceneIndex*/) {
  auto* a = animator.Get();
  // Loads that happen without a preceding fade out leave the animator in another state, so no fade
  // in is started for them.
  if (a && a->IsInState("ScreenFader_Out")) FadeIn();
}
