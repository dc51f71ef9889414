// TimeZone over the system's compiled zone files (engine/text/tzif.h), found under /usr/share/zoneinfo
// or the folder the TZDIR variable names.
#include "engine/text/time_zone.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/exception.h"
#include "engine/text/text_detail.h"
#include "engine/text/tzif.h"

namespace engine {

struct TimeZone::Impl {
  std::string id;
  bool utc = false;
  tzif::ZoneRules rules;
};

namespace {

// Ticks since 0001-01-01 at 1970-01-01, in seconds.
constexpr int64_t kUnixEpochSeconds = 62'135'596'800;
// No zone file comes near this; a larger one is not a zone file.
constexpr std::uintmax_t kMaxZoneFileSize = 1 << 20;

int64_t UnixSeconds(int64_t ticks) {
  int64_t seconds = ticks / TimeSpan::TicksPerSecond;
  if (ticks % TimeSpan::TicksPerSecond < 0) --seconds;
  return seconds - kUnixEpochSeconds;
}

TimeSpan FromSeconds(int32_t seconds) { return TimeSpan::FromTicks(seconds * TimeSpan::TicksPerSecond); }

const std::shared_ptr<const TimeZone::Impl>& UtcImpl() {
  static const std::shared_ptr<const TimeZone::Impl> utc = [] {
    auto impl = std::make_shared<TimeZone::Impl>();
    impl->id = "Etc/UTC";
    impl->utc = true;
    impl->rules = tzif::FixedRules(0);
    return impl;
  }();
  return utc;
}

bool IsUtcId(std::string_view id) {
  static constexpr std::array<std::string_view, 10> kIds = {
      "Etc/UTC", "UTC", "Etc/GMT", "GMT", "Etc/UCT", "UCT", "Etc/Universal", "Universal", "Etc/Zulu", "Zulu"};
  for (std::string_view u : kIds) {
    if (id == u) return true;
  }
  return false;
}

std::string ZoneFolder() {
  const char* dir = std::getenv("TZDIR");
  return dir != nullptr && dir[0] != 0 ? dir : "/usr/share/zoneinfo";
}

// A relative path of letters, digits and "/_+-" without empty parts: it cannot leave the zone folder.
bool IsSafeId(std::string_view id) {
  if (id.empty() || id.size() > 128 || id.front() == '/' || id.back() == '/') return false;
  char last = 0;
  for (char c : id) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                    c == '_' || c == '+' || c == '-';
    if (!ok || (c == '/' && last == '/')) return false;
    last = c;
  }
  return true;
}

// The file's bytes; nullopt when it is missing, not a regular file or too large to be a zone file.
std::optional<std::string> ReadZoneFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kMaxZoneFileSize) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<size_t>(size), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
  return bytes;
}

std::shared_ptr<const TimeZone::Impl> MakeImpl(std::string id, tzif::ZoneRules rules) {
  auto impl = std::make_shared<TimeZone::Impl>();
  impl->id = std::move(id);
  impl->rules = std::move(rules);
  return impl;
}

[[noreturn]] void ThrowUnknown(std::string_view id) {
  throw ArgumentException("TimeZone: unknown time zone id " + text_detail::QuoteForMessage(id));
}

// The zone of a file under the zone folder; throws ArgumentException when there is none to read.
std::shared_ptr<const TimeZone::Impl> LoadZone(std::string_view id) {
  if (!IsSafeId(id)) ThrowUnknown(id);
  const auto bytes = ReadZoneFile(std::filesystem::path(ZoneFolder()) / std::string(id));
  if (!bytes) ThrowUnknown(id);
  try {
    return MakeImpl(std::string(id), tzif::ParseTzif(*bytes));
  } catch (const ArgumentException& e) {
    throw ArgumentException("TimeZone: " + text_detail::QuoteForMessage(id) + " is not a readable zone (" +
                            e.what() + ")");
  }
}

// The id /etc/localtime names by its link ("/usr/share/zoneinfo/Europe/Berlin"), else /etc/timezone's.
std::string HostZoneId() {
  std::error_code error;
  const std::filesystem::path target = std::filesystem::read_symlink("/etc/localtime", error);
  if (!error) {
    const std::string link = target.string();
    const size_t at = link.rfind("zoneinfo/");
    if (at != std::string::npos) return link.substr(at + 9);
  }
  std::ifstream in("/etc/timezone");
  std::string line;
  if (std::getline(in, line)) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t')) line.pop_back();
    return line;
  }
  return {};
}

std::shared_ptr<const TimeZone::Impl> HostZone() {
  const std::string id = HostZoneId();
  if (IsUtcId(id)) return UtcImpl();
  if (IsSafeId(id)) {
    try {
      return LoadZone(id);
    } catch (const ArgumentException&) {
      // the folder lacks the named zone: /etc/localtime itself may still be readable
    }
  }
  if (const auto bytes = ReadZoneFile("/etc/localtime")) {
    try {
      return MakeImpl(IsSafeId(id) ? id : "localtime", tzif::ParseTzif(*bytes));
    } catch (const ArgumentException&) {
    }
  }
  return UtcImpl();
}

// The TZ variable's value: ":Europe/Berlin", "Europe/Berlin", a path (into the zone folder, or any zone
// file) or a POSIX rule such as "CET-1CEST,M3.5.0,M10.5.0/3". UTC when it names nothing readable (as
// the C library does).
std::shared_ptr<const TimeZone::Impl> ZoneOfTz(std::string_view tz) {
  if (!tz.empty() && tz.front() == ':') tz.remove_prefix(1);
  const std::string folder = ZoneFolder() + "/";
  if (tz.substr(0, folder.size()) == folder) tz.remove_prefix(folder.size());
  if (tz.empty() || IsUtcId(tz)) return UtcImpl();
  if (tz == "/etc/localtime") return HostZone();
  if (tz.front() == '/') {
    // A zone file elsewhere, named by the user's own setting: read as it is, its path the id.
    if (const auto bytes = ReadZoneFile(std::string(tz))) {
      try {
        return MakeImpl(std::string(tz), tzif::ParseTzif(*bytes));
      } catch (const ArgumentException&) {
      }
    }
    return UtcImpl();
  }
  if (IsSafeId(tz)) {
    try {
      return LoadZone(tz);
    } catch (const ArgumentException&) {
      // not a zone file: perhaps a rule ("EST5EDT" is both)
    }
  }
  if (const auto rule = tzif::ParsePosixRule(tz)) {
    if (!rule->has_dst && rule->std_offset == 0) return UtcImpl();
    return MakeImpl(std::string(tz), tzif::RulesOf(*rule));
  }
  return UtcImpl();
}

}  // namespace

TimeZone TimeZone::Utc() { return TimeZone(UtcImpl()); }

TimeZone TimeZone::System() {
  if (const char* tz = std::getenv("TZ")) return TimeZone(ZoneOfTz(tz));
  return TimeZone(HostZone());
}

TimeZone TimeZone::FromId(std::string_view iana_id) {
  if (iana_id == "Etc/UTC" || iana_id == "UTC") return Utc();
  return TimeZone(LoadZone(iana_id));
}

const std::string& TimeZone::Id() const noexcept { return impl_->id; }

bool TimeZone::IsUtc() const noexcept { return impl_->utc; }

TimeSpan TimeZone::UtcOffsetAtUtc(int64_t utc_ticks) const {
  if (impl_->utc) return TimeSpan::Zero();
  return FromSeconds(impl_->rules.AtUtc(UnixSeconds(utc_ticks)).offset);
}

TimeSpan TimeZone::UtcOffsetAtLocal(int64_t local_ticks) const {
  if (impl_->utc) return TimeSpan::Zero();
  return FromSeconds(impl_->rules.OffsetAtLocal(UnixSeconds(local_ticks)));
}

}  // namespace engine
