// The stack of open template dialogs: copies are made from the templates by type, shown with one of
// five options, and closing the top one brings back the one below.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "components/dialog.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

enum class DialogShow {
  DONT_SHOW_IF_OTHERS_SHOWING = 0,  // a dialog already open wins; the new copy is destroyed
  REPLACE_CURRENT = 1,              // the open one closes
  STACK = 2,                        // the open one hides and comes back when the new one closes
  SHOW_PREVIOUS = 3,                // shows a dialog of the stack again, without pushing it
  OVER_CURRENT = 4,                 // over the open one, which stays
};

class DialogController : public engine::Component {
 public:
  static DialogController* instance;

  ~DialogController() override;

  engine::Weak<Dialog> current;
  // Scene values: the template of each DialogType, by its value (empty where the scene has none).
  std::vector<engine::Template> baseDialogs;
  engine::Event<> onDialogsOpened;
  engine::Event<> onDialogsClosed;
  // Bottom first; a dialog destroyed without closing (a scene load) is skipped when reached.
  std::vector<engine::Weak<Dialog>> dialogs;

  void ShowDialog(int type);
  void ShowDialog(DialogType type, DialogShow option);
  // Shows nothing for a null dialog (logged as a warning).
  void ShowDialog(Dialog* dialog, DialogShow option);
  void ShowYesNoDialog(const std::string& title, const std::string& content,
                       std::function<void()> onYesListener, std::function<void()> onNoListenter,
                       DialogShow option);
  // A new copy of the type's template (its dialogType set), or nullptr with a logged error.
  Dialog* GetDialog(DialogType type);
  void CloseCurrentDialog();
  void CloseDialog(DialogType type);
  bool IsDialogShowing() const { return static_cast<bool>(current); }
  bool IsDialogShowing(DialogType type) const;

  void OnOneDialogOpened(Dialog* dialog);
  void OnOneDialogClosed(Dialog* dialog);

  void Awake() override;

 private:
  void DropDeadDialogs();
};
