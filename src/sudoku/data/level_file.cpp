// Reading level files with the plain-record rules.
#include "sudoku/data/level_file.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/exception.h"
#include "engine/platform/json_depth.h"
#include "engine/platform/resources.h"

namespace Marvolt::Sudoku::Data {

namespace {

using Json = nlohmann::json;

// Checks and converts one parsed level record. Game reads the top-level keys and calls Block for
// each cell; both pass values through Int and Bool, which end in Fail when a value does not fit.
// The first problem found stops the reading, so no half-read game leaves the class.
class LevelReader {
 public:
  explicit LevelReader(std::string_view name) : name_(name) {}

  // Being noreturn lets Int end in a call to it without a return value, and lets callers use a
  // value right after their check.
  [[noreturn]] void Fail(const std::string& problem) const {
    throw engine::FormatException("Level file '" + std::string(name_) + "' " + problem);
  }

  // Accepts a number by its value, not by how it is written: 3 and 3.0 both give 3, while 3.5, "3"
  // and 2147483648 fail.
  int Int(const Json& value, const std::string& key) const {
    if (value.is_number_integer()) {
      // JSON integers arrive as signed or unsigned 64-bit values, so each kind is compared in its
      // own type; reading a huge unsigned value as signed first could make it look negative and in
      // range.
      if (value.is_number_unsigned() ? value.get<uint64_t>() <= uint64_t{std::numeric_limits<int>::max()}
                                     : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                           value.get<int64_t>() <= std::numeric_limits<int>::max()) {
        return static_cast<int>(value.get<int64_t>());
      }
    } else if (value.is_number_float()) {
      double d = value.get<double>();
      // The range is tested before the cast, because casting a double outside the range of int is
      // undefined behaviour.
      if (d == std::trunc(d) && d >= std::numeric_limits<int>::min() &&
          d <= std::numeric_limits<int>::max()) {
        return static_cast<int>(d);
      }
    }
    Fail("has " + key + " = " + value.dump() + ", not a 32-bit integer");
  }

  bool Bool(const Json& value, const std::string& key) const {
    if (!value.is_boolean()) Fail("has " + key + " = " + value.dump() + ", not a boolean");
    return value.get<bool>();
  }

  DataBlock Block(const Json& object, std::size_t index) const {
    std::string where = "blocks[" + std::to_string(index) + "]";
    if (!object.is_object()) Fail("has " + where + " = " + object.dump() + ", not an object");
    DataBlock block;
    if (auto it = object.find("num"); it != object.end()) block.num = Int(*it, where + ".num");
    if (auto it = object.find("canEdit"); it != object.end()) block.canEdit = Bool(*it, where + ".canEdit");
    if (auto it = object.find("andNum"); it != object.end()) block.andNum = Int(*it, where + ".andNum");
    if (auto it = object.find("hintNum"); it != object.end()) {
      if (!it->is_array()) Fail("has " + where + ".hintNum = " + it->dump() + ", not an array");
      if (it->size() < block.hintNum.size()) {
        Fail("has " + std::to_string(it->size()) + " notes in " + where + "; a cell needs nine");
      }
      // Reads the first nine notes only, so the kind of a tenth element is not checked either. The
      // size test above keeps every index inside the array.
      for (std::size_t k = 0; k < block.hintNum.size(); ++k) {
        block.hintNum[k] = Bool((*it)[k], where + ".hintNum[" + std::to_string(k) + "]");
      }
    }
    return block;
  }

  DataGame Game(const Json& root) const {
    if (!root.is_object()) Fail("holds " + std::string(root.type_name()) + ", not a game record");
    DataGame game;
    if (auto it = root.find("Mode"); it != root.end())
      game.Mode = static_cast<Profile::GameModes>(Int(*it, "Mode"));
    if (auto it = root.find("Level"); it != root.end()) game.Level = Int(*it, "Level");
    if (auto it = root.find("errors"); it != root.end()) game.errors = Int(*it, "errors");
    if (auto it = root.find("errorsMax"); it != root.end()) game.errorsMax = Int(*it, "errorsMax");
    if (auto it = root.find("pts"); it != root.end()) game.pts = Int(*it, "pts");
    if (auto it = root.find("isCompleted"); it != root.end()) game.isCompleted = Bool(*it, "isCompleted");
    if (auto it = root.find("blocks"); it != root.end()) {
      if (!it->is_array()) Fail("has blocks = " + it->dump() + ", not an array");
      // Refused before the cells are read, so an oversized array costs neither the reservation nor
      // the conversion.
      if (it->size() > static_cast<std::size_t>(DataGame::c_blocksCount)) {
        Fail("has " + std::to_string(it->size()) + " cells; a board has 81");
      }
      game.blocks.reserve(it->size());
      for (std::size_t i = 0; i < it->size(); ++i) game.blocks.push_back(Block((*it)[i], i));
    }
    return game;
  }

 private:
  // A view, not a copy: the name's owner must outlive the reader. Load keeps its local string
  // until Parse returns.
  std::string_view name_;
};

}  // namespace

std::string LevelFile::ResourceName(Profile::GameModes mode, int level) {
  return Profile::ToString(mode) + "/Level_" + std::to_string(level);
}

// Only the resource read is inside the try, so Parse's FormatException reaches the caller
// unchanged.
DataGame LevelFile::Load(Profile::GameModes mode, int level) {
  std::string name = ResourceName(mode, level);
  std::optional<std::string> text;
  try {
    text = engine::Resources::TryLoadText(name);
  } catch (const engine::Exception& e) {
    throw engine::ArgumentException("Level file '" + name + "' cannot be read: " + e.what());
  }
  if (!text) throw engine::ArgumentException("Level file '" + name + "' does not exist");
  return Parse(*text, name);
}

DataGame LevelFile::Parse(std::string_view text, std::string_view name) {
  LevelReader reader(name);
  Json root;
  // Must come before parsing: error messages dump the offending value, and that dump recurses once
  // for each nesting level.
  if (engine::JsonDepth::Measure(text) > engine::JsonDepth::kMaxDepth) reader.Fail("nests too deeply");
  try {
    root = Json::parse(text);
  } catch (const Json::exception& e) {
    reader.Fail(std::string("does not parse: ") + e.what());
  }
  return reader.Game(root);
}

}  // namespace Marvolt::Sudoku::Data
