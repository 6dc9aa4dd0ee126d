#include "platform/ui/FocusManager.h"

#include "platform/display/DisplayObject.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextInputHost.h"

namespace tessilon::platform::ui {

FocusManager& FocusManager::shared() {
  static FocusManager manager;
  return manager;
}

void FocusManager::setHost(TextInputHost* host) {
  if (_host && focus()) _host->stopTextInput();
  _host = host;
  if (auto input = focus(); _host && input) _host->startTextInput(input->textArea(), input->keyboardKind());
}

void FocusManager::setFocus(const std::shared_ptr<TextInput>& input) {
  auto current = focus();
  if (current == input) return;
  _focus.reset();
  if (current) current->focusLost();
  if (!input) {
    if (_host) _host->stopTextInput();
    return;
  }
  _focus = input;
  if (_host) _host->startTextInput(input->textArea(), input->keyboardKind());
  input->focusGained();
}

void FocusManager::clearFocus() { setFocus(nullptr); }

void FocusManager::focusMoved() {
  if (auto input = focus(); _host && input) _host->startTextInput(input->textArea(), input->keyboardKind());
}

bool FocusManager::keyDown(const KeyPress& key) {
  auto input = focus();
  if (!input) return false;
  input->handleKey(key);
  return true;
}

bool FocusManager::textTyped(const std::string& utf8) {
  auto input = focus();
  if (!input) return false;
  input->handleText(utf8);
  return true;
}

void FocusManager::pointerDown(const display::DisplayObject* hit) {
  auto input = focus();
  if (!input) return;
  for (auto* at = hit; at; at = at->parent()) {
    if (at == input.get()) return;
  }
  clearFocus();
}

}  // namespace tessilon::platform::ui
