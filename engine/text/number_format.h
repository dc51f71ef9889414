// .NET numeric format strings for the engine's numbers: standard formats ("N0", "N2", "F2", "D5", "X",
// "E", "G", "R") and custom ones ("0.00", "00.00", "#,##0", "0%", sections with ';'), written with a
// Culture's symbols; plus the round-trip text form of a double and its invariant parser.
//
// Rounding follows .NET Framework and Mono (the runtimes this game's data comes from): a double is first
// taken to 15 significant digits (a float to 7), then rounded half away from zero to the digits the
// format shows, so 2.5 "N0" is "3" and 1.005 "N2" is "1.01"; a value that rounds to zero loses its sign.
// The default form and "R" are the shortest text that reads back to the same double (.NET Core 3.0+):
// 29.9, 2.5, 1E+21, 1E-05, -0.
// Every function is safe to call from any thread. A malformed format throws FormatException; custom
// numeric formats accept any text, as in .NET.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/culture.h"

namespace engine {

void AppendInt64(std::string& out, int64_t value, std::string_view format, const Culture& culture);
void AppendUInt64(std::string& out, uint64_t value, std::string_view format, const Culture& culture);
void AppendDouble(std::string& out, double value, std::string_view format, const Culture& culture);
void AppendFloat(std::string& out, float value, std::string_view format, const Culture& culture);

std::string FormatInt64(int64_t value, std::string_view format = {},
                        const Culture& culture = Culture::Invariant());
std::string FormatUInt64(uint64_t value, std::string_view format = {},
                         const Culture& culture = Culture::Invariant());
std::string FormatDouble(double value, std::string_view format = {},
                         const Culture& culture = Culture::Invariant());
std::string FormatFloat(float value, std::string_view format = {},
                        const Culture& culture = Culture::Invariant());

// The "R" round-trip form in the invariant culture: 2.5 -> "2.5", 0.1 -> "0.1", 100 -> "100",
// 1e21 -> "1E+21", NaN -> "NaN", infinity -> "Infinity". ParseDouble reads it back exactly.
std::string DoubleToRoundTrip(double value);

// Parses a number in the invariant culture as .NET's double.Parse does with NumberStyles.Float |
// AllowThousands: [ws][+|-]digits[,digits...][.digits][e[+|-]digits][ws], ".5", "NaN", "Infinity",
// "-Infinity" (any case). Too large a value gives +-infinity. Throws FormatException naming the text.
double ParseDouble(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text) noexcept;

}  // namespace engine
