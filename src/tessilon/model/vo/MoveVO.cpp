#include "tessilon/model/vo/MoveVO.h"

namespace tessilon {

void MoveVO::reset() {
  setCoin = nullptr;
  displayedPoints = 0;
  receivedPoints = 0;
  previousMultiplier = 1;
  affectedProperties.clear();
}

void MoveVO::addPropertyValue(std::string property, double value) {
  affectedProperties.push_back({std::move(property), value});
}

}  // namespace tessilon
