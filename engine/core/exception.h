// The engine's error kinds. A failure throws one of these; the engine catches them at every boundary
// it calls into and logs them, so no error takes the game down.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  // The kind's name as logged, e.g. "InvalidOperationException".
  virtual const char* Kind() const noexcept { return "Exception"; }
};

#define ZORVA_EXCEPTION_KIND(Name)                                 \
  class Name : public Exception {                                  \
   public:                                                         \
    using Exception::Exception;                                    \
    const char* Kind() const noexcept override { return #Name; }   \
  };

ZORVA_EXCEPTION_KIND(NotImplementedException)
ZORVA_EXCEPTION_KIND(NotSupportedException)
ZORVA_EXCEPTION_KIND(InvalidOperationException)
ZORVA_EXCEPTION_KIND(ArgumentException)
ZORVA_EXCEPTION_KIND(FormatException)
ZORVA_EXCEPTION_KIND(IOException)

#undef ZORVA_EXCEPTION_KIND

}  // namespace engine
