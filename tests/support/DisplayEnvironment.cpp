/*
 * Clears the shared error text only once the display is up; SetUp loads the display drivers first.
 */
#include "tests/support/DisplayEnvironment.h"

#include "engine/app/DisplayDrivers.h"

namespace engine::testing {

void DisplayEnvironment::SetUp() {
    DisplayDrivers::KeepLoaded();
    if (display_.Start(error_)) error_.clear();
}

void DisplayEnvironment::TearDown() {
    display_.Stop();
    error_ = "the virtual display has stopped";
}

}  // namespace engine::testing
