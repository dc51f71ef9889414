// The base profile record of the core library: sound, haptics, screen-lock settings and the versions of
// downloaded pictures. A game derives its own profile from it and the whole profile is one JSON object,
// the derived class's members first, then these.
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/sprite_cache.h"
#include "engine/text/time_zone.h"

namespace Marvolt::Core::Data {

class JsonWriter;

class User {
 public:
  User() = default;
  virtual ~User() = default;
  User(const User&) = delete;
  User& operator=(const User&) = delete;

  bool IsSound = true;
  bool IsHaptics = true;
  bool IsScreenLock = true;
  std::vector<Data::SpriteCache> SpriteCache;

  // The compact JSON text of the whole profile; local date-times carry the offset of the engine's time
  // zone (engine::Clock::Zone(), so an engine must run). Main thread.
  virtual std::string ToJson() const;
  // The same with the offsets of `zone`; needs no engine.
  std::string ToJson(const engine::TimeZone& zone) const;

 protected:
  // Writes the members of the profile into the open object; an override writes its own members and then
  // calls the base.
  virtual void WriteMembers(JsonWriter& out) const;
  // About the length of the text, so it is laid out in one allocation.
  virtual std::size_t JsonSizeHint() const;

  // User's member names, in file order, and the reader of one of them (index into that list). A derived
  // reader matches these names together with its own, so a name is matched across the whole profile.
  static std::span<const std::string_view> UserMemberNames();
  void ReadUserMember(std::size_t index, const nlohmann::ordered_json& value);
};

}  // namespace Marvolt::Core::Data
