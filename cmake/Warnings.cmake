# Compiler options shared by every target: warnings as errors and the sanitizer builds.
add_library(zorva_options INTERFACE)
target_compile_options(zorva_options INTERFACE -Wall -Wextra -Werror)
if(ZORVA_SANITIZE)
  target_compile_options(zorva_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(zorva_options INTERFACE -fsanitize=address,undefined)
endif()
if(ZORVA_TSAN)
  target_compile_options(zorva_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(zorva_options INTERFACE -fsanitize=thread)
endif()
if(ZORVA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZORVA_FUZZ needs clang: scripts/build fuzz")
  endif()
  # The libraries get the coverage hooks; each fuzz target links libFuzzer's main itself. clang 14
  # cannot assemble -fsanitize=function's prologue data next to the coverage tables of coroutines.
  target_compile_options(zorva_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                         -fno-sanitize=function -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(zorva_options INTERFACE -fsanitize=address,undefined -fno-sanitize=function)
endif()
