#pragma once

#include "OstrelCore/Database/DatabaseMigrator.h"

namespace ostrel::OstrelMigrations {

// The application's schema, built step by step: "v1_initial_schema", "v2_notch_companion",
// "v3_app_intervals", "v4_scripts", "v5_notifications".
DatabaseMigrator migrator();

} // namespace ostrel::OstrelMigrations
