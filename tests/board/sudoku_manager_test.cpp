// The board's rules on a real level: peers, colouring, moves and their points, losing, hints, solve,
// completion with its ripple and bookkeeping, the rate prompt, the pad and the keyboard.
#include <gtest/gtest.h>

#include <algorithm>

#include "board_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sudoku/board/board_theme.h"

namespace board_test {
namespace {

// Checks the board's rules by calling the manager directly or by injecting pointer and key input,
// then reading cells, colours, the saved record, the profile and the recorded events. Tests that
// need digits start from LoadLevel; the others work on the board as the fixture built it. Most
// moves follow one path: select a cell, then SetNumber, GetHint or undo acts on that selection and
// updates points, mistakes and the undo list. Delayed effects such as the ripple and the rate
// prompt appear only as the engine is stepped. Ids keeps the order of a list, so peer comparisons
// check order as well as content.
std::vector<int> Ids(const std::vector<Block*>& list) {
  std::vector<int> ids;
  for (auto* b : list) ids.push_back(b->id);
  return ids;
}

// Cells are numbered row by row from 0, so cell 40 is row 4, column 4. A cell is missing from its
// own three lists, which hold eight peers each, while its box's Blocks does contain it. The box
// list repeats peers that also share the row or column, such as 39 and 31 for cell 40.
TEST_F(BoardTest, PeerListsOfTheCentreAndTheLastCell) {
  struct Case {
    int cell;
    std::vector<int> row, col, box;
    int boxIndex;
  } cases[] = {
      {40, {36, 37, 38, 39, 41, 42, 43, 44}, {4, 13, 22, 31, 49, 58, 67, 76}, {30, 31, 32, 39, 41, 48, 49, 50}, 4},
      {80, {72, 73, 74, 75, 76, 77, 78, 79}, {8, 17, 26, 35, 44, 53, 62, 71}, {60, 61, 62, 69, 70, 71, 78, 79}, 8},
  };
  for (auto& c : cases) {
    EXPECT_EQ(Ids(cell(c.cell).rowList), c.row) << c.cell;
    EXPECT_EQ(Ids(cell(c.cell).colList), c.col) << c.cell;
    EXPECT_EQ(Ids(cell(c.cell).boxList), c.box) << c.cell;
    auto& members = board->Boxes[static_cast<std::size_t>(c.boxIndex)]->Blocks;
    EXPECT_NE(std::find(members.begin(), members.end(), &cell(c.cell)), members.end()) << c.cell;
  }
  // Object names are padded to two digits.
  EXPECT_EQ(cell(40).gameObject()->name(), "40");
  EXPECT_EQ(cell(5).gameObject()->name(), "05");
}

TEST_F(BoardTest, ConflictAndMistakeColouringFollowTheOptions) {
  LoadLevel();
  const auto& t = Marvolt::Sudoku::Board::BoardTheme();
  const int open = OpenCell();
  // A peer given digit gives a conflict; a digit found in no peer but differing from the solution is
  // only a mistake.
  int conflictDigit = 0, quietWrong = 0;
  // Each digit is written into the cell, since IsWrongInput judges what the cell holds. The first
  // digit of each kind is kept, and the solution itself is passed over.
  for (int d = 1; d <= 9; ++d) {
    cell(open).num = d;
    if (d == cell(open).andNum) continue;
    if (cell(open).IsWrongInput() && !conflictDigit) conflictDigit = d;
    if (!cell(open).IsWrongInput() && !quietWrong) quietWrong = d;
  }
  // Only the conflict is required. The level may offer no digit that is wrong without a conflict,
  // and then the mistake cases are skipped below.
  ASSERT_TRUE(conflictDigit);
  // The digit turns to the wrong colour for a conflict with duplicates highlighted. The background
  // also does so for a mere mistake, but only with both options on. With duplicate highlighting
  // off, both stay normal.
  struct Case {
    const char* name;
    bool conflict, autoCheck, duplicate;
    engine::Color digit, background;
  } cases[] = {
      {"conflict, both on", true, true, true, t.wrongNumColor, t.boxWithWrongNum},
      {"conflict, duplicate off", true, true, false, t.rightNumColor, t.boxNormalColor},
      {"conflict, check off", true, false, true, t.wrongNumColor, t.boxWithWrongNum},
      {"mistake only, both on", false, true, true, t.rightNumColor, t.boxWithWrongNum},
      {"mistake only, check off", false, false, true, t.rightNumColor, t.boxNormalColor},
      {"mistake only, duplicate off", false, true, false, t.rightNumColor, t.boxNormalColor},
  };
  for (auto& c : cases) {
    if (!c.conflict && !quietWrong) continue;
    player().IsAutoCheckMistakes = c.autoCheck;
    player().IsHighlightDuplicate = c.duplicate;
    cell(open).num = c.conflict ? conflictDigit : quietWrong;
    // Nothing may be selected, so that the background shows the cell's own state and not the
    // selection.
    board->DeSelectAll();
    cell(open).UpdateUI();
    EXPECT_EQ(cell(open).lbl->color(), c.digit) << c.name;
    EXPECT_EQ(cell(open).bg->color(), c.background) << c.name;
  }
  // A given digit keeps its colour even in a conflict.
  player().IsHighlightDuplicate = true;
  cell(open).num = conflictDigit;
  for (auto* peer : cell(open).rowList) peer->UpdateUI();
  for (auto* list : {&cell(open).rowList, &cell(open).colList, &cell(open).boxList}) {
    for (auto* peer : *list) {
      // Only given cells that hold the clashing digit matter here. A peer may come up in two
      // lists, which just checks it twice.
      if (!peer->canEdit && peer->num == conflictDigit) {
        peer->UpdateUI();
        EXPECT_EQ(peer->lbl->color(), t.defultNumColor);
      }
    }
  }
}

TEST_F(BoardTest, UndoRestoresTheEntryAndThePeerNotesItCleared) {
  LoadLevel();
  const int target = OpenCell();
  const int digit = cell(target).andNum;
  std::vector<Block*> noted;
  for (auto* peer : cell(target).rowList) {
    if (peer->canEdit && noted.size() < 2) noted.push_back(peer);
  }
  // Column peers top the list up to four. Two are enough for the test, so a row with few editable
  // cells does no harm.
  for (auto* peer : cell(target).colList) {
    if (peer->canEdit && noted.size() < 4) noted.push_back(peer);
  }
  ASSERT_GE(noted.size(), 2u);
  board->PencilOn = true;
  for (auto* p : noted) {
    Select(p->id);
    // In pencil mode SetNumber sets a note. The second note is the next digit, with 9 wrapping to
    // 1, and shows that only the entered digit is cleared from the peers: for 9 the notes are
    // hintNum[8] and hintNum[0].
    board->SetNumber(digit);
    board->SetNumber(digit % 9 + 1);
  }
  board->PencilOn = false;
  Select(target);
  const int ptsBefore = record().pts;
  board->SetNumber(digit);
  EXPECT_EQ(record().pts, ptsBefore + 10);
  for (auto* p : noted) EXPECT_FALSE(p->hintNum[static_cast<std::size_t>(digit - 1)]) << p->id;
  for (auto* p : noted) EXPECT_TRUE(p->hintNum[static_cast<std::size_t>(digit % 9)]) << "other notes stay";
  // One entry makes one undo step that holds the cell and each peer whose note it cleared: with
  // four noted peers, 5 states. That is why a single undo brings everything back.
  EXPECT_EQ(board->stateList.back().blockStates.size(), 1 + noted.size());

  board->OnUndoAction();
  EXPECT_EQ(cell(target).num, 0);
  for (auto* p : noted) EXPECT_TRUE(p->hintNum[static_cast<std::size_t>(digit - 1)]) << p->id;
  EXPECT_TRUE(cell(target).selected);
  EXPECT_EQ(record().pts, ptsBefore) << "the right digit was taken back";
  EXPECT_EQ(record().blocks[static_cast<std::size_t>(target)].num, 0) << "saved into the record";
}

TEST_F(BoardTest, PointsNeverGoBelowZeroAndEnteringTheSameDigitTwiceScoresOnce) {
  LoadLevel();
  const int a = OpenCell();
  Select(a);
  board->SetNumber(cell(a).andNum);
  // Entering the digit that is already there changes nothing: no points and no undo step.
  board->SetNumber(cell(a).andNum);
  EXPECT_EQ(record().pts, 10);
  EXPECT_EQ(board->stateList.size(), 1u);
  const int b = OpenCell(a + 1);
  Select(b);
  board->SetNumber(WrongDigit(b));
  EXPECT_EQ(record().pts, 0) << "10 - 20 stops at 0";
  EXPECT_EQ(record().errors, 1);
  player().IsAutoCheckMistakes = false;
  // The digit must differ from the one in the cell, or the entry would be ignored and prove
  // nothing. For a solution of 4 the cell holds 5 and now gets 6.
  board->SetNumber(cell(b).andNum % 9 + 1 == WrongDigit(b) ? (WrongDigit(b) % 9 + 1) : WrongDigit(b) % 9 + 1);
  EXPECT_EQ(record().errors, 1) << "no mistake counted with checking off";
}

TEST_F(BoardTest, ThreeWrongDigitsLoseOnce) {
  LoadLevel();
  int loseViews = 0;
  board->OnShowLoseView.Add([&] { ++loseViews; });
  int from = 0;
  for (int n = 0; n < 3; ++n) {
    const int c = OpenCell(from);
    // The search resumes after the cell just used, so the three mistakes fall in three different
    // cells.
    from = c + 1;
    Select(c);
    board->SetNumber(WrongDigit(c));
    // The lose view opens within the third wrong entry itself, with no engine time in between.
    EXPECT_EQ(loseViews, n == 2 ? 1 : 0) << n;
  }
  auto events = Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "Easy_0_lose"), 1);
  EXPECT_EQ(record().errors, 3);
}

TEST_F(BoardTest, AHintOnAWrongCellPlacesTheSolutionAtItsCost) {
  LoadLevel();
  player().Hints = 1;
  const int c = OpenCell();
  Select(c);
  // Enters 1, or 2 when the solution is 1, so the digit is wrong in either case.
  board->SetNumber(cell(c).andNum == 1 ? 2 : 1);  // wrong: pts 0, errors 1
  const int a = OpenCell(c + 1);
  Select(a);
  board->SetNumber(cell(a).andNum);  // +10
  // A hint acts on the selected cell, so the selection returns to the wrong one. The 10 points
  // just earned make the stop at zero visible.
  Select(c);
  board->GetHint();
  EXPECT_EQ(cell(c).num, cell(c).andNum);
  EXPECT_EQ(player().Hints, 0);
  EXPECT_EQ(record().pts, 0) << "10 - 30 stops at 0";
  EXPECT_EQ(record().errors, 1) << "a hint counts no mistake";
  EXPECT_EQ(Events().back(), "Easy_0_use_hint");
  // With no hints and no network the no-connection dialog opens and nothing else changes.
  int noInternet = 0, rewarded = 0;
  board->OnShowNoInternetView.Add([&] { ++noInternet; });
  board->OnRewardedVideoHint.Add([&] { ++rewarded; });
  // The two cells above are filled by now, so this finds a further empty one. The only hint is
  // spent and the fixture keeps the network off.
  const int other = OpenCell();
  Select(other);
  board->GetHint();
  EXPECT_EQ(cell(other).num, 0);
  EXPECT_EQ(noInternet, 1);
  EXPECT_EQ(rewarded, 0);
}

TEST_F(BoardTest, SolveLeavesTheFirstUnsolvedCell) {
  LoadLevel();
  const int first = OpenCell();
  board->Solve();
  int unsolved = 0;
  // Counts the cells that differ from the solution, whether empty or wrong.
  for (int i = 0; i < 81; ++i) unsolved += cell(i).num != cell(i).andNum;
  EXPECT_EQ(unsolved, 1);
  EXPECT_NE(cell(first).num, cell(first).andNum);
  EXPECT_TRUE(board->stateList.empty()) << "no undo step";
}

TEST_F(BoardTest, CompletionWaitsForTheClockThenRipplesToTheFarCorner) {
  LoadLevel();
  // The game screen's clock is not part of the board: its tick is the record's time.
  board->Solve();
  // Solve leaves one cell, and it is the only empty one, as the loop below confirms.
  const int last = OpenCell();
  for (int i = 0; i < 81; ++i) {
    if (cell(i).num == 0 && i != last) FAIL() << i;
  }
  // The ripple starts from the selected cell, so cell 0 puts cell 80 in the farthest ring.
  Select(0);
  // Set directly and not through SetNumber, so that the two updates below differ only in the
  // record's time.
  cell(last).num = cell(last).andNum;
  board->UpdateAllBlockUI();
  EXPECT_FALSE(record().isCompleted) << "zero time is not a finished game";
  record().time = engine::TimeSpan::FromSeconds(1);
  board->UpdateAllBlockUI();
  EXPECT_TRUE(record().isCompleted);
  EXPECT_TRUE(player().IsPause());
  const auto& t = Marvolt::Sudoku::Board::BoardTheme();
  // Rings flash every 0.05 s from cell 0; ring 8 reaches cell 80.
  engine.StepFrames(7, 0.05);
  EXPECT_EQ(cell(80).upperBg->color(), t.boxNormalColor) << "not reached yet";
  engine.StepFrames(1, 0.05);
  EXPECT_NE(cell(80).upperBg->color(), t.boxNormalColor) << "flashing";
  engine.Run(2.0, 0.05);
  // A reference into the profile, so the last check sees any win that the repeated update might
  // add.
  auto& mode = player().ModeGet(GameModes::Easy);
  EXPECT_EQ(mode.Wins, 1);
  EXPECT_EQ(mode.WinsWoErrors, 1);
  board->UpdateAllBlockUI();
  EXPECT_EQ(mode.Wins, 1) << "a completed record never ends twice";
}

TEST_F(BoardTest, AMonthsLastDayEarnsTheCupOnce) {
  // February 2026 has 28 days. With 27 of them solved CheckMonth refuses; day 28 completes the
  // month.
  const engine::DateTime last(2026, 2, 28);
  for (int d = 1; d < 28; ++d) player().TasksDone.push_back(engine::DateTime(2026, 2, d));
  EXPECT_FALSE(board->CheckMonth(last));
  player().TasksDone.push_back(engine::DateTime(2026, 2, 28));
  int cupInits = 0;
  board->OnInitTaskCupGotView.Add([&](engine::DateTime m) {
    ++cupInits;
    EXPECT_EQ(m, last);
  });
  // CheckMonth does more than answer: on a full month it also stores the cup, raises the init
  // event and sends the analytics event.
  EXPECT_TRUE(board->CheckMonth(last));
  EXPECT_EQ(player().TaskMonthCups.size(), 1u);
  EXPECT_EQ(cupInits, 1);
  EXPECT_EQ(Events().back(), "daily_202602_cup_open");
}

TEST_F(BoardTest, RatePromptOrCompletionInterstitial) {
  struct Case {
    const char* name;
    bool rated;
    int wins;
    const char* adsOnComplete;
    // How often each dialog is expected. A due rate prompt takes the place of the interstitial,
    // even with ads on.
    int rate, interstitial;
  } cases[] = {
      {"due", false, 2, "true", 1, 0},
      {"rated, ads on", true, 5, "true", 0, 1},
      {"too few wins, ads off", false, 1, "false", 0, 0},
  };
  for (auto& c : cases) {
    SetParams({{"rateDialogLaunchGames", "2"}, {"IsAdsOnLevelComplete", c.adsOnComplete}});
    player().GameIsRated = c.rated;
    // A try date left by an earlier case could hold back the prompt, so it is cleared.
    player().GameRateTryDate.reset();
    player().ModeGet(GameModes::Easy).Wins = c.wins;
    int rate = 0, interstitial = 0;
    // The handles are kept to remove the listeners at the end of the pass, because the lambdas
    // refer to counters that live only for one iteration.
    auto r = board->OnShowRateDialog.Add([&] { ++rate; });
    auto i = board->OnInterstitialShow.Add([&] { ++interstitial; });
    board->RateGame();
    engine.Run(0.5);
    EXPECT_EQ(rate + interstitial, 0) << c.name << ": not before 0.6 s";
    // Brings the time to 0.7 s, past the 0.6 s delay.
    engine.Run(0.2);
    EXPECT_EQ(rate, c.rate) << c.name;
    EXPECT_EQ(interstitial, c.interstitial) << c.name;
    board->OnShowRateDialog.Remove(r);
    board->OnInterstitialShow.Remove(i);
  }
}

TEST_F(BoardTest, PadHidesADigitOnlyWhenPlacedCorrectlyInEveryBox) {
  LoadLevel();
  auto* pad = board->_numberButtons;
  // Place every 4 but one.
  std::vector<int> fours;
  // Only the editable cells whose solution is 4 are collected, as the given ones are on the board
  // from the start.
  for (int i = 0; i < 81; ++i) {
    if (cell(i).andNum == 4 && cell(i).canEdit) fours.push_back(i);
  }
  ASSERT_FALSE(fours.empty());
  // Written as k + 1 < size() to leave the last cell out without subtracting from an unsigned
  // size.
  for (std::size_t k = 0; k + 1 < fours.size(); ++k) {
    Select(fours[k]);
    board->SetNumber(4);
  }
  EXPECT_TRUE(pad->Get(4)->Interactable());
  Select(fours.back());
  // The solution here is 4, so WrongDigit gives 5 and the whole expression comes to 3. A wrong
  // digit goes in first, and the correct 4 then replaces it.
  board->SetNumber(WrongDigit(fours.back()) == 4 ? 5 : 4 == cell(fours.back()).andNum ? 3 : 4);
  Select(fours.back());
  board->SetNumber(4);
  EXPECT_FALSE(pad->Get(4)->Interactable());
  EXPECT_FALSE(pad->Get(4)->_affectedGraphics[0]->enabled()) << "the digit disappears";
  // The eraser acts on the cell still selected, so one 4 is missing again and the button returns.
  board->OnEraserClick();
  EXPECT_TRUE(pad->Get(4)->Interactable());
  player().IsHideUsedNumberButtons = false;
  board->SetNumber(4);
  board->UpdateNumberButtons();
  EXPECT_TRUE(pad->Get(4)->Interactable()) << "option off: always usable";
  // The pad knows digits from 1 up; 0 is refused with an exception.
  EXPECT_THROW(pad->Get(0), engine::ArgumentException);
}

TEST_F(BoardTest, DraggingFromTwoToFiveSendsEachDigitOnce) {
  LoadLevel();
  board->PencilOn = true;  // notes toggle, so each send is visible
  const int c = OpenCell();
  Select(c);
  auto* drag = engine.scene().FindByPathSuffix("NumberDrag");
  ASSERT_NE(drag, nullptr);
  engine::Rect r = engine::RectTransform::Of(drag)->ScreenRect();
  // The strip is split into nine equal columns, and k is a digit whose centre lies at (k - 0.5) /
  // 9 of the width. Fractions move between centres: 2.5 is the border of 2 and 3.
  auto column = [&](float k) { return engine::Vector2{r.x + r.w * (k - 0.5f) / 9, r.y + r.h / 2}; };
  auto pointer = [&](engine::PointerEvent::Type type, engine::Vector2 at) {
    engine::PointerEvent e;
    e.type = type;
    e.position = at;
    engine::Input::InjectPointer(e);
    engine.Step();
  };
  const std::size_t before = board->stateList.size();
  pointer(engine::PointerEvent::Type::Down, column(2));
  // Steps of 0.2 columns put several moves inside each digit, so the count below shows that a
  // digit is sent on entering its column and not on each move.
  for (float k = 2.2f; k <= 5.0f; k += 0.2f) pointer(engine::PointerEvent::Type::Move, column(k));
  pointer(engine::PointerEvent::Type::Up, column(5));
  EXPECT_EQ(board->stateList.size() - before, 4u) << "2, 3, 4, 5 once each";
  for (int d : {2, 3, 4, 5}) EXPECT_TRUE(cell(c).hintNum[static_cast<std::size_t>(d - 1)]) << d;
  // A new press starts afresh, so 5 is sent although it was the last digit of the drag, and its
  // note toggles off.
  Press(column(5));
  EXPECT_FALSE(cell(c).hintNum[4]) << "pressing 5 again sends it again";
}

TEST_F(BoardTest, ArrowKeysStopAtTheEdges) {
  struct Case {
    int start;
    engine::Key key;
    int expected;
  } cases[] = {
      {4, engine::Key::Up, 4},       {8, engine::Key::Right, 8},  {9, engine::Key::Left, 9},
      {76, engine::Key::Down, 76},   {40, engine::Key::Up, 31},   {40, engine::Key::D, 41},
      {40, engine::Key::S, 49},      {40, engine::Key::A, 39},
  };
  // Runs before any Select, while there is no current cell. Right then lands on cell 0 and not on
  // cell 1.
  PressKey(engine::Key::Right);
  EXPECT_EQ(board->CurrentSelectedIndex(), 0) << "with no current cell a key selects cell 0";
  EXPECT_TRUE(cell(0).selected);
  for (auto& c : cases) {
    Select(c.start);
    PressKey(c.key);
    EXPECT_EQ(board->CurrentSelectedIndex(), c.expected) << c.start;
  }
}

}  // namespace
}  // namespace board_test
