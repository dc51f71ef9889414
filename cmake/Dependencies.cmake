# Every library comes from Debian packages (scripts/install-deps); nothing is downloaded.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf)
# Pictures are decoded with these directly: SDL_image would load a dozen more codec libraries at start.
pkg_check_modules(PICTURES REQUIRED IMPORTED_TARGET libpng libjpeg)
# libcurl's headers only: the library is opened with dlopen at the first request
# (engine/platform/curl_library.h), so that its some 25 libraries stay out of the start-up.
pkg_check_modules(CURL REQUIRED libcurl)
# ICU: only the culture module (engine/text/icu/), culturegen and the tests that compare with it link it.
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)

add_library(zorva_deps INTERFACE)
target_link_libraries(zorva_deps INTERFACE
  nlohmann_json::nlohmann_json PkgConfig::SDL2 PkgConfig::PICTURES Threads::Threads ${CMAKE_DL_LIBS})
target_include_directories(zorva_deps INTERFACE ${CURL_INCLUDE_DIRS})
target_compile_options(zorva_deps INTERFACE ${CURL_CFLAGS_OTHER})

# The development content server (tools/content-server) and the tests serve over cpp-httplib.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
if(ZORVA_TESTS)
  find_package(GTest REQUIRED)
endif()
if(ZORVA_BENCH)
  find_package(benchmark REQUIRED)
endif()
