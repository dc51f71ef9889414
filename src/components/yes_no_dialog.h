// A dialog with a question and two answers; each answer runs its action once and closes the dialog.
#pragma once

#include <functional>

#include "components/dialog.h"

class YesNoDialog : public Dialog {
 public:
  std::function<void()> onYesClick;
  std::function<void()> onNoClick;

  // Ignored once the dialog is closing, so a second tap during the hiding clip runs nothing twice.
  virtual void OnYesClick();
  virtual void OnNoClick();

 private:
  void Answer(const std::function<void()>& action);
};
