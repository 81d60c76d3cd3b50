#pragma once
// A scene on the null platform with the pieces the advertising tests share.

#include <string>
#include <vector>

#include "tests/engine/EngineFixture.h"

namespace nt::test {

class AdsSceneTest : public EngineTest {
  protected:
    // The ordinary log lines so far.
    std::vector<std::string> Logged() const { return null.log.Infos(); }
};

}  // namespace nt::test
