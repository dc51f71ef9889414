# Every library comes from Debian packages (scripts/install-deps); nothing is downloaded.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_image)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)

add_library(zorva_deps INTERFACE)
target_link_libraries(zorva_deps INTERFACE
  nlohmann_json::nlohmann_json PkgConfig::SDL2 PkgConfig::FONTCONFIG PkgConfig::CURL PkgConfig::ICU
  Threads::Threads)

# The development content server (tools/content-server) and the tests serve over cpp-httplib.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
if(ZORVA_TESTS)
  find_package(GTest REQUIRED)
endif()
if(ZORVA_BENCH)
  find_package(benchmark REQUIRED)
endif()
