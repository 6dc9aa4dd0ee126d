#include "platform/backend/Entity.h"

#include <random>

namespace tessilon::platform::backend {

Entity::Entity() : id(newId()) {}

std::string Entity::newId() {
  // Ids are not secrets, but a guessable one could be taken by another client first.
  static constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static constexpr std::size_t LENGTH = 10;
  thread_local std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof(ALPHABET) - 2);
  std::string out(LENGTH, 'A');
  for (char& c : out) c = ALPHABET[pick(source)];
  return out;
}

}  // namespace tessilon::platform::backend
