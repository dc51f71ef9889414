// Process-wide settings that the libraries under SDL read from the environment. They must be in place
// before any thread starts: setenv is not safe while another thread may read the environment.
#pragma once

namespace engine {

// Called first thing in main. Without a session bus address libdbus "autolaunches" a bus when SDL
// starts any subsystem: it forks the game and tries dbus-launch in every PATH folder (a few ms of the
// start-up) for a private bus on which nothing SDL asks (screen saver, input method) would answer. An
// address the session gives is always kept.
void PrepareProcessEnvironment();

}  // namespace engine
