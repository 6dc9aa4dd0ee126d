/*
 * Two entity kinds that write their fields to a JSON object and read them back, one with a name, a
 * score and tags, the other with a name alone. A read replaces the old contents entirely, as a
 * missing or wrongly typed field resets its member.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/backend/Entity.h"

namespace tessilon::platform::backend {

/// A small record kind of the tests' own.
class TestRecord final : public Entity {
 public:
  static constexpr const char* KIND = "TestRecord";
  [[nodiscard]] std::string kind() const override { return KIND; }
  void writeFields(Json& out) const override {
    out["name"] = name;
    out["score"] = score;
    out["tags"] = tags;
  }
  void readFields(const Json& in) override {
    // contains() goes first because operator[] on a const object must not be given a missing key.
    name = in.contains("name") && in["name"].is_string() ? in["name"].get<std::string>() : "";
    // A float such as 2.5 gives 0, not 2.
    score = in.contains("score") && in["score"].is_number_integer() ? in["score"].get<int>() : 0;
    tags.clear();
    if (in.contains("tags") && in["tags"].is_array())
      for (const auto& tag : in["tags"])
        if (tag.is_string()) tags.push_back(tag.get<std::string>());
  }

  std::string name;
  int score = 0;
  std::vector<std::string> tags;
};

class TestPlayer final : public PlayerEntity {
 public:
  void writeFields(Json& out) const override { out["name"] = name; }
  void readFields(const Json& in) override {
    name = in.contains("name") && in["name"].is_string() ? in["name"].get<std::string>() : "";
  }
  std::string name;
};

}  // namespace tessilon::platform::backend
