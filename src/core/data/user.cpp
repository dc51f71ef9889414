// The base profile record's JSON members.
#include "core/data/user.h"

#include <array>
#include <nlohmann/json.hpp>

#include "core/data/json_reader.h"
#include "core/data/json_writer.h"
#include "engine/core/clock.h"

namespace Marvolt::Core::Data {

namespace {
// The enumerators index kUserMembers, so both lists must keep the same order. A new enumerator
// without a name still compiles and leaves an empty name at the end of the array.
enum UserMember : std::size_t { kIsSound, kIsHaptics, kIsScreenLock, kSpriteCache, kUserMemberCount };
constexpr std::array<std::string_view, kUserMemberCount> kUserMembers = {"IsSound", "IsHaptics",
                                                                         "IsScreenLock", "SpriteCache"};
enum SpriteMember : std::size_t { kUri, kVersion, kSpriteMemberCount };
constexpr std::array<std::string_view, kSpriteMemberCount> kSpriteMembers = {"uri", "version"};
}  // namespace

std::string User::ToJson() const { return ToJson(engine::Clock::Zone()); }

std::string User::ToJson(const engine::TimeZone& zone) const {
  // JsonSizeHint and WriteMembers are virtual, so a derived profile's members land in the same
  // object.
  JsonWriter out(zone, JsonSizeHint());
  out.BeginObject();
  WriteMembers(out);
  out.EndObject();
  return out.Take();
}

// The names are spelled again here; a renamed member must change in kUserMembers too, or it is
// skipped on reading.
void User::WriteMembers(JsonWriter& out) const {
  out.Key("IsSound");
  out.Bool(IsSound);
  out.Key("IsHaptics");
  out.Bool(IsHaptics);
  out.Key("IsScreenLock");
  out.Bool(IsScreenLock);
  out.Key("SpriteCache");
  out.BeginArray();
  for (const auto& entry : SpriteCache) {
    out.BeginObject();
    out.Key("uri");
    out.String(entry.uri);
    out.Key("version");
    out.Int(entry.version);
    out.EndObject();
  }
  out.EndArray();
}

std::size_t User::JsonSizeHint() const {
  std::size_t size = 128;
  // An entry takes 22 characters besides its address and version digits, so 32 leaves room for ten
  // digits. A low estimate, for instance with escaped characters, costs only a reallocation.
  for (const auto& entry : SpriteCache) size += entry.uri.size() + 32;
  return size;
}

std::span<const std::string_view> User::UserMemberNames() { return kUserMembers; }

// The index counts from the start of User's own list, so a derived reader with a joined list must
// subtract the offset of these names.
void User::ReadUserMember(std::size_t index, const nlohmann::ordered_json& value) {
  switch (index) {
    case kIsSound:
      IsSound = JsonReader::Bool(value);
      break;
    case kIsHaptics:
      IsHaptics = JsonReader::Bool(value);
      break;
    case kIsScreenLock:
      IsScreenLock = JsonReader::Bool(value);
      break;
    case kSpriteCache:
      // The stored list replaces the current one; a null list leaves it empty.
      SpriteCache.clear();
      JsonReader::Elements(value, [&](std::size_t, const JsonReader::Value& element) {
        // Members would throw on null and fail the whole profile.
        if (element.is_null()) return;  // a null entry carries nothing to keep
        // Qualified because the field SpriteCache hides the type's name inside this class. Members
        // not in the file keep their defaults: an empty address and version 0.
        Data::SpriteCache entry;
        JsonReader::Members(element, kSpriteMembers, [&](std::size_t member, const JsonReader::Value& v) {
          if (member == kUri) entry.uri = JsonReader::String(v);
          if (member == kVersion) entry.version = JsonReader::Int(v);
        });
        SpriteCache.push_back(std::move(entry));
      });
      break;
    default:
      break;
  }
}

}  // namespace Marvolt::Core::Data
