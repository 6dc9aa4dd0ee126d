/*
 * Records what one drop changed, so that it can be taken back, and stores that record as AMF3. The
 * codec lets describe pass the list of statistics as an array of small objects.
 */
#include "tessilon/model/vo/MoveVO.h"

#include "platform/amf3/Fields.h"

namespace tessilon::platform::amf3 {

// One statistic of a move: an anonymous object {property, value}.
template <>
struct FieldCodec<tessilon::MoveVO::PropertyValue> {
  static Value write(const tessilon::MoveVO::PropertyValue& v, const ClassRegistry&) {
    auto object = Object::make();
    object->set("property", v.property);
    object->set("value", v.value);
    return object;
  }
  static void read(const Value& value, tessilon::MoveVO::PropertyValue& out, const ClassRegistry&) {
    auto object = value.object();
    if (!object) return;
    // Held in a named variable so that the text p points to is still there when it is copied.
    const Value property = object->get("property");
    if (const std::string* p = property.asString()) out.property = *p;
    // Each member is taken on its own: if the value is not a number, the property name read above
    // still stands.
    if (auto v = object->get("value").asNumber()) out.value = *v;
  }
};

}  // namespace tessilon::platform::amf3

namespace tessilon {

void MoveVO::reset() {
  setCoin = nullptr;
  displayedPoints = 0;
  receivedPoints = 0;
  // 1 is the neutral factor, so a reset move stands for no chain.
  previousMultiplier = 1;
  // clear leaves the vector's capacity alone, so a reused move can often add statistics without
  // allocating.
  affectedProperties.clear();
}

void MoveVO::addPropertyValue(std::string property, double value) {
  affectedProperties.push_back({std::move(property), value});
}

void MoveVO::describe(platform::amf3::Fields& f) {
  f("setCoin", setCoin)("displayedPoints", displayedPoints)("receivedPoints", receivedPoints)(
      "previousMultiplier", previousMultiplier);
  f.array("affectedProperties", affectedProperties);
}

}  // namespace tessilon
