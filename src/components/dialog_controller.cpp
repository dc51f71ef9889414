// The dialog stack and its show options.
#include "components/dialog_controller.h"

#include <algorithm>

#include "components/yes_no_dialog.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

// Makes dialog copies from templates and keeps the open ones in a stack, with current naming the
// one on top. The public show calls all end in ShowDialog(Dialog*, option), which deals with the
// open dialog, then subscribes to the new one, pushes it and shows it. Closing runs the other way:
// the dialog's own Close raises onDialogClosed, and OnOneDialogClosed pops the stack and shows the
// dialog below or raises onDialogsClosed.
DialogController* DialogController::instance = nullptr;

DialogController::~DialogController() {
  // A controller that woke later may already own the pointer, so only the current owner clears it.
  if (instance == this) instance = nullptr;
}

void DialogController::Awake() { instance = this; }

Dialog* DialogController::GetDialog(DialogType type) {
  const auto index = static_cast<std::size_t>(type);
  // A negative type turns into a huge index here, so the size check catches it as well.
  if (index >= baseDialogs.size() || !baseDialogs[index]) {
    engine::Debug::LogError("No dialog template for dialog type " + std::to_string(index));
    return nullptr;
  }
  engine::GameObject* root = scene()->Instantiate(baseDialogs[index]);
  Dialog* dialog = root ? root->GetComponent<Dialog>() : nullptr;
  if (!dialog) {
    engine::Debug::LogError("The template of dialog type " + std::to_string(index) + " makes no dialog");
    // Without this the copy would stay in the scene with nothing holding it.
    if (root) scene()->Destroy(root);
    return nullptr;
  }
  dialog->dialogType = type;
  return dialog;
}

void DialogController::ShowDialog(int type) {
  ShowDialog(GetDialog(static_cast<DialogType>(type)), DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
}

void DialogController::ShowDialog(DialogType type, DialogShow option) { ShowDialog(GetDialog(type), option); }

void DialogController::ShowDialog(Dialog* dialog, DialogShow option) {
  if (!dialog) {
    // GetDialog has already reported a missing template as an error.
    engine::Debug::LogWarning("ShowDialog: no dialog to show");
    return;
  }
  if (Dialog* open = current.Get()) {
    switch (option) {
      case DialogShow::DONT_SHOW_IF_OTHERS_SHOWING:
        // The copy was never subscribed or pushed, so destroying it leaves the stack untouched,
        // and onDialogsOpened is not raised.
        scene()->Destroy(dialog->gameObject());
        return;
      case DialogShow::REPLACE_CURRENT:
        // A showing dialog raises onDialogClosed inside Close, so OnOneDialogClosed has popped it
        // before the new one is pushed. From a stack of one, onDialogsClosed is therefore raised
        // first and onDialogsOpened at the end of this call.
        open->Close();
        break;
      case DialogShow::STACK:
        open->Hide();
        break;
      case DialogShow::SHOW_PREVIOUS:
      case DialogShow::OVER_CURRENT:
        break;
    }
  }
  current = dialog;
  // A dialog shown again was subscribed and pushed the first time; doing so twice would leave two
  // stack entries for one dialog.
  if (option == DialogShow::SHOW_PREVIOUS) {
    dialog->Show();
  } else {
    // The listeners go on before Show, because Show raises onDialogOpened before it returns.
    dialog->onDialogOpened.Add(this, &DialogController::OnOneDialogOpened);
    dialog->onDialogClosed.Add(this, &DialogController::OnOneDialogClosed);
    dialogs.emplace_back(dialog);
    dialog->Show();
  }
  onDialogsOpened.Invoke();
}

void DialogController::ShowYesNoDialog(const std::string& title, const std::string& content,
                                       std::function<void()> onYesListener,
                                       std::function<void()> onNoListenter, DialogShow option) {
  Dialog* dialog = GetDialog(DialogType::YesNo);
  auto* yesNo = dynamic_cast<YesNoDialog*>(dialog);
  // With no template both pointers are null: this test is skipped and the next one returns, the
  // error being logged already.
  if (dialog && !yesNo) {
    engine::Debug::LogError("The YesNo dialog template makes no yes / no dialog");
    scene()->Destroy(dialog->gameObject());
    return;
  }
  if (!yesNo) return;
  if (auto* text = yesNo->title.Get()) text->SetText(title);
  if (auto* text = yesNo->message.Get()) text->SetText(content);
  yesNo->onYesClick = std::move(onYesListener);
  yesNo->onNoClick = std::move(onNoListenter);
  ShowDialog(yesNo, option);
}

void DialogController::CloseCurrentDialog() {
  if (Dialog* open = current.Get()) open->Close();
}

void DialogController::CloseDialog(DialogType type) {
  Dialog* open = current.Get();
  if (open && open->dialogType == type) open->Close();
}

bool DialogController::IsDialogShowing(DialogType type) const {
  const Dialog* open = current.Get();
  return open && open->dialogType == type;
}

void DialogController::OnOneDialogOpened(Dialog* /*dialog*/) {}

void DialogController::OnOneDialogClosed(Dialog* dialog) {
  if (current.Get() != dialog) {
    // A dialog below the top closed by itself: it leaves the stack, so it is never shown again.
    auto it =
        std::find_if(dialogs.begin(), dialogs.end(), [dialog](const auto& d) { return d.Get() == dialog; });
    if (it != dialogs.end()) dialogs.erase(it);
    return;
  }
  // Cleared before the events below, so that IsDialogShowing is false for listeners of
  // onDialogsClosed.
  current.Reset();
  if (!dialogs.empty()) dialogs.pop_back();
  // Leaves either an empty stack or a live dialog at its back. With a destroyed A below B, closing
  // B pops B, drops A and ends in onDialogsClosed.
  DropDeadDialogs();
  if (dialogs.empty()) {
    onDialogsClosed.Invoke();
  } else {
    ShowDialog(dialogs.back().Get(), DialogShow::SHOW_PREVIOUS);
  }
}

void DialogController::DropDeadDialogs() {
  while (!dialogs.empty() && !dialogs.back()) dialogs.pop_back();
}
