/*
 * Keeps track of the one text input that has the focus and passes keys and typed text to it. Focus
 * changes go through setFocus(), which tells the old input, the host and the new input in that
 * order. Without a host the focus still moves, only the start and stop calls are left out.
 */
#include "platform/ui/FocusManager.h"

#include <algorithm>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextInputHost.h"

namespace tessilon::platform::ui {

namespace {

constinit runtime::ServiceSlot<FocusManager> sharedManager("the shared focus manager");

}  // namespace

FocusManager& FocusManager::shared() { return sharedManager.get(); }

runtime::ServiceScope FocusManager::makeShared() { return sharedManager.open(); }

void FocusManager::setHost(TextInputHost* host) {
  // The old host is stopped before it is replaced, then the new one takes over the input still in
  // focus.
  if (_host && focus()) _host->stopTextInput();
  _host = host;
  if (auto input = focus(); _host && input) _host->startTextInput(input->textArea(), input->keyboardKind());
}

void FocusManager::setFocus(const std::shared_ptr<TextInput>& input) {
  auto current = focus();
  if (current == input) return;
  // Dropped before focusLost(), so the old input is no longer stored as the focus while it reacts.
  // Going from one input to another does not stop the host, it only starts it again with the new
  // area and keyboard kind.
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

namespace {

/// The editable inputs under `at` that are shown (every parent visible), in drawing order.
void collectInputs(const std::shared_ptr<display::DisplayObject>& at,
                   std::vector<std::shared_ptr<TextInput>>& out) {
  // A hidden parent ends the search here, so its whole subtree is left out.
  if (!at || !at->visible()) return;
  if (auto input = std::dynamic_pointer_cast<TextInput>(at)) {
    if (input->isEditable()) out.push_back(std::move(input));
    return;
  }
  if (const auto* container = dynamic_cast<const display::DisplayObjectContainer*>(at.get())) {
    for (const auto& child : container->children()) collectInputs(child, out);
  }
}

}  // namespace

void FocusManager::focusNext(bool backwards) {
  auto input = focus();
  if (!input) return;
  auto* stage = input->stage();
  std::vector<std::shared_ptr<TextInput>> inputs;
  if (stage) {
    for (const auto& child : stage->children()) collectInputs(child, inputs);
  }
  const auto at = std::find(inputs.begin(), inputs.end(), input);
  // The focused input is not found when it is hidden, not editable or off the stage; then, or with
  // no other input to go to, the focus is cleared.
  if (inputs.size() < 2 || at == inputs.end()) {
    clearFocus();
    return;
  }
  const auto index = static_cast<std::size_t>(at - inputs.begin());
  // Wraps at both ends. With three inputs, backwards from 0 gives (0 + 3 - 1) % 3 = 2 and forwards
  // from 2 gives 0; adding the size first keeps the unsigned index from going below zero.
  const std::size_t next =
      backwards ? (index + inputs.size() - 1) % inputs.size() : (index + 1) % inputs.size();
  setFocus(inputs[next]);
}

bool FocusManager::keyDown(const KeyPress& key) {
  auto input = focus();
  if (!input) return false;
  input->handleKey(key);
  // True means that an input had the focus, whatever it did with the key.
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
  // A hit on the input or on something inside it keeps the focus; a null hit skips the loop and
  // clears it.
  for (auto* at = hit; at; at = at->parent()) {
    if (at == input.get()) return;
  }
  clearFocus();
}

}  // namespace tessilon::platform::ui
