// Level files: nlohmann's ordered JSON keeps the member order of DataGame; parsing never throws out of here.
#include "tools/levelgen/level_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace levelgen {
namespace {

using ordered = nlohmann::ordered_json;

// Stores the reason when the caller wants one and returns false, so a bool function can fail in
// one statement. Functions that return an optional drop that false with the comma operator and
// return nullopt instead.
bool fail(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
  return false;
}

// True for signed and unsigned JSON integers; 3.0, "3" and true are all refused, so a later get
// cannot silently convert them.
bool is_int(const ordered& v) { return v.is_number_integer(); }

}  // namespace

// Members are written in the order they are inserted, and parse compares keys by position, so
// moving an assignment here makes parse reject the output.
std::string LevelFile::serialize(Difficulty mode, int level, const Grid& givens, const Grid& solution) {
  ordered j;
  j["Mode"] = static_cast<int>(mode);
  j["Level"] = level;
  j["errors"] = 0;
  j["errorsMax"] = 3;
  j["pts"] = 0;
  j["isCompleted"] = false;
  ordered blocks = ordered::array();
  for (int c = 0; c < 81; ++c) {
    ordered b;
    b["num"] = static_cast<int>(givens[c]);
    // Zero in givens marks an open cell. A given 5 becomes num 5, canEdit false, andNum 5; an open
    // cell whose answer is 7 becomes num 0, canEdit true, andNum 7. Nothing here compares givens
    // with solution, but parse refuses a given that differs.
    b["canEdit"] = givens[c] == 0;
    b["andNum"] = static_cast<int>(solution[c]);
    b["hintNum"] = ordered::array({false, false, false, false, false, false, false, false, false});
    blocks.push_back(std::move(b));
  }
  j["blocks"] = std::move(blocks);
  return j.dump();
}

// Only builds the name. It does not create the folder, which must exist before write_atomic can
// open its temporary file there.
std::filesystem::path LevelFile::path(const std::filesystem::path& root, Difficulty mode, int level) {
  return root / std::string(difficulty_name(mode)) / ("Level_" + std::to_string(level) + ".json");
}

bool LevelFile::write_atomic(const std::filesystem::path& path, std::string_view text, std::string* error) {
  // Shared by all calls in the process, so two threads writing the same level get different
  // temporary names; the process id in the name keeps separate processes apart.
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path tmp =
      path.string() + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
  // O_TRUNC empties a leftover temporary file of the same name, so its old tail cannot end up
  // behind shorter new text.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(error, "cannot create " + tmp.string() + ": " + std::strerror(errno));
  size_t done = 0;
  // One write may take only part of the text. With 8000 bytes and a first result of 4096, the next
  // pass starts at offset 4096 and asks for 3904. An interrupted call is repeated with the offset
  // unchanged.
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // The reason is copied before close and unlink, since either may overwrite errno.
      const std::string why = std::strerror(errno);
      ::close(fd);
      ::unlink(tmp.c_str());
      return fail(error, "cannot write " + tmp.string() + ": " + why);
    }
    done += static_cast<size_t>(n);
  }
  // The flush has to come before the rename, otherwise a crash could leave the final name pointing
  // at contents that never reached the disk.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(tmp.c_str());
    return fail(error, "cannot flush " + tmp.string() + ": " + why);
  }
  std::error_code ec;
  // The temporary file sits beside the target, so the rename stays within one folder and readers
  // see either the old file or the complete new one. The error_code form reports failure without
  // throwing.
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    ::unlink(tmp.c_str());
    return fail(error, "cannot rename " + tmp.string() + " to " + path.string() + ": " + ec.message());
  }
  return true;
}

std::optional<LevelRecord> LevelFile::parse(std::string_view text, std::string* error,
                                            std::optional<Difficulty> expected_mode,
                                            std::optional<int> expected_level) {
  // The false argument turns off parse exceptions; malformed text gives a discarded value, which
  // is tested before anything else touches it.
  const ordered j = ordered::parse(text, nullptr, false);
  if (j.is_discarded()) return fail(error, "not JSON"), std::nullopt;
  if (!j.is_object()) return fail(error, "not a JSON object"), std::nullopt;
  static constexpr std::string_view kKeys[] = {"Mode", "Level",       "errors", "errorsMax",
                                               "pts",  "isCompleted", "blocks"};
  // The size test also keeps the index k within kKeys in the loop below.
  if (j.size() != std::size(kKeys))
    return fail(error, "expected exactly the keys Mode..blocks"), std::nullopt;
  // Matching by position checks names and order together. It must finish before the lookups that
  // follow, because operator[] on a const JSON object requires the key to exist.
  size_t k = 0;
  for (auto it = j.begin(); it != j.end(); ++it, ++k) {
    if (it.key() != kKeys[k]) {
      return fail(error, "key " + std::to_string(k) + " is \"" + it.key() + "\", expected \"" +
                             std::string(kKeys[k]) + "\""),
             std::nullopt;
    }
  }
  LevelRecord r;
  const ordered& mode = j["Mode"];
  // The range is tested on the 64-bit value, before narrowing, so a huge number cannot wrap into
  // 0..4 and pass.
  if (!is_int(mode) || mode.get<int64_t>() < 0 || mode.get<int64_t>() > 4)
    return fail(error, "Mode is not 0..4"), std::nullopt;
  r.mode = static_cast<Difficulty>(mode.get<int>());
  const ordered& level = j["Level"];
  if (!is_int(level) || level.get<int64_t>() < 0 || level.get<int64_t>() > INT32_MAX) {
    return fail(error, "Level is not a level number"), std::nullopt;
  }
  r.level = level.get<int>();
  if (!is_int(j["errors"]) || j["errors"].get<int64_t>() != 0)
    return fail(error, "errors is not 0"), std::nullopt;
  if (!is_int(j["errorsMax"]) || j["errorsMax"].get<int64_t>() != 3)
    return fail(error, "errorsMax is not 3"), std::nullopt;
  if (!is_int(j["pts"]) || j["pts"].get<int64_t>() != 0) return fail(error, "pts is not 0"), std::nullopt;
  if (!j["isCompleted"].is_boolean() || j["isCompleted"].get<bool>())
    return fail(error, "isCompleted is not false"), std::nullopt;
  // The expected values are compared only when supplied, so a caller without a folder or file name
  // to check against can leave them out.
  if (expected_mode && r.mode != *expected_mode)
    return fail(error, "Mode does not match the folder"), std::nullopt;
  if (expected_level && r.level != *expected_level)
    return fail(error, "Level does not match the file name"), std::nullopt;
  const ordered& blocks = j["blocks"];
  if (!blocks.is_array() || blocks.size() != 81)
    return fail(error, "blocks is not an array of 81 cells"), std::nullopt;
  static constexpr std::string_view kBlockKeys[] = {"num", "canEdit", "andNum", "hintNum"};
  for (int c = 0; c < 81; ++c) {
    const ordered& b = blocks[static_cast<size_t>(c)];
    const std::string where = "cell " + std::to_string(c) + ": ";
    if (!b.is_object() || b.size() != 4)
      return fail(error, where + "not an object of four keys"), std::nullopt;
    // Same positional check as for the outer keys, and again it must precede the const lookups of
    // the cell's members.
    size_t bk = 0;
    for (auto it = b.begin(); it != b.end(); ++it, ++bk) {
      if (it.key() != kBlockKeys[bk])
        return fail(error, where + "unexpected key \"" + it.key() + "\""), std::nullopt;
    }
    const ordered& num = b["num"];
    const ordered& can_edit = b["canEdit"];
    const ordered& and_num = b["andNum"];
    const ordered& hint = b["hintNum"];
    if (!is_int(num) || num.get<int64_t>() < 0 || num.get<int64_t>() > 9)
      return fail(error, where + "num is not 0..9"), std::nullopt;
    // Unlike num, andNum may not be 0, because the solution has to fill open cells too.
    if (!is_int(and_num) || and_num.get<int64_t>() < 1 || and_num.get<int64_t>() > 9) {
      return fail(error, where + "andNum is not 1..9"), std::nullopt;
    }
    if (!can_edit.is_boolean()) return fail(error, where + "canEdit is not a boolean"), std::nullopt;
    if (!hint.is_array() || hint.size() != 9)
      return fail(error, where + "hintNum is not nine booleans"), std::nullopt;
    for (const ordered& h : hint) {
      if (!h.is_boolean() || h.get<bool>())
        return fail(error, where + "hintNum is not nine false values"), std::nullopt;
    }
    const int n = num.get<int>();
    const int a = and_num.get<int>();
    // Ties the three values together. With andNum 7, only num 0 with canEdit true or num 7 with
    // canEdit false passes. A given cell with num 0 fails because andNum is at least 1, so a
    // nonzero entry in givens marks exactly the given cells and canEdit need not be stored in the
    // record.
    if (can_edit.get<bool>()) {
      if (n != 0) return fail(error, where + "an open cell (canEdit true) must have num 0"), std::nullopt;
    } else if (n != a) {
      return fail(error, where + "a given cell (canEdit false) must have num equal to andNum"), std::nullopt;
    }
    r.givens[static_cast<size_t>(c)] = static_cast<uint8_t>(n);
    r.solution[static_cast<size_t>(c)] = static_cast<uint8_t>(a);
  }
  // Runs after the loop because rows, columns and boxes can be judged only once all 81 digits are
  // in. The givens need no check of their own, as each already equals its solution digit.
  if (!is_valid_solution(r.solution))
    return fail(error, "andNum is not a complete valid solution"), std::nullopt;
  return r;
}

std::optional<LevelRecord> LevelFile::read(const std::filesystem::path& path, std::string* error,
                                           std::optional<Difficulty> expected_mode,
                                           std::optional<int> expected_level) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return fail(error, path.string() + ": " + ec.message()), std::nullopt;
  // The size is checked before the file is opened, so an oversized file is never loaded into
  // memory; exactly 65536 bytes is still accepted.
  if (size > kMaxBytes)
    return fail(error, path.string() + ": larger than " + std::to_string(kMaxBytes) + " bytes"), std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(error, path.string() + ": cannot open"), std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string why;
  // The parser's reason goes into a local string first, so that the file path can be put in front
  // of it before it reaches the caller.
  auto r = parse(ss.str(), &why, expected_mode, expected_level);
  if (!r) fail(error, path.string() + ": " + why);
  return r;
}

}  // namespace levelgen
