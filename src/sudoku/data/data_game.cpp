// The saved-game form of a game record inside the profile.
#include "sudoku/data/data_game.h"

#include <array>
#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string_view>

#include "core/data/json_reader.h"
#include "core/data/json_writer.h"

namespace Marvolt::Sudoku::Data {

using Core::Data::JsonReader;

namespace {
// Turns a game record into JSON and back, cell by cell. Writing streams the scalar fields in a
// fixed order, then the cells, each formatted in a stack buffer and handed over as one finished
// piece. Reading matches members by name, so their order is free and an absent one keeps the
// default of a freshly built record. Each enum here numbers the entries of the name table below
// it, and the switches rely on that pairing.
enum GameMember : std::size_t {
  kMode,
  kLevel,
  kTime,
  kErrors,
  kErrorsMax,
  kPts,
  kIsCompleted,
  kBlocks,
  kGameCount
};
// Entries must stand in GameMember order, since a swapped pair would load one field into another.
// A name left out still compiles and leaves an empty entry at the end.
constexpr std::array<std::string_view, kGameCount> kGameMembers = {
    "Mode", "Level", "time", "errors", "errorsMax", "pts", "isCompleted", "blocks"};
enum BlockMember : std::size_t { kNum, kCanEdit, kAndNum, kHintNum, kBlockCount };
constexpr std::array<std::string_view, kBlockCount> kBlockMembers = {"num", "canEdit", "andNum", "hintNum"};

// A cell is laid out in a local buffer and appended in one step: a heavy profile holds thousands.
void WriteBlock(Core::Data::JsonWriter& out, const DataBlock& block) {
  // The longest cell takes 122 characters: 42 of fixed text, two 11-character integers, five for
  // the flag, and nine "false" with eight commas (53). The copies below don't check the space
  // left, so recount before adding a member.
  char buf[192];
  char* p = buf;
  auto text = [&p](std::string_view s) {
    std::memcpy(p, s.data(), s.size());
    p += s.size();
  };
  auto number = [&p, &buf](int value) { p = std::to_chars(p, buf + sizeof buf, value).ptr; };
  auto boolean = [&text](bool value) { text(value ? std::string_view("true") : std::string_view("false")); };
  text("{\"num\":");
  number(block.num);
  text(",\"canEdit\":");
  boolean(block.canEdit);
  text(",\"andNum\":");
  number(block.andNum);
  text(",\"hintNum\":[");
  for (std::size_t k = 0; k < block.hintNum.size(); ++k) {
    if (k) *p++ = ',';
    boolean(block.hintNum[k]);
  }
  text("]}");
  out.RawValue(std::string_view(buf, static_cast<std::size_t>(p - buf)));
}

DataBlock ReadBlock(const JsonReader::Value& object) {
  DataBlock block;
  JsonReader::Members(object, kBlockMembers, [&](std::size_t member, const JsonReader::Value& v) {
    switch (member) {
      case kNum:
        block.num = JsonReader::Int(v);
        break;
      case kCanEdit:
        block.canEdit = JsonReader::Bool(v);
        break;
      case kAndNum:
        block.andNum = JsonReader::Int(v);
        break;
      case kHintNum:
        // Notes beyond the ninth are dropped, and a shorter list leaves the remaining notes off.
        block.hintNum = {};
        JsonReader::Elements(v, [&](std::size_t i, const JsonReader::Value& note) {
          bool shown = JsonReader::Bool(note);
          if (i < block.hintNum.size()) block.hintNum[i] = shown;
        });
        break;
      default:
        break;
    }
  });
  return block;
}
}  // namespace

void DataGame::WriteJson(Core::Data::JsonWriter& out) const {
  out.BeginObject();
  out.Key("Mode");
  // Stored as a number, so renumbering GameModes changes what new saves contain.
  out.Int(static_cast<int>(Mode));
  out.Key("Level");
  out.Int(Level);
  out.Key("time");
  out.TimeSpan(time);
  out.Key("errors");
  out.Int(errors);
  out.Key("errorsMax");
  out.Int(errorsMax);
  out.Key("pts");
  out.Int(pts);
  out.Key("isCompleted");
  out.Bool(isCompleted);
  out.Key("blocks");
  out.BeginArray();
  for (const DataBlock& block : blocks) WriteBlock(out, block);
  out.EndArray();
  out.EndObject();
}

std::unique_ptr<DataGame> DataGame::FromJson(const nlohmann::ordered_json& value) {
  // A JSON null means no record, which callers receive as an empty pointer.
  if (value.is_null()) return nullptr;
  auto game = std::make_unique<DataGame>();
  JsonReader::Members(value, kGameMembers, [&](std::size_t member, const JsonReader::Value& v) {
    switch (member) {
      case kMode:
        game->Mode = static_cast<Profile::GameModes>(JsonReader::Enum(v, Profile::kGameModesNames));
        break;
      case kLevel:
        game->Level = JsonReader::Int(v);
        break;
      case kTime:
        game->time = JsonReader::TimeSpan(v);
        break;
      case kErrors:
        game->errors = JsonReader::Int(v);
        break;
      case kErrorsMax:
        game->errorsMax = JsonReader::Int(v);
        break;
      case kPts:
        game->pts = JsonReader::Int(v);
        break;
      case kIsCompleted:
        game->isCompleted = JsonReader::Bool(v);
        break;
      case kBlocks:
        // Cells are appended below, so a repeated member replaces the earlier list instead of
        // extending it.
        game->blocks.clear();
        JsonReader::Elements(v, [&](std::size_t, const JsonReader::Value& cell) {
          // A null cell still takes its place, as an empty editable one, so later cells keep their
          // index. The number of cells isn't checked here.
          game->blocks.push_back(cell.is_null() ? DataBlock() : ReadBlock(cell));
        });
        break;
      default:
        break;
    }
  });
  return game;
}

}  // namespace Marvolt::Sudoku::Data
