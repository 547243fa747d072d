#include "support/ControlsTestSupport.h"

// The application object lives from the first test to the last.
static ::testing::Environment* const applicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new oi::test::TApplicationEnvironment);
