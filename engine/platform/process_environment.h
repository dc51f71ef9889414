// Process-wide settings that the libraries under SDL read from the environment. They must be in place
// before any thread starts: setenv is not safe while another thread may read the environment.
#pragma once

#include <string>

namespace engine {

// Called first thing in main. Values the session gives are always kept.
// - Without a session bus address libdbus "autolaunches" a bus when SDL starts its video: it forks the
//   game and tries dbus-launch in every PATH folder (a few ms of the start-up) for a private bus on
//   which nothing SDL asks (screen saver, input method) would answer.
// - libX11 parses the whole compose table (some 10 ms) each time SDL opens the X input method, unless
//   it may keep a cache; it never makes the ~/.compose-cache folder it looks for. When the user has
//   none, the cache goes to a folder of the game's own (ComposeCacheFolder), so only the first start
//   pays (OfferComposeCache). libX11 keeps no cache for root, so this is skipped for root.
// - The worker threads share one malloc arena beside the main thread's: an arena of each worker's own
//   kept its pages resident after the worker was done (some 0.4 MB of the peak). MALLOC_ARENA_MAX, when
//   set, is left to rule.
void PrepareProcessEnvironment();

// Points XCOMPOSECACHE at ComposeCacheFolder(), made with mode 0700 as libX11 requires, unless the
// variable is set or the user has a ~/.compose-cache folder. Nothing changes when the folder cannot be made.
void OfferComposeCache();

// "$XDG_CACHE_HOME/sudoku-zorva/compose", else "$HOME/.cache/sudoku-zorva/compose"; empty without either.
std::string ComposeCacheFolder();

}  // namespace engine
