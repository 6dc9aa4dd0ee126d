#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/mvc/Body.h"

namespace tessilon::platform::backend {

using Json = nlohmann::json;

/// Base of every record kept on the game backend.
///
/// The backend's own fields are `id`, `ownerId`, `updatedAt` and `publicAccess`;
/// a kind adds its own fields through writeFields / readFields, each stored under
/// its own name. Who may write a stored record is decided by the server from
/// `ownerId` and `publicAccess`, never by the client:
///   - "r": every player reads it, only the owner changes or deletes it;
///   - "rw": every player reads, changes and deletes it.
/// The owner hands a record to another player by setting `ownerId` and saving;
/// from that save on only the new owner may write it.
class Entity : public mvc::Record {
 public:
  static constexpr const char* ACCESS_READ = "r";
  static constexpr const char* ACCESS_READ_WRITE = "rw";

  /// A new record with a fresh random id, not yet stored.
  Entity();
  ~Entity() override = default;

  /// The stored kind's name (the class name on the server).
  [[nodiscard]] virtual std::string kind() const = 0;
  /// Writes the kind's own fields into a JSON object (not the backend's fields).
  virtual void writeFields(Json& out) const = 0;
  /// Reads the kind's own fields; a missing field or one of the wrong type takes
  /// the field's default, so a record from another client never throws.
  virtual void readFields(const Json& in) = 0;

  /// A fresh record id: 10 letters and digits from the system's random source.
  [[nodiscard]] static std::string newId();

  // the backend's fields
  std::string id;                          ///< exists from construction on
  std::string ownerId;                     ///< "" until the first save: then the saving player
  double updatedAt = 0;                    ///< ms since 1970 of the last save, set by the server
  std::string publicAccess = ACCESS_READ;  ///< "r" or "rw"

  /// Whether the server holds this record (a save made it, or it was loaded).
  [[nodiscard]] bool isStored() const { return _stored; }
  /// For backend implementations: a record that came from the server, or was removed.
  void markStored(bool stored) { _stored = stored; }

 private:
  bool _stored = false;  ///< decides between a first save (create) and an update
};

using EntityPtr = std::shared_ptr<Entity>;

/// The backend's player record: one per player, written only by that player.
/// Its `id` is given by the server at the first login; a guest's id is local.
class PlayerEntity : public Entity {
 public:
  static constexpr const char* AUTH_GUEST = "guest";
  static constexpr const char* AUTH_KEY = "key";

  /// Player records are stored under this kind, whatever the game calls them.
  static constexpr const char* KIND = "_User";

  [[nodiscard]] std::string kind() const override { return KIND; }
  /// Not logged in.
  [[nodiscard]] bool isGuest() const { return authType == AUTH_GUEST; }

  std::string authType = AUTH_GUEST;  ///< "guest", or "key" once logged in
};

using PlayerEntityPtr = std::shared_ptr<PlayerEntity>;

}  // namespace tessilon::platform::backend
