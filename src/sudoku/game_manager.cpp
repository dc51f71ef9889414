// Start-up chain, profile access, analytics sink, error reports, hint credits and the back key.
#include "sudoku/game_manager.h"

#include <future>

#include <nlohmann/json.hpp>

#include "common/ads.h"
#include "common/localization.h"
#include "components/game_config.h"
#include "components/mono_helper.h"
#include "components/toast.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/exception.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/http.h"
#include "engine/platform/input.h"
#include "engine/platform/settings.h"
#include "engine/services/analytics.h"
#include "engine/services/remote_config.h"
#include "engine/text/composite_format.h"
#include "core/backend/sprite_loader.h"
#include "sudoku/auto_save.h"
#include "sudoku/backend/puzzle_config_downloader.h"
#include "sudoku/puzzle/puzzle_controller.h"
#include "sudoku/backend/tasks_config_downloader.h"
#include "sudoku/tasks/task_calendar_view.h"

namespace Marvolt::Sudoku {
namespace {

// The profile of this run; a new engine (as in tests) starts a new run.
std::unique_ptr<Profile::Player> g_player;
// Id of the engine run g_player was loaded for. Player() compares it with the current run and
// loads again when they differ.
long long g_playerRuntime = 0;
// The profile read on a worker by ReadPlayerAhead, for the run and file it was started for.
std::future<Profile::Player::Reading> g_playerAhead;
// Together with the path below, this tags the early read; Player() uses the result only when both
// still match.
long long g_playerAheadRuntime = 0;
std::string g_playerAheadPath;

std::string ProductSite() { return engine::Settings::Get("productSite", "https://sudoku-zorva.example"); }

}  // namespace

GameManager* GameManager::instance = nullptr;
// False until remote values are activated; the constructor resets it so that an earlier
// controller's value does not carry over.
bool GameManager::IsAllGameModesEnabled = false;

GameManager::GameManager() {
  instance = this;
  IsAllGameModesEnabled = false;
}

// Clears the pointer only if it still names this object, so destroying an old controller does not
// unset a newer one.
GameManager::~GameManager() {
  if (instance == this) instance = nullptr;
}

// Loads when there is no profile yet or the engine run has changed, taking the early reading if
// its tags match and it did not fail, else loading from the file here. A load waits for a matching
// worker that is still busy. The returned reference lasts until a later run replaces the profile,
// so it should not be kept across runs.
Profile::Player& GameManager::Player() {
  long long runtime = engine::Runtime::Require().Id();
  if (!g_player || g_playerRuntime != runtime) {
    const std::string path = FilePath_Profile();
    Profile::Player::Reading reading;
    // valid() guards the get() below, which may be called only once on a future that holds a
    // result.
    const bool ahead = g_playerAhead.valid() && g_playerAheadRuntime == runtime && g_playerAheadPath == path;
    if (ahead) reading = g_playerAhead.get();
    // Drops a reading that did not match. Releasing a future made by std::async waits for its
    // worker, so no early read is still running when the load below starts.
    g_playerAhead = {};
    // What the worker could not read is read again here, where a failure is handled as always.
    g_player = ahead && !reading.failure ? Profile::Player::Settle(path, std::move(reading))
                                         : Profile::Player::Load(path);
    g_playerRuntime = runtime;
  }
  return *g_player;
}

void GameManager::ReadPlayerAhead() {
  // Nothing to do once this run's profile is in memory; a second reading would go unused.
  if (g_player && g_playerRuntime == engine::Runtime::Require().Id()) return;
  g_playerAheadRuntime = engine::Runtime::Require().Id();
  g_playerAheadPath = FilePath_Profile();
  // The path and the time zone are evaluated on the calling thread and copied into the task, so
  // the worker reads neither g_playerAheadPath nor the clock. If an earlier reading is still
  // running, this assignment waits for it to end.
  g_playerAhead = std::async(std::launch::async, &Profile::Player::Read, g_playerAheadPath, engine::Clock::Zone());
}

Core::Data::User* GameManager::User() { return &Player(); }

bool GameManager::IsPause() { return Player().IsPause(); }
void GameManager::SetIsPause(bool value) { Player().SetIsPause(value); }

// The result points into the profile, which keeps ownership, and it is null when the regular game
// has no record. Replacing the record through SetSavedGame ends the old pointer's life.
Data::DataGame* GameManager::SavedGame() {
  auto& player = Player();
  switch (player.GameType) {
    case Profile::GameTypes::Regular: return player.GameRegular.get();
    case Profile::GameTypes::DailyTask: return player.GameDailyCurr();
    case Profile::GameTypes::PuzzleCell: return player.GamePuzzleCellCurr();
  }
  throw engine::NotSupportedException(std::to_string(static_cast<int>(player.GameType)));
}

// Takes ownership and stores the record in the slot of the profile's current game type, so
// GameType must be set before this call. An unknown type throws before anything is saved.
void GameManager::SetSavedGame(std::unique_ptr<Data::DataGame> value) {
  auto& player = Player();
  switch (player.GameType) {
    case Profile::GameTypes::Regular: player.GameRegular = std::move(value); break;
    case Profile::GameTypes::DailyTask: player.SetGameDailyCurr(std::move(value)); break;
    case Profile::GameTypes::PuzzleCell: player.SetGamePuzzleCellCurr(std::move(value)); break;
    default: throw engine::NotSupportedException(std::to_string(static_cast<int>(player.GameType)));
  }
  SavedGame_Save();
}

// Checks the type first, so an unknown one throws the same exception as SavedGame and the profile
// is not written.
void GameManager::SavedGame_Save() {
  auto type = Player().GameType;
  if (type != Profile::GameTypes::Regular && type != Profile::GameTypes::DailyTask &&
      type != Profile::GameTypes::PuzzleCell) {
    throw engine::NotSupportedException(std::to_string(static_cast<int>(type)));
  }
  UserSave(false);
}

void GameManager::Awake() {
  instance = this;
  // The dispatcher is looked up here, on the main thread, so that the log hook may use it from any thread.
  Game::Helpers::MonoHelper::Instance();
  // The hook goes through the static instance instead of capturing this, so a message logged when
  // there is no controller is ignored. Warnings and plain log lines are not reported.
  logHook_ = engine::Debug::AddHook([](const std::string& text, const std::string& stackTrace, engine::LogType type) {
    if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
    if (!instance) return;
    instance->Backend__To_Message(type == engine::LogType::Error ? "Error" : "Exception",
                                  "<b>" + text + " <br /> <br />" + stackTrace);
  });
  // Set here because Start passes it to AutoSave: 180 seconds in a web build, 3 elsewhere.
  _profileSave_Interval_secs = engine::Application::isWebBuild() ? 180 : 3;
  Backend__ParamsInit();
  if (auto* tasks = TasksConfigDownloader()) tasks->OnLoad.Add(this, &GameManager::Config_OnLoad_Tasks);
  if (auto* puzzle = PuzzleConfigDownloader()) {
    puzzle->OnLoad.Add(this, &GameManager::Config_OnLoad_Puzzle);
    // The home screen's picture-puzzle block reads this document on the first frame.
    puzzle->ReadFileAhead();
  }
}

namespace {
// Takes the member pointer by reference so that a find is stored in it. A pointer set by the scene
// is returned without a search, and a failed search is not remembered, so the next call looks
// again.
template <class T>
T* FindInChildren(engine::GameObject* object, T*& remembered) {
  if (!remembered) remembered = object->GetComponentInChildren<T>(true);
  return remembered;
}
}  // namespace

Backend::TasksConfigDownloader* GameManager::TasksConfigDownloader() {
  return FindInChildren(gameObject(), _tasksConfigDownloader);
}
Backend::PuzzleConfigDownloader* GameManager::PuzzleConfigDownloader() {
  return FindInChildren(gameObject(), _puzzleConfigDownloader);
}
Core::Backend::SpriteLoader* GameManager::SpriteLoader() { return FindInChildren(gameObject(), _spriteLoader); }

void GameManager::Start() {
  if (AutoSave::instance) AutoSave::instance->Init(_profileSave_Interval_secs);
}

// Undoes Awake's hook and subscriptions; without this the log and the downloaders would keep
// calling into a controller that is going away.
void GameManager::OnDestroy() {
  engine::Debug::RemoveHook(logHook_);
  if (auto* tasks = TasksConfigDownloader()) tasks->OnLoad.Remove(this, &GameManager::Config_OnLoad_Tasks);
  if (auto* puzzle = PuzzleConfigDownloader()) puzzle->OnLoad.Remove(this, &GameManager::Config_OnLoad_Puzzle);
}

// First link of the start-up chain: defaults, then fetch, then activation, then Init_Configs. Each
// link starts the next from its continuation, so the values are read only after activation.
void GameManager::Backend__ParamsInit() {
  std::map<std::string, std::string> defaults = {
      {c_remoteParam_IsAdsOnLevelStart, "true"},
      {c_remoteParam_IsAdsOnLevelRestart, "true"},
      {c_remoteParam_IsAdsOnLevelComplete, "false"},
      {c_remoteParam_InterstitialPeriod_Secs, "30"},
      {c_remoteParam_RateDialogLaunchGames, "2"},
      {c_remoteParam_ConfigUrl_Daily, ProductSite() + "/api/app/configs/daily.json"},
      {c_remoteParam_ConfigUrl_Puzzle, ProductSite() + "/api/app/configs/puzzle.json"},
      {c_remoteParam_IsAllGameModesEnabled, "false"},
  };
  // The continuation can run after the controller is gone; the weak handle then tests false and
  // the chain stops. The later links do the same.
  engine::Weak<GameManager> self(this);
  engine::RemoteConfig::Instance().SetDefaultsAsync(defaults).Then([self](const bool&) {
    if (self) self->Param_RemoteConfig_FetchDataAsync();
  });
}

void GameManager::Param_RemoteConfig_FetchDataAsync() {
  engine::Debug::Log("[GameManager::Param_RemoteConfig_FetchDataAsync] Fetching data...");
  auto fetch = engine::RemoteConfig::Instance().FetchAsync(engine::TimeSpan::Zero());
  engine::Weak<GameManager> self(this);
  // The continuation runs once the task completed; it must not hold the operation (a cycle).
  fetch.Then([self](const bool&) {
    if (self) self->Param_RemoteConfig_FetchComplete(true);
  });
}

void GameManager::Param_RemoteConfig_FetchComplete(bool taskCompleted) {
  if (!taskCompleted) {
    engine::Debug::LogError("[GameManager::Param_RemoteConfig_FetchComplete] Retrieval hasn't finished.");
    return;
  }
  auto& config = engine::RemoteConfig::Instance();
  const auto& info = config.Info();
  // Any status but Success ends the chain here: nothing is activated, Init_Configs is not called
  // and IsAllGameModesEnabled keeps its value.
  if (info.LastFetchStatus != engine::FetchStatus::Success) {
    const char* status = info.LastFetchStatus == engine::FetchStatus::Failure ? "Failure" : "Pending";
    engine::Debug::LogError(engine::Format("[{0}::{1}] was unsuccessful {2}: {3}",
                                           {"GameManager", "Param_RemoteConfig_FetchComplete", "LastFetchStatus",
                                            status}));
    return;
  }
  engine::Weak<GameManager> self(this);
  config.ActivateAsync().Then([self](const bool&) {
    if (!self) return;
    engine::Debug::Log(engine::Format(
        "[{0}::{1}] Remote data loaded and ready for use. Last fetch time {2}.",
        {"GameManager", "Param_RemoteConfig_FetchComplete",
         engine::RemoteConfig::Instance().Info().FetchTime.ToLocalTime(engine::Clock::Zone())}));
    // The steps from here on need activated values, which is why they sit in this continuation and
    // not after the ActivateAsync call.
    self->Init_Configs();
    IsAllGameModesEnabled = ParamGet_Bool(c_remoteParam_IsAllGameModesEnabled);
    if (Common::Ads::instance) Common::Ads::instance->Backend_Config__Init_Interstitial();
  });
}

// Hands each downloader the configuration in use now, taken from the screen object that holds it
// or else from the local file. If the screen object throws, the error is logged and Load gets
// null, so a broken daily document does not stop the puzzle download.
void GameManager::Init_Configs() {
  if (auto* tasks = TasksConfigDownloader()) {
    std::shared_ptr<Tasks::TasksConfig> current;
    if (_taskCalendarView) {
      // No usable local document is no reason to skip the download that may bring one.
      try {
        current = _taskCalendarView->Config();
      } catch (const std::exception& e) {
        engine::Debug::LogException(e);
      }
    } else {
      current = tasks->FromFile();
    }
    tasks->Load(std::move(current));
  }
  // The puzzle block holds the live configuration; without the block the downloader starts from the
  // local copy, which is what the block reads on first use.
  if (auto* puzzle = PuzzleConfigDownloader()) {
    std::shared_ptr<Puzzle::PuzzleListConfig> current;
    if (auto* block = Puzzle::PuzzleController::instance) {
      try {
        current = block->Config();
      } catch (const std::exception& e) {
        engine::Debug::LogException(e);
      }
    } else {
      current = puzzle->FromFile();
    }
    puzzle->Load(std::move(current));
  }
}

// Ignores the configuration passed in and reads the local file again, then gives the downloader
// and the calendar the same object, so both work from one document.
void GameManager::Config_OnLoad_Tasks(std::shared_ptr<Tasks::TasksConfig> /*config*/) {
  auto* tasks = TasksConfigDownloader();
  if (!tasks) return;
  tasks->SetConfig(tasks->FromFile());
  if (_taskCalendarView) _taskCalendarView->SetConfig(tasks->Config());
}

// Stores the new configuration before the puzzle block is set up again, so that the block does not
// restart while the downloader still holds the old one.
void GameManager::Config_OnLoad_Puzzle(std::shared_ptr<Puzzle::PuzzleListConfig> config) {
  if (auto* puzzle = PuzzleConfigDownloader()) puzzle->SetConfig(std::move(config));
  if (auto* block = Puzzle::PuzzleController::instance) block->ReInit();
}

void GameManager::Backend__To_Event(const std::string& name) {
  engine::Debug::Log("[game::event] '" + name + "'");
  engine::Analytics::LogEvent(engine::Analytics::Service::AppAnalytics, name);
  engine::Analytics::LogEvent(engine::Analytics::Service::SecondAnalytics, name);
  engine::Analytics::TrackAttribution(name);
}

// Both strings are taken by value and moved into the coroutine, since the caller's log text may be
// gone by the time the main thread runs it.
void GameManager::Backend__To_Message(std::string subject, std::string message) {
  Game::Helpers::MonoHelper::StartCoroutineOnMainThread(
      SendToBackend_Async("[Sudoku Zorva] " + subject, std::move(message)));
}

std::string GameManager::LogEndpointAddress() {
  return engine::Settings::Get("logEndpoint", "https://sudoku-zorva.example") + "/save";
}

// The parameters are values, not references, because the coroutine frame must own them across the
// wait for the answer. The answer is parsed with exceptions turned off, so a body that is not JSON
// gives a discarded value and does not throw.
engine::Routine GameManager::SendToBackend_Async(std::string subject, std::string message) {
  BackendMsg msg{std::move(subject), std::move(message)};
  // The ordered variant keeps Subject before Message; the plain json type would sort the keys by
  // name.
  nlohmann::ordered_json body;
  body["Subject"] = msg.Subject;
  body["Message"] = msg.Message;
  // Replacement keeps a report with broken UTF-8 (from any log text) sendable.
  std::string bytes = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  auto request = engine::Http::Post(LogEndpointAddress(), std::move(bytes),
                                    {{"Content-Type", "application/json; charset=utf-8"}});
  const engine::HttpResponse& response = co_await request;
  // The answer is read and dropped; a failed report is neither retried nor logged, or it would loop.
  auto parsed = nlohmann::json::parse(response.body, nullptr, false);
  (void)parsed;
  BackendResponce dropped;
  (void)dropped;
}

void GameManager::Event_IsDifficulty() {
  Backend__To_Event(Player().IsDifficulty() ? "difficulty_on" : "difficulty_off");
}

void GameManager::HintAdd() {
  // Without a GameConfig the amount is 0 and the stock stays the same.
  int n = GameConfig::instance ? GameConfig::instance->rewardedVideoAmount : 0;
  // Must precede the event, whose listeners display the stock and would otherwise show the old
  // count.
  Player().Hints += n;
  OnHintsAdded.Invoke();
  if (Toast::instance) {
    Toast::instance->ShowMessage(engine::Format(Common::Localization::Translate(_hintAddToast), {n}), 2.0f);
  }
  UserSave(true);
}

// Quits on the second press within 2.5 seconds. Presses at 20 and 22 quit; presses at 20 and 23
// are 3 seconds apart, so the second shows the message again and starts a new window. The start
// value of -10 keeps a press at time 0 from counting as a second one.
void GameManager::Update() {
  if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
  double now = engine::Time::time();
  if (now - lastPressedTime <= 2.5) {
    engine::Application::Quit();
    return;
  }
  // The English text is "Press back again to quit game"; the phrase carries it in every language.
  if (Toast::instance) Toast::instance->ShowMessage(Common::Localization::Translate("toast_quit"), 1.5f);
  lastPressedTime = static_cast<float>(now);
}

}  // namespace Marvolt::Sudoku
