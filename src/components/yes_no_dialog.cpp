// The two answers of a yes / no dialog.
#include "components/yes_no_dialog.h"

void YesNoDialog::OnYesClick() { Answer(onYesClick); }

void YesNoDialog::OnNoClick() { Answer(onNoClick); }

void YesNoDialog::Answer(const std::function<void()>& action) {
  if (!isShowing) return;
  // Copied: the action may replace the dialog's handlers.
  auto run = action;
  if (run) run();
  PlayButton();
  Close();
}
