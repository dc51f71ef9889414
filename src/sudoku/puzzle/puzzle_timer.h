// The countdown to a picture-puzzle event's end: whole days and hours while more than a day is left,
// then hours, minutes and seconds; "---" without an end and once the end has passed.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/text/date_time.h"
#include "engine/text/time_span.h"

namespace engine {
class Text;
}

namespace Marvolt::Sudoku::Puzzle {

class PuzzleTimer : public engine::Component {
 public:
  static constexpr const char* c_none = "---";

  // Scene values.
  engine::Weak<engine::Text> _label;
  std::string _dayShortPhrase = "puzzle_day_short";
  std::string _hourShortPhrase = "puzzle_hour_short";

  // The end; the minimum date while none is given.
  engine::DateTime end = engine::DateTime::MinValue();
  // Raised at every refresh once the end has passed (the end itself is still within the event).
  engine::Event<> OnTimeUp;

  void Init(const engine::DateTime& endTime);
  // The label of a remaining time that is not below zero, with the day and hour abbreviations given.
  static std::string Text(engine::TimeSpan remaining, const std::string& dayShort,
                          const std::string& hourShort);
  // Redraws the label for the local time now (the frame step, public for the screens that open it).
  void Refresh();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Seconds until the label's next change: the loop sleeps in between.
  double SecondsToNextChange() const;
  int wakeSource_ = 0;
};

}  // namespace Marvolt::Sudoku::Puzzle
