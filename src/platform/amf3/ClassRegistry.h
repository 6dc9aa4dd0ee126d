#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "platform/mvc/Body.h"

namespace tessilon::platform::amf3 {

class Fields;

/// Class aliases: which C++ record class an AMF3 typed object of a given alias is
/// read into, and which alias a record is written under.
///
/// A record class derives from mvc::Record, is default-constructible and names
/// its stored members once, in `void describe(Fields& fields)`:
///
///     struct CoinVO : mvc::Record {
///       int id = 0, number = 0;
///       bool marked = false;
///       void describe(amf3::Fields& f) { f("id", id)("number", number)("marked", marked); }
///     };
///     registry.registerClass<CoinVO>("com.example.CoinVO");
///
/// The same function writes the members (in that order, as sealed members) and
/// reads them back by name. An abstract class (an interface used as the element
/// type of an object vector) can be registered for its alias alone.
///
/// Registering an alias again replaces what it maps to; a class registered under
/// two aliases is written under the last one.
class ClassRegistry {
 public:
  struct ClassInfo {
    std::string alias;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<mvc::Record>()> create;  ///< empty for an interface
    std::function<void(mvc::Record&, Fields&)> describe;   ///< empty for an interface
  };

  // registration
  /// A record class made with its default constructor, or an abstract class
  /// (an interface) registered for its alias alone.
  template <class T>
  void registerClass(std::string alias) {
    if constexpr (std::is_abstract_v<T>) {
      registerClass(ClassInfo{std::move(alias), typeid(T), {}, {}});
    } else {
      static_assert(std::is_default_constructible_v<T>, "give registerClass a factory for this class");
      registerClass<T>(std::move(alias), [] { return std::make_shared<T>(); });
    }
  }
  /// A record class made by a factory (called for each object read).
  template <class T, class Factory>
  void registerClass(std::string alias, Factory factory) {
    static_assert(std::is_base_of_v<mvc::Record, T>, "records derive from mvc::Record");
    static_assert(
        requires(T & record, Fields & fields) { record.describe(fields); },
        "records name their members in void describe(Fields&)");
    ClassInfo info{std::move(alias), typeid(T), {}, {}};
    info.create = [factory = std::move(factory)]() -> std::shared_ptr<mvc::Record> {
      std::shared_ptr<T> record = factory();
      return record;
    };
    info.describe = [](mvc::Record& record, Fields& fields) { static_cast<T&>(record).describe(fields); };
    registerClass(std::move(info));
  }
  void registerClass(ClassInfo info);

  // lookup
  /// The class of an alias; nullptr when unknown.
  [[nodiscard]] const ClassInfo* byAlias(std::string_view alias) const;
  /// The class of a type (the exact dynamic type); nullptr when unknown.
  [[nodiscard]] const ClassInfo* byType(std::type_index type) const;
  /// The alias T is written under; "" when T is not registered.
  template <class T>
  [[nodiscard]] std::string aliasOf() const {
    const ClassInfo* info = byType(typeid(T));
    return info ? info->alias : std::string();
  }

  /// The process-wide registry, which the game registers its aliases in.
  [[nodiscard]] static ClassRegistry& global();

 private:
  std::map<std::string, ClassInfo, std::less<>> _byAlias;  ///< alias -> class
  std::map<std::type_index, std::string> _aliasByType;     ///< class -> its last alias
};

}  // namespace tessilon::platform::amf3
